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
    case Kind::BadQuantity:
        return false;
    }
    return false;
}

QList<int> CsvImport::guessMapping(const QStringList &header)
{
    QList<int> mapping(header.size(), Ignored);
    QList<bool> taken(TScheda::FieldCount, false);
    // Our own names first, and every one of them: two columns naming the
    // same field that way are a fault of the file, said as such. Then the
    // names of other programs, each for a field still free, the first
    // column first; fallbacks last, so that "Purchase Price" fills the
    // value only in a table without "Price".
    enum Pass { Own, Others, Fallbacks };
    for (const Pass pass : {Own, Others, Fallbacks}) {
        for (qsizetype c = 0; c < header.size(); ++c) {
            if (mapping.at(c) != Ignored)
                continue;
            const CardColumns::Guess guess = CardColumns::guess(header.at(c));
            if (guess.kind == CardColumns::Guess::Kind::Quantity) {
                if (pass == Others && !mapping.contains(Quantity))
                    mapping[c] = Quantity;
                continue;
            }
            if (guess.kind != CardColumns::Guess::Kind::Column || guess.column->kind != CardColumns::Kind::Field)
                continue;
            const bool own = CardColumns::match(header.at(c)) != nullptr;
            const Pass wanted = own ? Own : guess.fallback ? Fallbacks : Others;
            if (wanted != pass || (pass != Own && taken[guess.column->field]))
                continue;
            taken[guess.column->field] = true;
            mapping[c] = guess.column->field;
        }
    }
    return mapping;
}

namespace {

// How many cards a row makes: its quantity cell read as a whole number, 1
// without a quantity column or with an empty cell; 0 (and a problem) for
// anything else.
int copiesOf(const CsvReader::Row &row, qsizetype quantityColumn, QList<CsvImport::Problem> *problems)
{
    if (quantityColumn < 0 || quantityColumn >= row.cells.size())
        return 1;
    const QString text = Text::trimmed(row.cells.at(quantityColumn));
    if (text.isEmpty())
        return 1;
    bool ok = false;
    const int n = text.toInt(&ok);
    if (ok && n >= 1 && n <= CsvImport::MaxQuantity)
        return n;
    problems->append({CsvImport::Problem::Kind::BadQuantity, row.line, -1, int(quantityColumn + 1), text});
    return 0;
}

} // namespace

CsvImport::Result CsvImport::run(const QString &programFolder, const QString &csvPath, const QString &catalog,
                                 const Options &options, const Progress &progress, const Visitor &dryRunVisitor)
{
    QFile csv(csvPath);
    if (!csv.open(QIODevice::ReadOnly)) {
        Result result;
        result.outcome = Result::Outcome::FileUnreadable;
        result.systemError = csv.errorString();
        return result;
    }
    const CsvReader::Result table = CsvReader::parse(csv.readAll(), options.separator, options.encoding);
    csv.close();
    return run(programFolder, table, catalog, options, progress, dryRunVisitor);
}

CsvImport::Result CsvImport::run(const QString &programFolder, const CsvReader::Result &table,
                                 const QString &catalog, const Options &options, const Progress &progress,
                                 const Visitor &dryRunVisitor)
{
    Result result;
    result.windows1252 = table.windows1252;
    result.encoding = table.encoding;
    if (!table.ok) {
        result.outcome = Result::Outcome::BadCsv;
        result.csvError = table.error;
        result.errorLine = table.errorLine;
        return result;
    }

    // Header: which column fills which field.
    const QStringList header = table.rows.isEmpty() ? QStringList() : table.rows.first().cells;
    result.header = header;
    QList<int> mapping = options.mapping.isEmpty() ? guessMapping(header) : options.mapping;
    mapping.resize(header.size(), Ignored);
    QList<int> fieldOf; // per column: TScheda::Field, or -1
    QList<bool> seen(TScheda::FieldCount, false);
    qsizetype quantityColumn = -1;
    bool anyField = false;
    for (qsizetype c = 0; c < header.size(); ++c) {
        const int target = mapping.at(c);
        const QString name = Text::trimmed(header.at(c));
        if (target == Quantity && options.useQuantity && quantityColumn < 0) {
            quantityColumn = c;
            fieldOf.append(-1);
            continue;
        }
        if (target < 0 || target >= TScheda::FieldCount) {
            mapping[c] = Ignored;
            // The position and photo columns of an export are ours: left
            // aside without a word.
            const CardColumns::Column *own = CardColumns::match(name);
            if (!name.isEmpty() && !(own && own->kind != CardColumns::Kind::Field))
                result.ignoredColumns.append(name);
            fieldOf.append(-1);
            continue;
        }
        if (seen[target]) {
            result.outcome = Result::Outcome::DuplicateColumn;
            result.duplicateField = target;
            result.mapping = mapping;
            return result;
        }
        seen[target] = true;
        anyField = true;
        fieldOf.append(target);
    }
    result.mapping = mapping;
    if (!anyField) {
        result.outcome = Result::Outcome::NoFieldColumns;
        return result;
    }

    const qsizetype rowCount = table.rows.size() - 1;
    for (qsizetype r = 1; r < table.rows.size(); ++r) {
        TScheda record;
        if (makeCard(table.rows.at(r), fieldOf, &record, &result.problems)) {
            const int copies = copiesOf(table.rows.at(r), quantityColumn, &result.problems);
            if (copies > 0) {
                ++result.rows;
                result.cards += copies;
                if (options.dryRun && dryRunVisitor)
                    dryRunVisitor(table.rows.at(r).line, record, copies);
            }
        }
        // Every 256 rows is often enough to stop within a blink. Before an
        // import the check counts as no work done: the bar shows the cards
        // written.
        if (progress && (r % 256 == 0 || r == rowCount) && !progress(options.dryRun ? r : 0, rowCount)) {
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
    // written, each as many times as its quantity says.
    qsizetype nextRow = 1;
    TScheda current;
    int left = 0;
    QList<Problem> again;
    const auto next = [&](TScheda *card) {
        while (left == 0 && nextRow < table.rows.size()) {
            const CsvReader::Row &row = table.rows.at(nextRow++);
            if (makeCard(row, fieldOf, &current, &again))
                left = copiesOf(row, quantityColumn, &again);
        }
        if (left == 0)
            return false;
        --left;
        *card = current;
        return true;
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
