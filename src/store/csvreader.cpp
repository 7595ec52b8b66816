/*
 * Turns the bytes of a CSV file into rows of cells, and guesses a file's encoding and separator
 * from its bytes. parse decodes the whole text first, detecting the encoding when asked. It then
 * walks the text one character at a time, building the current cell and row in variables that the
 * closures endCell and endRow share. It counts physical lines, so each row and each error carries
 * the line it starts on. A quoted cell is read in an inner loop of its own. An error returns at
 * once with ok still false and the rows read so far.
 */
#include "store/csvreader.h"

#include "base/cp1252.h"

#include <QStringDecoder>

#include <iterator>

namespace {

constexpr QByteArrayView kBom("\xEF\xBB\xBF");

// Only whether decoding hit an invalid sequence counts; the decoded text is thrown away.
bool validUtf8(QByteArrayView data)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(data);
    Q_UNUSED(text)
    return !decoder.hasError();
}

} // namespace

CsvReader::Encoding CsvReader::detectEncoding(const QByteArray &bytes)
{
    const bool bom = bytes.startsWith(kBom);
    // The check runs past a byte-order mark, so a file that starts with one but has bad bytes
    // after it is still read as Windows-1252.
    if (!validUtf8(QByteArrayView(bytes).sliced(bom ? 3 : 0)))
        return Encoding::Windows1252;
    return bom ? Encoding::Utf8Bom : Encoding::Utf8;
}

QChar CsvReader::detectSeparator(const QByteArray &bytes)
{
    static constexpr char kCandidates[] = {';', ',', '\t', '|'};
    int counts[std::size(kCandidates)] = {};
    bool quoted = false;
    // Only the first row is counted: a line break outside quotes ends the scan, while one inside
    // quotes is skipped with the rest of the quoted text. Example: a,b;c;d counts ';' twice and
    // ',' once, so ';' is chosen.
    for (const char c : bytes) {
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == '\r' || c == '\n')
            break;
        for (std::size_t i = 0; i < std::size(kCandidates); ++i)
            counts[i] += c == kCandidates[i];
    }
    // Ties go to the earlier candidate, since only a strictly larger count replaces it; when no
    // candidate occurs, every count is 0 and ';' wins.
    std::size_t best = 0;
    for (std::size_t i = 1; i < std::size(kCandidates); ++i) {
        if (counts[i] > counts[best])
            best = i;
    }
    return QLatin1Char(kCandidates[best]);
}

CsvReader::Result CsvReader::parse(const QByteArray &bytes, QChar separator, Encoding encoding)
{
    Result result;
    QByteArrayView data(bytes);
    if (encoding == Encoding::Detect)
        encoding = detectEncoding(bytes);
    result.encoding = encoding;
    // A byte-order mark is never part of the text, whatever the choice.
    if (data.startsWith(kBom))
        data = data.sliced(3);
    QString text;
    if (encoding == Encoding::Windows1252) {
        text = Cp1252::decode(data.data(), data.size());
        result.windows1252 = true;
    } else {
        text = QString::fromUtf8(data);
    }

    qint64 line = 1;
    Row row;
    row.line = 1;
    QString cell;
    bool rowHasContent = false;
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto endCell = [&] {
        row.cells.append(cell);
        cell.clear();
    };
    const auto endRow = [&](qint64 nextLine) {
        endCell();
        result.rows.append(row);
        row = Row();
        row.line = nextLine;
        rowHasContent = false;
    };
    while (i < n) {
        const QChar c = text.at(i);
        // A quote opens a quoted cell only at the start of a cell; anywhere else it falls through
        // and is kept as an ordinary character, as in ab"c.
        if (c == u'"' && cell.isEmpty()) {
            // A quoted cell: up to the closing quote, "" standing for one.
            const qint64 startLine = line;
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar q = text.at(i);
                if (q == u'"') {
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        cell += u'"';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                // Line breaks inside the cell are counted so that later rows keep their file line;
                // CR LF counts once, at the LF.
                if (q == u'\n' || (q == u'\r' && !(i + 1 < n && text.at(i + 1) == u'\n')))
                    ++line;
                cell += q;
                ++i;
            }
            if (!closed) {
                result.errorLine = startLine;
                result.error = Error::UnclosedQuote;
                return result;
            }
            rowHasContent = true;
            // After the closing quote only a separator, a line end or the end of the text may
            // follow; the continue leaves that character to the outer loop.
            if (i < n && text.at(i) != separator && text.at(i) != u'\r' && text.at(i) != u'\n') {
                result.errorLine = line;
                result.error = Error::TextAfterQuote;
                return result;
            }
            continue;
        }
        if (c == separator) {
            endCell();
            rowHasContent = true;
            ++i;
            continue;
        }
        // Even an empty line makes a row, of one empty cell.
        if (c == u'\r' || c == u'\n') {
            // CR LF is taken as one break, so it ends one row and advances the line count by one.
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            ++i;
            ++line;
            endRow(line);
            continue;
        }
        cell += c;
        rowHasContent = true;
        ++i;
    }
    // The last row needs no final line break, and a text that ends with one adds no empty row,
    // since the new row then has neither content nor cell text.
    if (rowHasContent || !cell.isEmpty())
        endRow(line);
    result.ok = true;
    return result;
}
