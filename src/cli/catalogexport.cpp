/*
 * Exports a catalog by streaming each record from a CatalogReader into a table sink for the chosen
 * format, which writes to an AtomicFile's temporary path. The file is committed only after every
 * card and the sink's finish have succeeded. The photos folder is listed once up front, and each
 * card's front and back photo names are kept only when that listing contains them. A read that
 * stops before the record count taken at open reports the catalog as unreadable instead of
 * committing a partial table.
 */
#include "cli/catalogexport.h"

#include "cli/atomicfile.h"
#include "cli/cardcolumns.h"
#include "cli/catalogreader.h"
#include "cli/csvsink.h"
#include "cli/jsonsink.h"
#include "cli/odssink.h"
#include "cli/xlsxsink.h"
#include "store/programfolder.h"

#include <QDir>
#include <QSet>

#include <memory>

namespace {

// Picks the sink for the chosen format; only the CSV sink takes the separator option.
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
    // Trimmed and lowercased first, so " XLSX " yields Format::Xlsx; for an unknown word *format
    // is left untouched.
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
    // The same lowercase word parseFormat accepts, e.g. Format::Ods gives "ods".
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

CatalogExport::Result CatalogExport::run(const QString &programFolder, const QString &catalogFileName,
                                         const QString &target, const Options &options,
                                         const std::function<void(qint64, qint64)> &progress)
{
    Result result;
    const ProgramFolder folder(programFolder);
    CatalogReader reader(folder.catalogPath(catalogFileName));
    if (!reader.open()) {
        result.outcome = Result::Outcome::CatalogUnreadable;
        result.error = reader.errorString();
        return result;
    }
    const QString name = ProgramFolder::catalogName(catalogFileName);

    // The photo names come from one listing of the photos folder rather
    // than two look-ups per card.
    const QStringList photoList = QDir(folder.photosFolder()).entryList(QDir::Files | QDir::Hidden);
    // A set turns the two per-card checks into hash look-ups; QDir::Hidden keeps hidden photo
    // files in the listing.
    const QSet<QString> photos(photoList.cbegin(), photoList.cend());

    AtomicFile file(target);
    // The sink writes to the temporary path, never to target, so a failed export leaves target as
    // it was.
    std::unique_ptr<TableSink> sink = sinkFor(options, file.tempPath());
    // Shared exit for write failures: an empty reason takes the sink's own error text, while a
    // failed commit passes the file's. It returns a copy of result for the caller to return.
    const auto writeFailed = [&result, &sink](const QString &why) {
        result.outcome = Result::Outcome::WriteFailed;
        result.error = why.isEmpty() ? sink->errorString() : why;
        return result;
    };
    if (!sink->begin(name))
        return writeFailed({});

    const qint64 total = reader.recordCount();
    TableSink::Card card;
    while (const TScheda *record = reader.next()) {
        card.position = reader.position();
        card.record = record;
        // card is reused across iterations; with an empty photos folder its photo names are never
        // assigned and stay empty for every card.
        if (!photos.isEmpty()) {
            card.frontPhoto = CardColumns::photoName(name, card.position, true);
            if (!photos.contains(card.frontPhoto))
                card.frontPhoto.clear();
            card.backPhoto = CardColumns::photoName(name, card.position, false);
            if (!photos.contains(card.backPhoto))
                card.backPhoto.clear();
        }
        if (!sink->card(card))
            return writeFailed({});
        if (progress)
            progress(card.position, total);
    }
    // next() returns nullptr both at the end and on a read failure, and a position short of total
    // tells them apart. With 1000 records, a failed second batch of 256 leaves position 256.
    if (reader.position() < total) {
        result.outcome = Result::Outcome::CatalogUnreadable;
        result.error = reader.errorString();
        return result;
    }
    if (!sink->finish())
        return writeFailed({});
    // The sink is destroyed before commit, so nothing is written through it once the temporary
    // file is renamed.
    sink.reset();
    if (!file.commit())
        return writeFailed(file.errorString());
    result.outcome = Result::Outcome::Exported;
    result.cards = total;
    return result;
}
