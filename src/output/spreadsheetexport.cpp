/*
 * Builds the HTML-table spreadsheet file in Windows-1252. head() gives the document start and a
 * bold header row from kHeader; write() streams every data row through a one-megabyte buffer into
 * an AtomicFile; tail() closes the table. Stored cells are already Windows-1252 bytes, escaped by
 * putEscaped(). Cells retouched in the grid are QString text, which appendText() turns into bytes,
 * with numeric references for characters outside the code page. A failed write discards the new
 * file, and only commit() puts it in place.
 */
#include "output/spreadsheetexport.h"

#include "base/atomicfile.h"
#include "base/cp1252.h"
#include "base/text.h"
#include "output/exporttable.h"

#include <cstring>

namespace {

// Captions and widths of the file's header row, grid columns 1 to 22.
struct HeaderCell
{
    const char16_t *caption;
    // Written as the header cell's width attribute.
    int width;
};

// head() emits one bold cell per entry, in this order, which is the order of grid columns 1 to 22.
constexpr HeaderCell kHeader[ExportTable::FieldColumns] = {
    {u"Nome carta", 300},
    {u"Set", 250},
    {u"Tipo carta", 300},
    {u"Numero carta", 250},
    {u"Descrizione carta", 450},
    {u"Anno di uscita", 200},
    {u"Valore di mercato", 250},
    {u"Lingua", 250},
    {u"Numero Pokédex", 250},
    {u"Rarità", 250},
    {u"Evolve da", 300},
    {u"Stadio", 300},
    {u"Combattimento", 350},
    {u"Difesa", 350},
    {u"Testo carta", 450},
    {u"Punti Salute", 250},
    {u"Energia", 300},
    {u"Effetto", 300},
    {u"Stato conservazione", 250},
    {u"Luogo conservazione", 300},
    {u"Note", 400},
    {u"In vendita", 200},
};

// Appended one after another with nothing between them, so the head carries no line break; the
// conditional comment holds the worksheet settings.
constexpr QByteArrayView kHeadPieces[] = {
    R"(<html xmlns:o="urn:schemas-microsoft-com:office:office" xmlns:x="urn:schemas-microsoft-com:office:excel" )"
    R"(xmlns="http://www.w3.org/TR/REC-html40">)",
    "<head>",
    R"(<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">)",
    "<!--[if gte mso 9]><xml>",
    "<x:ExcelWorkbook>",
    "<x:ExcelWorksheets>",
    "<x:ExcelWorksheet>",
    "<x:Name>Archivio Carte</x:Name>",
    "<x:WorksheetOptions>",
    "<x:Selected/>",
    "<x:Panes>",
    "<x:Pane>",
    "<x:Number>1</x:Number>",
    "<x:ActiveRow>3</x:ActiveRow>",
    "</x:Pane>",
    "</x:Panes>",
    "<x:ProtectContents>False</x:ProtectContents>",
    "<x:ProtectObjects>False</x:ProtectObjects>",
    "<x:ProtectScenarios>False</x:ProtectScenarios>",
    "</x:WorksheetOptions>",
    "</x:ExcelWorksheet>",
    "</x:ExcelWorksheets>",
    "</x:ExcelWorkbook>",
    "</xml><![endif]-->",
    "</head>",
    "<body>",
    "<table x:str>",
};

constexpr QByteArrayView kCellOpen = R"(<td style="text-align: left;">)";
constexpr QByteArrayView kCellClose = "</td>";
constexpr QByteArrayView kRowOpen = "<tr>";
constexpr QByteArrayView kRowClose = "</tr>";

// The file is handed to the system in pieces of about this size.
constexpr qsizetype kChunk = 1 << 20;

// Escapes one byte; any other byte, including those above 127, is copied as it is.
void appendByte(QByteArray &out, char byte)
{
    switch (byte) {
    case '&':
        out.append("&amp;");
        break;
    case '<':
        out.append("&lt;");
        break;
    case '>':
        out.append("&gt;");
        break;
    default:
        out.append(byte);
    }
}

// The same as appendText() for bytes, into a buffer known to be large
// enough; returns the end of what was written.
char *putEscaped(char *p, QByteArrayView text)
{
    // The worst case is five output bytes per input byte, and the caller reserves that much before
    // calling.
    for (const char c : text) {
        switch (c) {
        case '&':
            std::memcpy(p, "&amp;", 5);
            p += 5;
            break;
        case '<':
            std::memcpy(p, "&lt;", 4);
            p += 4;
            break;
        case '>':
            std::memcpy(p, "&gt;", 4);
            p += 4;
            break;
        default:
            *p++ = c;
        }
    }
    return p;
}

} // namespace

// Copies the runs between special characters with one append each: for "a<b" it appends "a", then
// "&lt;", then "b" after the loop.
void SpreadsheetExport::appendText(QByteArray &out, QByteArrayView windows1252)
{
    // Most cells hold none of the three characters and go in as one piece.
    qsizetype start = 0;
    for (qsizetype i = 0; i < windows1252.size(); ++i) {
        const char c = windows1252[i];
        if (c == '&' || c == '<' || c == '>') {
            out.append(windows1252.sliced(start, i - start));
            appendByte(out, c);
            start = i + 1;
        }
    }
    // The run after the last special character, or the whole text when there was none.
    out.append(windows1252.sliced(start));
}

