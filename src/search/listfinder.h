#pragma once

#include <QString>

class SummaryModel;

// Looks for a piece of text inside a result list, the way "Trova" does:
// a new text is looked for from the top; the same text again goes on from
// the selected item to the next match, wrapping from the last item to the
// first, so repeated presses walk through every match and around again.
// Only the letters A-Z are folded; the text is not trimmed; an empty text
// finds nothing.
class ListFinder final
{
public:
    enum class Outcome {
        EmptyList, // nothing to look in: the screen says so
        Found,
        NotFound,
    };

    struct Result
    {
        Outcome outcome = Outcome::EmptyList;
        // The row to select afterwards: the match, or (when nothing was
        // found) the selection as it was, the first row if none was
        // selected. -1 for an empty list.
        int row = -1;
    };

    // `selectedRow` is -1 when no item is selected.
    Result find(const SummaryModel &list, int selectedRow, const QString &typed);

    // Forgets the last text, so the next search starts from the top.
    void reset() { m_last.clear(); }
    // For tests: the text a search repeats from the selection.
    QString lastText() const { return m_last; }

private:
    QString m_last;
};
