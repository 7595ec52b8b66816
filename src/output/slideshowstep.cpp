#include "output/slideshowstep.h"

#include "store/catalogfile.h"
#include "store/tscheda.h"

SlideshowStep::Result SlideshowStep::next(const QString &catalogPath, qint64 shown)
{
    Result result;
    // Read-only: a missing catalog shows as empty and is not created.
    CatalogFile file(catalogPath);
    if (!file.open(CatalogFile::Access::Read))
        return result;
    const qint64 count = file.recordCount();
    result.count = count;
    if (count == 0) {
        result.outcome = Outcome::Empty;
        return result;
    }
    if (shown < 0 || shown >= count) {
        // After the last sheet (or a catalog that shrank meanwhile): one
        // step without a change, then the first sheet again.
        result.outcome = Outcome::Restart;
        return result;
    }
    // The record's contents are not shown, but reading it proves the
    // catalog can be used at that position.
    TScheda record;
    if (!file.seek(shown) || !file.read(&record))
        return result;
    result.outcome = Outcome::Show;
    result.position = file.currentIndex();
    return result;
}

qint64 SlideshowStep::followingPhoto(qint64 position, qint64 count)
{
    return position >= 1 && position < count ? position + 1 : 1;
}
