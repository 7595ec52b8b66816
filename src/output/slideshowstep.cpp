#include "output/slideshowstep.h"

#include "store/catalogfile.h"
#include "store/catalogindex.h"
#include "store/tscheda.h"

SlideshowStep::Result SlideshowStep::next(const QString &catalogPath, qint64 shown)
{
    Result result;
    // A catalog listed before is indexed, and its index says the count
    // without reading. The slideshow alone does not index a catalog: each
    // step needs one record of it at most.
    const std::optional<CatalogIndex::Read> indexed = CatalogIndex::readIfIndexed(catalogPath);
    CatalogFile file(catalogPath);
    if (indexed) {
        if (indexed->outcome != CatalogIndex::Read::Outcome::Done)
            return result;
        result.count = indexed->texts.count();
    } else {
        // Read-only: a missing catalog shows as empty and is not created.
        if (!file.open(CatalogFile::Access::Read))
            return result;
        result.count = file.recordCount();
    }
    if (result.count == 0) {
        result.outcome = Outcome::Empty;
        return result;
    }
    if (shown < 0 || shown >= result.count) {
        // After the last sheet (or a catalog that shrank meanwhile): one
        // step without a change, then the first sheet again.
        result.outcome = Outcome::Restart;
        return result;
    }
    // The record's contents are not shown, but reading it proves the
    // catalog can be used at that position; the index has done so already.
    TScheda record;
    if (!indexed && (!file.seek(shown) || !file.read(&record)))
        return result;
    result.outcome = Outcome::Show;
    result.position = shown + 1;
    return result;
}

qint64 SlideshowStep::followingPhoto(qint64 position, qint64 count)
{
    return position >= 1 && position < count ? position + 1 : 1;
}
