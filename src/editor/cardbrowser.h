#pragma once

#include "editor/cardsheet.h"
#include "editor/photofiles.h"
#include "editor/slotpicture.h"
#include "store/tscheda.h"

#include <QString>

#include <array>
#include <optional>

// Which card of the open catalog the editor shows, and the rules that move
// through the catalog and write the card back. Each action is one catalog
// operation: it opens the file once, does its work and closes it again.
// Browsing opens it read-only (a missing file reads as empty and is not
// created); saving opens it for writing and creates it if it is missing, so
// a card saved into a catalog deleted meanwhile is not lost. Nothing here
// shows a message: every action returns an outcome for the screen to present.
//
// The position is the 1-based record number of the card shown; it is empty
// for a new card, which saving appends. The card's two photos are the photo
// files of the catalog name and that position.
class CardBrowser final
{
public:
    struct Step
    {
        enum class Outcome {
            Shown,        // `record` was read at `position`, which is now the position
            Unchanged,    // nothing to move to (next at the last card, previous at the first)
            Empty,        // the catalog holds no card
            AccessFailed, // the catalog could not be read; the position is as it was
        };
        Outcome outcome = Outcome::Unchanged;
        qint64 position = 0;
        TScheda record;
    };

    struct Saved
    {
        enum class Outcome {
            Inserted,     // appended at `position`, which is now the position
            Updated,      // written over the card at `position`
            Invalid,      // `check` says which field stops it; the file was not touched
            AccessFailed, // the catalog could not be written; the position is as it was
        };
        Outcome outcome = Outcome::Invalid;
        qint64 position = 0;
        CardSheet::Check check;
        // Inserted or Updated: whether both photos reached their files. A
        // photo that could not be written stays in its slot, unsaved.
        bool photosSaved = false;
    };

    // Where the four navigation buttons go.
    enum class Move { First, Last, Next, Previous };

    // The two photo slots, front and back (indexed by PhotoFiles::Side).
    using Photos = std::array<SlotPicture, 2>;

    explicit CardBrowser(const QString &programFolder);

    // The catalog to work on; starts with a new card.
    void openCatalog(const QString &path, const QString &name);
    QString path() const { return m_path; }
    QString name() const { return m_name; }

    std::optional<qint64> position() const { return m_position; }
    // A new card, not yet in the catalog.
    void startNewCard() { m_position.reset(); }

    // A move in two halves, so that the screen can ask about the card on
    // screen before it is replaced: peek() reads where `move` leads (next
    // and previous from a new card lead to the first card; peekAt() to the
    // card at `position`, as chosen on another screen) without going there;
    // take() then goes where the peeked step says.
    Step peek(Move move) const;
    Step peekAt(qint64 position) const;
    void take(Move move, const Step &step);
    void take(const Step &step);

    // The photo of one side of the card at the position, decoded only as
    // large as `shownSize` when that is valid (see PhotoFiles::load); `ok`
    // false when the side's placeholder stands in for it (always for a new
    // card).
    SlotPicture photo(PhotoFiles::Side side, QSize shownSize, bool *ok) const;

    // Writes the card over the shown one, or appends it when it is new; then
    // writes each photo to its file, each side on its own. The photos'
    // origins follow the files written.
    Saved save(const CardSheet &sheet, Photos *photos);

private:
    PhotoFiles m_photos;
    QString m_path;
    QString m_name;
    std::optional<qint64> m_position;
};
