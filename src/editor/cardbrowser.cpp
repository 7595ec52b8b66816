#include "editor/cardbrowser.h"

#include "store/catalogfile.h"

namespace {

using Step = CardBrowser::Step;

Step outcome(Step::Outcome what)
{
    Step step;
    step.outcome = what;
    return step;
}

// Reads the record at `position` from a file that is already open.
Step read(CatalogFile &file, qint64 position)
{
    Step step;
    if (position < 1 || !file.seek(position - 1) || !file.read(&step.record))
        return outcome(Step::Outcome::AccessFailed);
    step.outcome = Step::Outcome::Shown;
    step.position = position;
    return step;
}

} // namespace

CardBrowser::CardBrowser(const QString &programFolder)
    : m_photos(programFolder)
{}

void CardBrowser::openCatalog(const QString &path, const QString &name)
{
    m_path = path;
    m_name = name;
    m_position.reset();
}

Step CardBrowser::peek(Move move) const
{
    // At the first card there is nowhere to go, whatever the file holds.
    if (move == Move::Previous && m_position == 1)
        return outcome(Step::Outcome::Unchanged);

    // Browsing only reads: a catalog on a read-only medium can be shown,
    // and a catalog deleted meanwhile reads as empty, not created again.
    CatalogFile file(m_path);
    if (!file.open(CatalogFile::Access::Read))
        return outcome(Step::Outcome::AccessFailed);
    const qint64 count = file.recordCount();
    if (count == 0)
        return outcome(Step::Outcome::Empty);

    qint64 position = 0;
    switch (move) {
    case Move::First:
        position = 1;
        break;
    case Move::Last:
        position = count;
        break;
    case Move::Next:
        // A new card counts as the position before the first record.
        if (m_position.value_or(0) >= count)
            return outcome(Step::Outcome::Unchanged);
        position = m_position.value_or(0) + 1;
        break;
    case Move::Previous:
        position = m_position ? *m_position - 1 : 1;
        break;
    }

    Step step = read(file, position);
    file.close();
    return step;
}

Step CardBrowser::peekAt(qint64 position) const
{
    CatalogFile file(m_path);
    Step step = file.open(CatalogFile::Access::Read) ? read(file, position) : outcome(Step::Outcome::AccessFailed);
    file.close();
    return step;
}

void CardBrowser::take(const Step &step)
{
    if (step.outcome == Step::Outcome::Shown)
        m_position = step.position;
}

void CardBrowser::take(Move move, const Step &step)
{
    switch (step.outcome) {
    case Step::Outcome::Shown:
        m_position = step.position;
        break;
    case Step::Outcome::Empty:
        // Next from a card that is no longer in the (now empty) catalog
        // turns it into a new card, so that saving appends it.
        if (move == Move::Next)
            m_position.reset();
        break;
    case Step::Outcome::Unchanged:
    case Step::Outcome::AccessFailed:
        break;
    }
}

SlotPicture CardBrowser::photo(PhotoFiles::Side side, QSize shownSize, bool *ok) const
{
    // A new card has no photo files yet.
    if (!m_position) {
        if (ok)
            *ok = false;
        return {PhotoFiles::placeholder(side), {}};
    }
    return m_photos.load(side, m_name, *m_position, ok, shownSize);
}

CardBrowser::Saved CardBrowser::save(const CardSheet &sheet, Photos *photos)
{
    Saved saved;
    saved.check = sheet.check();
    if (saved.check.outcome != CardSheet::Check::Outcome::Ok) {
        saved.outcome = Saved::Outcome::Invalid;
        return saved;
    }

    const TScheda record = sheet.toRecord();
    if (m_position) {
        if (!Catalog::updateAt(m_path, *m_position, record)) {
            saved.outcome = Saved::Outcome::AccessFailed;
            return saved;
        }
        saved.outcome = Saved::Outcome::Updated;
        saved.position = *m_position;
    } else {
        const qint64 position = Catalog::append(m_path, record);
        if (position < 1) {
            saved.outcome = Saved::Outcome::AccessFailed;
            return saved;
        }
        m_position = position;
        saved.outcome = Saved::Outcome::Inserted;
        saved.position = position;
    }

    // Each side on its own: a photo that cannot be written leaves the other
    // one saved.
    saved.photosSaved = true;
    for (const PhotoFiles::Side side : {PhotoFiles::Side::Front, PhotoFiles::Side::Back}) {
        if (!m_photos.save(side, m_name, saved.position, &(*photos)[std::size_t(side)]))
            saved.photosSaved = false;
    }
    return saved;
}
