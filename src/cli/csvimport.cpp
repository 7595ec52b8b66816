/*
 * Imports CSV rows as catalog cards in two passes. run parses the whole file and maps each header
 * cell to a field. It then passes every row through makeCard to count the cards and gather
 * problems, without writing anything. Only when no problem blocks the import does it find or
 * create the catalog, take its lock and call appendAll. appendAll pulls the cards from a lambda
 * that rebuilds them row by row as they are written, and puts the file back on failure. describe
 * turns each gathered problem into one Italian line.
 */
#include "cli/csvimport.h"

#include "cli/cardcolumns.h"
#include "cli/cataloglock.h"
#include "cli/catalogselection.h"
#include "cli/csvreader.h"
#include "cli/valuereading.h"
#include "editor/cardfields.h"
#include "store/catalogfolder.h"
#include "base/cp1252.h"
#include "base/text.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Cards are gathered 256 at a time before each write, so the catalog gets one write and one
// progress report per chunk rather than per card.
constexpr qsizetype kWriteChunk = 256;

QString fieldTitle(int field)
{
    return CardFields::title(TScheda::Field(field));
}

// The characters of `text` that Windows-1252 has no byte for.
QString unencodable(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A high surrogate and its partner are copied as one character without a lookup, since
        // Windows-1252 has nothing outside the Basic Multilingual Plane.
        if (c.isHighSurrogate() && i + 1 < text.size()) {
            out += text.mid(i, 2);
            ++i;
        } else if (Cp1252::byteFor(c.unicode()) < 0) {
            out += c;
        }
    }
    return out;
}

// Writes the cards after the last whole record, under the lock; on a
// failure truncates back and puts any trailing fragment back as it was.
// `next` fills the next card and returns false after the last.
bool appendAll(CatalogLock &lock, qint64 total, const std::function<bool(TScheda *)> &next, qint64 *firstPosition,
               QString *error, const std::function<void(qint64, qint64)> &progress)
{
    QFile &file = lock.file();
    const qint64 oldSize = file.size();
    // start rounds the size down to whole records. If a record were 500 bytes and the file 1250
    // bytes, start would be 1000, and the 250-byte tail would be kept as the fragment.
    const qint64 start = oldSize / TScheda::RecordSize * TScheda::RecordSize;
    QByteArray fragment;
    // The fragment is read before anything is written, because the new records overwrite it. If
    // this read fails, the file has not been touched yet.
    if (start < oldSize && (!file.seek(start) || (fragment = file.read(oldSize - start)).size() != oldSize - start)) {
        *error = file.errorString();
        return false;
    }
    *firstPosition = start / TScheda::RecordSize + 1;

    bool ok = file.seek(start);
    QByteArray chunk;
    qint64 written = 0;
    TScheda card;
    bool more = true;
    while (ok && more) {
        chunk.resize(0);
        // The inner loop stops after kWriteChunk cards or when next runs out. In the second case
        // more ends the outer loop once this possibly empty chunk is written.
        for (qsizetype k = 0; k < kWriteChunk && (more = next(&card)); ++k) {
            chunk += card.toBytes();
            ++written;
        }
        // A short write ends the loop, and the rollback below handles the rest.
        ok = file.write(chunk) == chunk.size();
        if (progress)
            progress(written, total);
    }
    // Success also needs the lock's flush to disk, so bytes left only in buffers do not count as
    // written.
    ok = ok && lock.flushToDisk();
    if (ok)
        return true;

    *error = file.errorString();
    // When the file shows no error, as can happen when only the flush failed, a generic message
    // replaces the file's own text.
    if (error->isEmpty() || file.error() == QFileDevice::NoError)
        *error = QStringLiteral("scrittura su disco non riuscita");
    // Back to the file as it was: first the size, then the fragment bytes
    // the records were written over.
    file.unsetError();
    bool restored = file.resize(start);
    if (restored && !fragment.isEmpty())
        restored = file.seek(start) && file.write(fragment) == fragment.size();
    // Steps: cut the file to start, write the fragment back, then resize to oldSize and flush. The
    // last resize changes nothing when the fragment was written back whole.
    restored = restored && file.resize(oldSize) && lock.flushToDisk();
    // A failed restore is added to the write error, so the caller reports both problems at once.
    if (!restored)
        *error += QStringLiteral("; ripristino dell'archivio non riuscito");
    return false;
}

