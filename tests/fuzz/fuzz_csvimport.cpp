// A CSV file handed to the import: written by a spreadsheet, an editor or
// another program, in UTF-8 with or without a byte-order mark or in
// Windows-1252, with CR LF, LF or CR line ends, quoted cells holding
// separators and line breaks, or cut off half-way. Each input is read with
// each of the three separators the import offers, then checked row by row
// as a dry run would, which writes nothing.
#include "fuzz/fuzzsupport.h"

#include "store/csvimport.h"
#include "store/csvreader.h"
#include "store/tscheda.h"

#include <QDir>
#include <QSet>

namespace {

// The rows written back as CSV, every cell quoted: reading that again must
// give the same cells.
QByteArray written(const QList<CsvReader::Row> &rows, QChar separator)
{
    QString text;
    for (const CsvReader::Row &row : rows) {
        for (qsizetype c = 0; c < row.cells.size(); ++c) {
            if (c > 0)
                text += separator;
            QString cell = row.cells.at(c);
            cell.replace(u'"', QStringLiteral("\"\""));
            text += u'"' + cell + u'"';
        }
        text += QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

qint64 lineBreaks(const QByteArray &bytes)
{
    qint64 count = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && !(i + 1 < bytes.size() && bytes[i + 1] == '\n')))
            ++count;
    }
    return count;
}

void checkReader(const QByteArray &input, QChar separator)
{
    const CsvReader::Result result = CsvReader::parse(input, separator);
    // Windows-1252 has a character for every byte (its five unassigned ones
    // included); CR and LF are single bytes in both encodings, so lines are
    // counted on the bytes.
    const qint64 lastLine = lineBreaks(input) + 1;
    if (!result.ok) {
        FUZZ_CHECK(result.error != CsvReader::Error::None);
        FUZZ_CHECK(result.errorLine >= 1 && result.errorLine <= lastLine);
        return;
    }
    FUZZ_CHECK(result.error == CsvReader::Error::None);
    qint64 previous = 0;
    qsizetype characters = 0;
    for (const CsvReader::Row &row : result.rows) {
        FUZZ_CHECK(row.line > previous);
        FUZZ_CHECK(row.line <= lastLine);
        FUZZ_CHECK(!row.cells.isEmpty());
        previous = row.line;
        for (const QString &cell : row.cells)
            characters += cell.size();
    }
    // Nothing is made up: every character of a cell comes from the input.
    FUZZ_CHECK(characters <= input.size());

    const QByteArray again = written(result.rows, separator);
    const CsvReader::Result reread = CsvReader::parse(again, separator);
    FUZZ_CHECK(reread.ok);
    FUZZ_CHECK(!reread.windows1252);
    FUZZ_CHECK(reread.rows.size() == result.rows.size());
    for (qsizetype r = 0; r < result.rows.size(); ++r)
        FUZZ_CHECK(reread.rows.at(r).cells == result.rows.at(r).cells);
}

void checkDryRun(const QString &programFolder, const QString &csv, QChar separator)
{
    using Outcome = CsvImport::Result::Outcome;
    CsvImport::Options options;
    options.separator = separator;
    options.dryRun = true;
    QList<qint64> lines;
    QList<TScheda> cards;
    const CsvImport::Result result = CsvImport::run(programFolder, csv, QStringLiteral("Collezione"), options, {},
                                                    [&](qint64 line, const TScheda &card, int) {
                                                        lines.append(line);
                                                        cards.append(card);
                                                    });
    FUZZ_CHECK(result.outcome == Outcome::DryRun || result.outcome == Outcome::BadCsv
               || result.outcome == Outcome::NoFieldColumns || result.outcome == Outcome::DuplicateColumn);
    if (result.outcome != Outcome::DryRun) {
        FUZZ_CHECK(cards.isEmpty());
        return;
    }
    FUZZ_CHECK(result.cards == cards.size());
    QSet<qint64> troubled;
    for (const CsvImport::Problem &p : result.problems) {
        FUZZ_CHECK(p.line >= 2); // never the header
        FUZZ_CHECK(p.field >= -1 && p.field < TScheda::FieldCount);
        FUZZ_CHECK((p.field == -1) == (p.kind == CsvImport::Problem::Kind::ExtraCells));
        troubled.insert(p.line);
    }
    for (qsizetype i = 0; i < cards.size(); ++i) {
        FUZZ_CHECK(lines.at(i) >= 2);
        FUZZ_CHECK(i == 0 || lines.at(i) > lines.at(i - 1));
        // A row without a problem is stored exactly as checked.
        const TScheda &card = cards.at(i);
        const QByteArray bytes = card.toBytes();
        FUZZ_CHECK(bytes.size() == TScheda::RecordSize);
        if (troubled.contains(lines.at(i)))
            continue;
        const TScheda stored = TScheda::fromBytes(bytes.constData());
        for (int f = 0; f < TScheda::FieldCount; ++f)
            FUZZ_CHECK(stored.text(TScheda::Field(f)) == card.text(TScheda::Field(f)));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    const QString csv = Fuzz::writeScratchFile(QStringLiteral("carte.csv"), input);
    // The program folder of the dry run, which must stay empty.
    const QString programFolder = Fuzz::scratchFolder() + QStringLiteral("/programma/");
    QDir().mkpath(programFolder);
    for (const QChar separator : {u';', u',', u'\t'}) {
        checkReader(input, separator);
        checkDryRun(programFolder, csv, separator);
    }
    FUZZ_CHECK(QDir(programFolder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
    return 0;
}
