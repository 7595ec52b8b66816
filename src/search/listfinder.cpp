#include "search/listfinder.h"

#include "search/summarymodel.h"
#include "base/text.h"

ListFinder::Result ListFinder::find(const SummaryModel &list, int selectedRow, const QString &typed)
{
    const int count = list.count();
    if (count == 0)
        return {Outcome::EmptyList, -1};
    const int selected = (selectedRow >= 0 && selectedRow < count) ? selectedRow : 0;

    const QString text = Text::foldAscii(typed);
    const auto hit = [&](int row) {
        return !text.isEmpty() && Text::foldAscii(list.line(row)).contains(text, Qt::CaseSensitive);
    };

    int start = selected;
    int found = -1;
    if (text != m_last) {
        // A new text: from the top, the first item included.
        start = 0;
        if (hit(0))
            found = 0;
    }
    // The same text again: from the item after the selection, the selected
    // item itself last.
    for (int row = start; found < 0;) {
        row = (row + 1) % count;
        if (hit(row))
            found = row;
        if (row == start)
            break;
    }
    m_last = text;
    if (found >= 0)
        return {Outcome::Found, found};
    return {Outcome::NotFound, selected};
}