// One row as a card, the way the editor would store it; false for a row
// without any text. Problems found on the way are added to `problems`.
bool makeCard(const CsvReader::Row &row, const QList<int> &fieldOf, TScheda *card, QList<CsvImport::Problem> *problems)
{
    using Problem = CsvImport::Problem;
    // A row whose cells are all blank after trimming makes no card and no problem. Both passes
    // skip it the same way.
    bool blank = true;
    for (const QString &cell : row.cells)
        blank = blank && Text::trimmed(cell).isEmpty();
    if (blank)
        return false;

    TScheda record;
    // A card the way the editor saves a new one: not for sale, value 0,00.
    record.setForSale(false);
    record.setText(TScheda::Valore, ValueReading::formatCents(0));
    // Each cell goes through the header's column map. A cell past the header is extra, a -1 column
    // is ignored, and any other cell fills its field.
    for (qsizetype c = 0; c < row.cells.size(); ++c) {
        const QString cell = row.cells.at(c);
        if (c >= fieldOf.size()) {
            if (!Text::trimmed(cell).isEmpty()) {
                // Only the first non-blank extra cell is reported, with its 1-based number, and
                // the rest of the row is dropped. A three-column header with text in the fifth
                // cell gives ExtraCells with length 5.
                problems->append({Problem::Kind::ExtraCells, row.line, -1, int(c + 1), cell});
                break;
            }
            continue;
        }
        if (fieldOf.at(c) < 0)
            continue;
        const auto field = TScheda::Field(fieldOf.at(c));
        QString text = Text::trimmed(cell);
        if (field == TScheda::Valore) {
            const ValueReading::Result value = ValueReading::read(text);
            if (value.status == ValueReading::Status::Unreadable) {
                // The unreadable cell is skipped, so the field keeps the 0,00 set above. An empty
                // cell stores 0,00 explicitly, and a readable one stores the normalised text.
                problems->append({Problem::Kind::BadValue, row.line, field, 0, text});
                continue;
            }
            text = value.status == ValueReading::Status::Empty ? ValueReading::formatCents(0) : value.normalised;
        } else if (field == TScheda::InVendita) {
            const QString flag = CsvImport::forSaleText(text);
            if (flag.isEmpty()) {
                // An unreadable for-sale cell is skipped the same way, so the card keeps the
                // not-for-sale default.
                problems->append({Problem::Kind::BadForSale, row.line, field, 0, text});
                continue;
            }
            text = flag;
        }
        // Encoding and length problems are recorded, but the text is still set, so the card is
        // built either way. run decides whether it may be written.
        const QString missing = unencodable(text);
        if (!missing.isEmpty())
            problems->append({Problem::Kind::NotEncodable, row.line, field, 0, missing});
        // Length is counted in encoded Windows-1252 bytes, not in QChars, because that is what the
        // field's capacity measures.
        const qsizetype length = Cp1252::encode(text).size();
        if (length > TScheda::capacity(field))
            problems->append({Problem::Kind::TooLong, row.line, field, int(length), text});
        record.setText(field, text);
    }
    *card = record;
    return true;
}

} // namespace

QString CsvImport::forSaleText(const QString &cell)
{
    // The cell is folded before lookup, so spellings that fold to the same key give the same
    // answer. A key in neither list returns an empty string, which the caller reads as not
    // understood.
    const QString key = CardColumns::foldedKey(cell);
    static const QStringList yes = {QStringLiteral("si"), QStringLiteral("s"),    QStringLiteral("x"),
                                    QStringLiteral("1"),  QStringLiteral("vero"), QStringLiteral("yes"),
                                    QStringLiteral("y"),  QStringLiteral("true")};
    static const QStringList no = {QStringLiteral(""),  QStringLiteral("no"),    QStringLiteral("n"),
                                   QStringLiteral("0"), QStringLiteral("falso"), QStringLiteral("false")};
    if (yes.contains(key))
        return TScheda::forSaleYes();
    if (no.contains(key))
        return TScheda::forSaleNo();
    return {};
}

