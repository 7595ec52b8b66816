#include "store/csvreader.h"

#include "base/cp1252.h"

#include <QStringDecoder>

CsvReader::Result CsvReader::parse(const QByteArray &bytes, QChar separator)
{
    Result result;
    QByteArrayView data(bytes);
    const bool bom = data.startsWith("\xEF\xBB\xBF");
    if (bom)
        data = data.sliced(3);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(data);
    if (decoder.hasError()) {
        text = Cp1252::decode(data.data(), data.size());
        result.windows1252 = true;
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
        if (c == u'\r' || c == u'\n') {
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
    if (rowHasContent || !cell.isEmpty())
        endRow(line);
    result.ok = true;
    return result;
}