void SpreadsheetExport::appendText(QByteArray &out, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text.at(i).unicode();
        // A surrogate pair becomes one code point, so a character beyond the basic plane gets one
        // reference, not two; a lone surrogate goes on as its own code unit.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        // A negative byte means the code point has no Windows-1252 byte: U+3042, for instance, is
        // written as &#12354;.
        const int byte = Cp1252::byteFor(cp);
        if (byte >= 0)
            appendByte(out, char(byte));
        else
            out.append("&#").append(QByteArray::number(quint32(cp))).append(';');
    }
}

QByteArray SpreadsheetExport::head()
{
    QByteArray out;
    for (const QByteArrayView piece : kHeadPieces)
        out.append(piece);
    out.append(kRowOpen);
    // Each caption goes through the QString appendText(), so accented captions such as "Rarità"
    // become Windows-1252 bytes.
    for (const HeaderCell &cell : kHeader) {
        out.append(R"(<td style="text-align: left; font-weight: bold;" width=)");
        out.append(QByteArray::number(cell.width));
        out.append('>');
        appendText(out, QString::fromUtf16(cell.caption));
        out.append(kCellClose);
    }
    out.append(kRowClose);
    return out;
}

QByteArray SpreadsheetExport::tail()
{
    return QByteArrayLiteral("</table></body></html>");
}

SpreadsheetExport::Outcome SpreadsheetExport::write(const QString &path, const ExportTable &table, QString *error)
{
    AtomicFile out(path);
    QFile &file = out.file();
    // Prefers AtomicFile's message and falls back to the QFile's. It fills `error` only when one
    // was passed, and discards the partial file.
    auto fail = [&] {
        if (error)
            *error = out.errorString().isEmpty() ? file.errorString() : out.errorString();
        out.discard();
        return Outcome::Failed;
    };
    if (!out.open())
        return fail();

    // The rows go straight into one buffer that is handed to the file
    // whenever the next cell might not fit: a hundred thousand cards make
    // more than two million cells, so each costs only a few copies.
    QByteArray buffer(kChunk, Qt::Uninitialized);
    char *const begin = buffer.data();
    char *const end = begin + buffer.size();
    char *p = begin;
    bool written = true;
    // Writes what the buffer holds and rewinds it. Once a write falls short, `written` stays false
    // and later flushes write nothing.
    auto flush = [&] {
        const qint64 n = p - begin;
        written = written && file.write(begin, n) == n;
        p = begin;
    };
    // Only flushes and never grows the buffer, so a piece larger than kChunk is handled by the
    // caller, as the head check and the long-cell branch below do.
    auto room = [&](qsizetype bytes) {
        if (end - p < bytes)
            flush();
    };
    auto put = [&](QByteArrayView bytes) {
        std::memcpy(p, bytes.data(), bytes.size());
        p += bytes.size();
    };

    const QByteArray head = SpreadsheetExport::head();
    room(head.size());
    // A head longer than the whole buffer could not be copied into it, so the export fails
    // instead.
    if (head.size() > buffer.size())
        return fail();
    put(head);

    QByteArray edited;
    // The loop stops at the first failed write; the remaining rows are not built.
    for (int row = 0; row < table.rowCount() && written; ++row) {
        room(kRowOpen.size());
        put(kRowOpen);
        // Column 0 is the position and is skipped; columns 1 to ColumnCount-1 follow the header's
        // order.
        for (int column = 1; column < ExportTable::ColumnCount; ++column) {
            if (table.isEdited(row, column)) {
                edited.resize(0);
                appendText(edited, Text::trimmed(table.editedText(row, column)));
                room(kCellOpen.size());
                put(kCellOpen);
                // The text is longer than even an empty buffer. What is buffered goes out first,
                // then the text is written on its own, so the file keeps its order.
                if (edited.size() > end - begin) {
                    // A text pasted into a cell larger than the buffer.
                    flush();
                    written = written && file.write(edited) == edited.size();
                } else {
                    room(edited.size());
                    put(edited);
                }
                room(kCellClose.size());
                put(kCellClose);
                continue;
            }
            // Stored bytes are already Windows-1252 and are escaped straight into the buffer.
            const QByteArrayView text = table.storedBytes(row, column);
            // Every byte becomes at most five ("&amp;").
            room(kCellOpen.size() + 5 * text.size() + kCellClose.size());
            put(kCellOpen);
            p = putEscaped(p, text);
            put(kCellClose);
        }
        room(kRowClose.size());
        put(kRowClose);
    }
    // The tail is short enough to fit once the buffer has been flushed, and the final flush writes
    // it out.
    const QByteArray tail = SpreadsheetExport::tail();
    room(tail.size());
    put(tail);
    flush();
    if (!written)
        return fail();
    // A failed commit reports AtomicFile's message.
    if (!out.commit()) {
        if (error)
            *error = out.errorString();
        return Outcome::Failed;
    }
    return Outcome::Written;
}