CsvImport::Result CsvImport::run(const QString &programFolder, const QString &csvPath, const QString &catalog,
                                 const Options &options, const std::function<void(qint64, qint64)> &progress,
                                 const Visitor &dryRunVisitor)
{
    Result result;
    QFile csv(csvPath);
    if (!csv.open(QIODevice::ReadOnly)) {
        result.outcome = Result::Outcome::FileUnreadable;
        result.error = csv.errorString();
        return result;
    }
    // The whole file is read and parsed into rows at once. Only the cards are built twice rather
    // than kept between the passes.
    const CsvReader::Result table = CsvReader::parse(csv.readAll(), options.separator);
    csv.close();
    // windows1252 is copied before the ok check, so even a BadCsv result says how the bytes were
    // read.
    result.windows1252 = table.windows1252;
    if (!table.ok) {
        result.outcome = Result::Outcome::BadCsv;
        result.errorLine = table.errorLine;
        result.error = table.error;
        return result;
    }

    // Header: which column fills which field.
    QList<int> fieldOf; // per column: TScheda::Field, or -1
    QList<bool> seen(TScheda::FieldCount, false);
    bool anyField = false;
    // An empty table gives an empty header, which leads to NoFieldColumns below.
    const QStringList header = table.rows.isEmpty() ? QStringList() : table.rows.first().cells;
    // Each header cell adds exactly one entry to fieldOf, so fieldOf's indexes line up with the
    // cells of every row.
    for (const QString &name : header) {
        const CardColumns::Column *column = CardColumns::match(name);
        if (!column) {
            // Blank header cells are mapped to -1 without being listed as ignored.
            if (!Text::trimmed(name).isEmpty())
                result.ignoredColumns.append(Text::trimmed(name));
            fieldOf.append(-1);
            continue;
        }
        // Recognised columns that are not fields are set aside with -1 and are not listed as
        // ignored either.
        if (column->kind != CardColumns::Kind::Field) {
            fieldOf.append(-1);
            continue;
        }
        // A second column for the same field stops the import before any row is read. error
        // carries that column's label.
        if (seen[column->field]) {
            result.outcome = Result::Outcome::DuplicateColumn;
            result.error = column->label;
            return result;
        }
        seen[column->field] = true;
        anyField = true;
        fieldOf.append(column->field);
    }
    if (!anyField) {
        result.outcome = Result::Outcome::NoFieldColumns;
        return result;
    }

    // Row 0 is the header, so a table of 101 rows gives rowCount 100, and progress here runs from
    // 1 to 100. It is reported only in a dry run, because the write pass reports its own progress.
    const qsizetype rowCount = table.rows.size() - 1;
    for (qsizetype r = 1; r < table.rows.size(); ++r) {
        TScheda record;
        if (!makeCard(table.rows.at(r), fieldOf, &record, &result.problems))
            continue;
        ++result.cards;
        if (options.dryRun && dryRunVisitor)
            dryRunVisitor(table.rows.at(r).line, record);
        if (progress && options.dryRun)
            progress(r, rowCount);
    }

    // Name the catalog before deciding anything, so a bad name is said
    // first.
    const CatalogSelection::Result target = CatalogSelection::find(programFolder, catalog);
    if (target.outcome == CatalogSelection::Outcome::InvalidName) {
        result.outcome = Result::Outcome::BadCatalogName;
        return result;
    }
    result.catalogFileName = target.fileName;

    bool blocked = false;
    // Any problem blocks the import without cut, and with cut only BadValue, BadForSale or
    // ExtraCells still do. A single TooLong blocks unless cut is set.
    for (const Problem &p : std::as_const(result.problems))
        blocked = blocked || !p.cuttable() || !options.cut;
    // A dry run returns before blocked is used, so its result carries every problem with the
    // outcome DryRun.
    if (options.dryRun) {
        result.outcome = Result::Outcome::DryRun;
        return result;
    }
    if (blocked) {
        result.outcome = Result::Outcome::Refused;
        return result;
    }
    // Nothing to add: no catalog is made or touched for it.
    if (result.cards == 0) {
        result.outcome = Result::Outcome::Imported;
        return result;
    }

    if (target.outcome == CatalogSelection::Outcome::NotFound) {
        const CatalogFolder::CreateResult created = CatalogFolder(programFolder).create(target.name);
        if (created.outcome != CatalogFolder::CreateResult::Outcome::Created) {
            result.outcome = Result::Outcome::CatalogFailure;
            result.error =
                created.systemError.isEmpty() ? QStringLiteral("impossibile creare l'archivio") : created.systemError;
            return result;
        }
        result.catalogCreated = true;
    }
    const QString path = CatalogFolder(programFolder).pathOf(target.fileName);
    // The lock is taken after any creation, so a new catalog and an existing one are both written
    // under the same lock.
    CatalogLock lock(path);
    if (!lock.acquire()) {
        result.outcome = Result::Outcome::CatalogFailure;
        result.error = lock.errorString();
        return result;
    }
    QString error;
    // The rows again, now known to be sound, made into cards as they are
    // written.
    qsizetype nextRow = 1;
    // again collects the second pass's problems and is then dropped, since they repeat the first
    // pass's, which the checks above already found not to block.
    QList<Problem> again;
    // The lambda picks up at nextRow on each call and skips blank rows as the first pass did, so
    // it yields as many cards as result.cards counted.
    const auto next = [&](TScheda *card) {
        while (nextRow < table.rows.size()) {
            if (makeCard(table.rows.at(nextRow++), fieldOf, card, &again))
                return true;
        }
        return false;
    };
    const bool ok = appendAll(lock, result.cards, next, &result.firstPosition, &error, progress);
    // The size is read while the lock is still held, before release.
    const bool emptyAfter = lock.file().size() == 0;
    lock.release();
    if (!ok) {
        // A catalog made for this import goes again with it.
        if (result.catalogCreated && emptyAfter)
            QFile::remove(path);
        result.outcome = Result::Outcome::WriteFailed;
        result.error = error;
        return result;
    }
    result.outcome = Result::Outcome::Imported;
    return result;
}

