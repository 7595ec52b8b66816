#include "store/csvimport.h"

#include "base/cp1252.h"
#include "base/text.h"
#include "store/cardcolumns.h"
#include "store/catalogfolder.h"
#include "store/catalogselection.h"
#include "store/marketvalue.h"

#include <QFile>

namespace {

// The characters of `text` that Windows-1252 has no byte for.
QString unencodable(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size()) {
            out += text.mid(i, 2);
            ++i;
        } else if (Cp1252::byteFor(c.unicode()) < 0) {
            out += c;
        }
    }
    return out;
}

// One row as a card, the way the editor would store it; false for a row
// without any text. Problems found on the way are added to `problems`.
bool makeCard(const CsvReader::Row &row, const QList<int> &fieldOf, TScheda *card, QList<CsvImport::Problem> *problems)
{
    using Problem = CsvImport::Problem;
    bool blank = true;
    for (const QString &cell : row.cells)
        blank = blank && Text::trimmed(cell).isEmpty();
    if (blank)
        return false;

    TScheda record;
    // A card the way the editor saves a new one: not for sale, value 0,00.
    record.setForSale(false);
    record.setText(TScheda::Valore, MarketValue::zero());
    for (qsizetype c = 0; c < row.cells.size(); ++c) {
        const QString cell = row.cells.at(c);
        if (c >= fieldOf.size()) {
            if (!Text::trimmed(cell).isEmpty()) {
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
            if (MarketValue::parse(text).status == MarketValue::Status::Unreadable) {
                problems->append({Problem::Kind::BadValue, row.line, field, 0, text});
                continue;
            }
            // Normalised and cut to the field as the editor stores it, so
            // a value the application wrote comes back byte for byte; only
            // a cut that would change the number is a problem.
            bool keepsValue = true;
            const QString stored = MarketValue::stored(text, &keepsValue);
            if (!keepsValue)
                problems->append(
                    {Problem::Kind::TooLong, row.line, field, int(MarketValue::normalised(text).size()), text});
            record.setText(field, stored);
            continue;
        }
        if (field == TScheda::InVendita) {
            const QString flag = CsvImport::forSaleText(text);
            if (flag.isEmpty()) {
                problems->append({Problem::Kind::BadForSale, row.line, field, 0, text});
                continue;
            }
            text = flag;
        }
        const QString missing = unencodable(text);
        if (!missing.isEmpty())
            problems->append({Problem::Kind::NotEncodable, row.line, field, 0, missing});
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

bool CsvImport::Problem::cuttable() const
{
    switch (kind) {
    case Kind::NotEncodable:
        return true;
    case Kind::TooLong:
        return field != TScheda::Valore;
    case Kind::BadValue:
    case Kind::BadForSale:
    case Kind::ExtraCells:
        return false;
    }
    return false;
}

CsvImport::Result CsvImport::run(const QString &programFolder, const QString &csvPath, const QString &catalog,
                                 const Options &options, const Progress &progress, const Visitor &dryRunVisitor)
{
    Result result;
    QFile csv(csvPath);
    if (!csv.open(QIODevice::ReadOnly)) {
        result.outcome = Result::Outcome::FileUnreadable;
        result.systemError = csv.errorString();
        return result;
    }
    const CsvReader::Result table = CsvReader::parse(csv.readAll(), options.separator);
    csv.close();
    result.windows1252 = table.windows1252;
    if (!table.ok) {
        result.outcome = Result::Outcome::BadCsv;
        result.csvError = table.error;
        result.errorLine = table.errorLine;
        return result;
    }

    // Header: which column fills which field.
    QList<int> fieldOf; // per column: TScheda::Field, or -1
    QList<bool> seen(TScheda::FieldCount, false);
    bool anyField = false;
    const QStringList header = table.rows.isEmpty() ? QStringList() : table.rows.first().cells;
    for (const QString &name : header) {
        const CardColumns::Column *column = CardColumns::match(name);
        if (!column) {
            if (!Text::trimmed(name).isEmpty())
                result.ignoredColumns.append(Text::trimmed(name));
            fieldOf.append(-1);
            continue;
        }
        if (column->kind != CardColumns::Kind::Field) {
            fieldOf.append(-1);
            continue;
        }
        if (seen[column->field]) {
            result.outcome = Result::Outcome::DuplicateColumn;
            result.duplicateField = column->field;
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

    const qsizetype rowCount = table.rows.size() - 1;
    for (qsizetype r = 1; r < table.rows.size(); ++r) {
        TScheda record;
        if (!makeCard(table.rows.at(r), fieldOf, &record, &result.problems))
            continue;
        ++result.cards;
        if (options.dryRun && dryRunVisitor)
            dryRunVisitor(table.rows.at(r).line, record);
        if (progress && options.dryRun && !progress(r, rowCount)) {
            result.outcome = Result::Outcome::Cancelled;
            return result;
        }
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
    for (const Problem &p : std::as_const(result.problems))
        blocked = blocked || !p.cuttable() || !options.cut;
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

    const CatalogFolder folder(programFolder);
    if (target.outcome == CatalogSelection::Outcome::NotFound) {
        const CatalogFolder::CreateResult created = folder.create(target.name);
        if (created.outcome != CatalogFolder::CreateResult::Outcome::Created) {
            result.outcome = Result::Outcome::CatalogFailure;
            result.catalogCreateFailed = true;
            result.systemError = created.systemError;
            return result;
        }
        result.catalogCreated = true;
    }
    const QString path = folder.pathOf(target.fileName);
    CatalogFile file(path);
    file.setLockTimeout(options.lockTimeoutMs);
    if (!file.open(CatalogFile::Access::ReadWrite)) {
        result.outcome = Result::Outcome::CatalogFailure;
        result.catalogFailure = file.failure();
        result.systemError = file.systemError();
        return result;
    }
    // The rows again, now known to be sound, made into cards as they are
    // written.
    qsizetype nextRow = 1;
    QList<Problem> again;
    const auto next = [&](TScheda *card) {
        while (nextRow < table.rows.size()) {
            if (makeCard(table.rows.at(nextRow++), fieldOf, card, &again))
                return true;
        }
        return false;
    };
    const CatalogFile::Appended appended = file.appendAll(next, result.cards, progress);
    const bool emptyAfter = file.recordCount() == 0 && file.trailingBytes() == 0;
    file.close();
    switch (appended.outcome) {
    case CatalogFile::Appended::Outcome::Appended:
        result.outcome = Result::Outcome::Imported;
        result.firstPosition = appended.firstPosition;
        return result;
    case CatalogFile::Appended::Outcome::Cancelled:
        result.outcome = Result::Outcome::Cancelled;
        break;
    case CatalogFile::Appended::Outcome::Failed:
        // Before the first byte (the lock refused): the catalog could not
        // be used; after it: the write failed and was rolled back.
        result.outcome = appended.firstPosition == 0 ? Result::Outcome::CatalogFailure : Result::Outcome::WriteFailed;
        result.catalogFailure = file.failure();
        result.systemError = file.systemError();
        break;
    }
    result.restored = appended.restored;
    // A catalog made for this import goes again with it.
    if (result.catalogCreated && emptyAfter && appended.restored)
        QFile::remove(path);
    return result;
}
