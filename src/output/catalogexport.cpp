#include "output/catalogexport.h"

#include "base/atomicfile.h"
#include "output/csvsink.h"
#include "output/jsonsink.h"
#include "output/odssink.h"
#include "output/xlsxsink.h"
#include "store/programfolder.h"
#include "store/recordprefetch.h"

#include <QDir>
#include <QSet>

#include <memory>

namespace {

std::unique_ptr<TableSink> sinkFor(const CatalogExport::Options &options, const QString &path)
{
    switch (options.format) {
    case CatalogExport::Format::Csv:
        return std::make_unique<CsvSink>(path, options.separator);
    case CatalogExport::Format::Xlsx:
        return std::make_unique<XlsxSink>(path);
    case CatalogExport::Format::Ods:
        return std::make_unique<OdsSink>(path);
    case CatalogExport::Format::Json:
        return std::make_unique<JsonSink>(path);
    }
    return nullptr;
}

} // namespace

bool CatalogExport::parseFormat(const QString &text, Format *format)
{
    const QString t = text.trimmed().toLower();
    if (t == u"csv")
        *format = Format::Csv;
    else if (t == u"xlsx")
        *format = Format::Xlsx;
    else if (t == u"ods")
        *format = Format::Ods;
    else if (t == u"json")
        *format = Format::Json;
    else
        return false;
    return true;
}

QString CatalogExport::extension(Format format)
{
    switch (format) {
    case Format::Csv:
        return QStringLiteral("csv");
    case Format::Xlsx:
        return QStringLiteral("xlsx");
    case Format::Ods:
        return QStringLiteral("ods");
    case Format::Json:
        return QStringLiteral("json");
    }
    return {};
}

CatalogExport::Result CatalogExport::write(const QString &target, const QString &catalogName, const Options &options,
                                           const CardSource &next, qint64 total, const Progress &progress)
{
    Result result;
    AtomicFile file(target);
    if (!file.prepare()) {
        result.systemError = file.errorString();
        return result;
    }
    std::unique_ptr<TableSink> sink = sinkFor(options, file.tempPath());
    const auto writeFailed = [&result, &sink] {
        result.outcome = Result::Outcome::WriteFailed;
        result.sinkFailure = sink->failure();
        result.maxCards = sink->maxCards();
        result.systemError = sink->errorString();
        return result;
    };
    if (!sink->begin(catalogName))
        return writeFailed();
    TableSink::Card card;
    qint64 written = 0;
    while (next(&card)) {
        if (!sink->card(card))
            return writeFailed();
        ++written;
        if (progress && !progress(written, std::max(total, written))) {
            result.outcome = Result::Outcome::Cancelled;
            return result;
        }
    }
    // The source tells its own failure; nothing of it reaches the target.
    if (written < total) {
        result.outcome = Result::Outcome::CatalogUnreadable;
        return result;
    }
    if (!sink->finish())
        return writeFailed();
    sink.reset();
    if (!file.commit()) {
        result.systemError = file.errorString();
        return result;
    }
    result.outcome = Result::Outcome::Exported;
    result.cards = written;
    return result;
}

CatalogExport::Result CatalogExport::run(const QString &programFolder, const QString &catalogFileName,
                                         const QString &target, const Options &options, const Progress &progress)
{
    const ProgramFolder folder(programFolder);
    CatalogFile catalog(folder.catalogPath(catalogFileName));
    const auto unreadable = [&catalog](qint64 position) {
        Result result;
        result.outcome = Result::Outcome::CatalogUnreadable;
        result.catalogFailure = catalog.failure();
        result.systemError = catalog.systemError();
        result.failedPosition = position;
        return result;
    };
    if (!catalog.open(CatalogFile::Access::ReadExisting))
        return unreadable(0);
    const QString name = ProgramFolder::catalogName(catalogFileName);

    // The photo names come from one listing of the photos folder rather
    // than two look-ups per card.
    const QStringList photoList = QDir(folder.photosFolder()).entryList(QDir::Files | QDir::Hidden);
    const QSet<QString> photos(photoList.cbegin(), photoList.cend());

    // The count is taken once: cards appended meanwhile are for the next
    // export. The catalog is read on a thread of its own while the cards
    // already read are written.
    const qint64 total = catalog.recordCount();
    RecordPrefetch prefetch(catalog, total);
    RecordPrefetch::Batch batch;
    qint64 inBatch = 0;
    qint64 position = 0;
    bool readFailed = false;
    const auto next = [&](TableSink::Card *card) {
        if (inBatch == batch.count) {
            batch = prefetch.next();
            inBatch = 0;
            if (batch.count == 0) {
                readFailed = !prefetch.complete();
                return false;
            }
        }
        card->record = &batch.records[inBatch++];
        card->position = ++position;
        card->frontPhoto.clear();
        card->backPhoto.clear();
        if (!photos.isEmpty()) {
            const QString number = QString::number(card->position);
            card->frontPhoto = ProgramFolder::frontPhotoName(name, number);
            if (!photos.contains(card->frontPhoto))
                card->frontPhoto.clear();
            card->backPhoto = ProgramFolder::backPhotoName(name, number);
            if (!photos.contains(card->backPhoto))
                card->backPhoto.clear();
        }
        return true;
    };
    Result result = write(target, name, options, next, total, progress);
    if (readFailed) {
        // The reading thread is done: the file is the caller's again.
        return unreadable(position + 1);
    }
    return result;
}