QString CsvImport::describe(const Problem &p)
{
    switch (p.kind) {
    case Problem::Kind::NotEncodable:
        return QStringLiteral("riga %1, %2: caratteri non memorizzabili (Windows-1252): %3")
            .arg(p.line)
            .arg(fieldTitle(p.field), p.text);
    case Problem::Kind::TooLong:
        return QStringLiteral("riga %1, %2: %3 caratteri, il campo ne contiene al massimo %4")
            .arg(p.line)
            .arg(fieldTitle(p.field))
            .arg(p.length)
            .arg(TScheda::capacity(TScheda::Field(p.field)));
    case Problem::Kind::BadValue:
        return QStringLiteral("riga %1, %2: \"%3\" non è un valore leggibile (cifre e una virgola, come 12,50)")
            .arg(p.line)
            .arg(fieldTitle(p.field), p.text);
    case Problem::Kind::BadForSale:
        return QStringLiteral("riga %1, %2: \"%3\" non è né Sì né No").arg(p.line).arg(fieldTitle(p.field), p.text);
    case Problem::Kind::ExtraCells:
        // For ExtraCells, length holds the 1-based cell number rather than a length.
        return QStringLiteral("riga %1: la cella %2 non ha una colonna nell'intestazione").arg(p.line).arg(p.length);
    }
    // Reached only for a Kind value outside the listed ones, and gives an empty line.
    return {};
}
