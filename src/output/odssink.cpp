/*
 * Writes the catalog as an OpenDocument spreadsheet. The sheet's XML is streamed in chunks to a
 * temporary file beside the target. begin() must run first: it opens that file and writes the
 * styles, the sheet name and a bold header row. card() appends one row per card. finish() closes
 * the XML, packs it with the fixed mimetype and manifest into a zip archive through libzip, and
 * deletes the temporary file. Positions and parseable market values become float cells; everything
 * else becomes string cells.
 */
#include "output/odssink.h"

#include "output/chunkedwrite.h"
#include "store/cardcolumns.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace {

// This is the archive's first entry, stored uncompressed, as OpenDocument requires of its mimetype
// file.
const char kMimetype[] = "application/vnd.oasis.opendocument.spreadsheet";

// Lists only the root and content.xml, matching the three entries finish() puts in the archive.
const char kManifest[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
                         "manifest:version=\"1.2\">\n"
                         " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
                         "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>\n"
                         " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
                         "</manifest:manifest>\n";

// Escapes the characters that matter in element text and in double-quoted attributes; the
// apostrophe is left as it is because every attribute written here uses double quotes.
void escapeInto(QByteArray &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

// `number` goes into the attribute unescaped, so it must be a plain number such as
// QByteArray::number makes; `shown` becomes the cell's paragraphs.
QByteArray valueCell(const QByteArray &number, const QString &shown, const char *style = nullptr)
{
    QByteArray out = "<table:table-cell";
    if (style)
        out += QByteArray(" table:style-name=\"") + style + '"';
    out += " office:value-type=\"float\" office:value=\"" + number + "\">";
    out += OdsSink::cellParagraphs(shown);
    out += "</table:table-cell>";
    return out;
}

QByteArray textCell(const QString &text, const char *style = nullptr)
{
    if (text.isEmpty())
        return "<table:table-cell/>";
    QByteArray out = "<table:table-cell";
    if (style)
        out += QByteArray(" table:style-name=\"") + style + '"';
    out += " office:value-type=\"string\">";
    out += OdsSink::cellParagraphs(text);
    out += "</table:table-cell>";
    return out;
}

} // namespace

OdsSink::OdsSink(const QString &path)
    : m_path(path)
    // Beside the result: the same disk that must hold the finished file.
    , m_content(QFileInfo(path).absolutePath() + QStringLiteral("/.velmira-ods-XXXXXX.xml"))
{}

// Each line break (CR, LF or CR LF) starts a new text:p, and a tab becomes text:tab. A run of
// blanks keeps its first blank and counts the rest in text:s, because ODF readers collapse runs of
// spaces. For example "a   b" gives <text:p>a <text:s text:c="2"/>b</text:p>.
QByteArray OdsSink::cellParagraphs(const QString &text)
{
    QByteArray out = "<text:p>";
    QString run;
    const auto flushRun = [&out, &run] {
        escapeInto(out, run);
        run.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u == u'\r' || u == u'\n') {
            if (u == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            flushRun();
            out += "</text:p><text:p>";
        } else if (u == u'\t') {
            flushRun();
            out += "<text:tab/>";
        } else if (u == u' ' && i + 1 < text.size() && text.at(i + 1) == u' ') {
            // A run of blanks: the first one as it is, the rest counted.
            qsizetype n = 0;
            while (i + 1 < text.size() && text.at(i + 1) == u' ') {
                ++i;
                ++n;
            }
            run += u' ';
            flushRun();
            out += "<text:s text:c=\"" + QByteArray::number(n) + "\"/>";
        } else if (u < 0x20 || u == 0xFFFE || u == 0xFFFF) {
            // Not allowed in XML 1.0.
        } else {
            run += c;
        }
    }
    flushRun();
    out += "</text:p>";
    return out;
}

bool OdsSink::write(const QByteArray &bytes, bool force)
{
    // With `force` false the bytes wait in the buffer until it holds a chunk; finish() forces the
    // last write.
    m_buffer.append(bytes);
    QString why;
    return ChunkedWrite::flush(m_content, m_buffer, force, &why) || fail(Failure::System, why);
}

bool OdsSink::begin(const QString &catalogName)
{
    if (!m_content.open())
        return fail(Failure::System, m_content.errorString());
    // Styles used below: N2 (two decimals, grouped) through ce2 for market values, co1 for a 4.5
    // cm column width, and ce1 for the bold header cells.
    QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                      "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                      "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
                      "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" office:version=\"1.2\">\n"
                      "<office:automatic-styles>"
                      "<number:number-style style:name=\"N2\"><number:number number:decimal-places=\"2\" "
                      "number:min-integer-digits=\"1\" number:grouping=\"true\"/></number:number-style>"
                      "<style:style style:name=\"ce2\" style:family=\"table-cell\" style:data-style-name=\"N2\"/>"
                      "<style:style style:name=\"co1\" style:family=\"table-column\">"
                      "<style:table-column-properties style:column-width=\"4.5cm\"/></style:style>"
                      "<style:style style:name=\"ce1\" style:family=\"table-cell\">"
                      "<style:text-properties fo:font-weight=\"bold\"/></style:style>"
                      "</office:automatic-styles>\n"
                      "<office:body><office:spreadsheet><table:table table:name=\"";
    // An empty catalog name falls back to Schede as the sheet's name.
    escapeInto(head, catalogName.isEmpty() ? QStringLiteral("Schede") : catalogName);
    head += "\"><table:table-column table:style-name=\"co1\" table:number-columns-repeated=\"";
    head += QByteArray::number(CardColumns::all().size());
    head += "\"/>\n<table:table-row>";
    for (const QString &label : CardColumns::labels())
        head += textCell(label, "ce1");
    head += "</table:table-row>\n";
    return write(head);
}

bool OdsSink::card(const Card &card)
{
    QByteArray row = "<table:table-row>";
    const auto &columns = CardColumns::all();
    for (int i = 0; i < columns.size(); ++i) {
        const CardColumns::Column &column = columns.at(i);
        if (column.kind == CardColumns::Kind::Position) {
            // Written as a float cell, so the position is numeric in the sheet.
            row += valueCell(QByteArray::number(card.position), QString::number(card.position));
            continue;
        }
        // Only the Valore field is tried as a number. When marketValue parses it, e.g. 12.5, the
        // cell gets office:value="12.50", the ce2 style and the typed text as its paragraphs.
        // Otherwise the field falls back to a text cell.
        double value = 0;
        if (column.kind == CardColumns::Kind::Field && column.field == TScheda::Valore
            && marketValue(fieldText(card, TScheda::Valore), &value)) {
            row += valueCell(QByteArray::number(value, 'f', 2), fieldText(card, TScheda::Valore), "ce2");
            continue;
        }
        row += textCell(cellText(i, card));
    }
    row += "</table:table-row>\n";
    return write(row);
}

bool OdsSink::finish()
{
    // Forced: the tail and whatever is still buffered must reach the temporary file before libzip
    // reads it.
    if (!write("</table:table></office:spreadsheet></office:body></office:document-content>\n", true))
        return false;
    if (!m_content.flush())
        return fail(Failure::System, m_content.errorString());

    int zipError = 0;
    const QByteArray path = QFile::encodeName(m_path);
    // ZIP_TRUNCATE empties any existing archive at the target. On failure only an error code is
    // given, which is turned into text through a zip_error_t.
    zip_t *zip = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &zipError);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, zipError);
        const QString why = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return fail(Failure::System, why);
    }
    // Once the archive is open, every failure discards it without writing anything and reports
    // libzip's message.
    const auto failZip = [this, zip] {
        const QString why = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        return fail(Failure::System, why);
    };
    // The final 0 keeps libzip from freeing the constant buffer. A source that was not added still
    // belongs to the caller, hence the frees on failure.
    zip_source_t *mimetype = zip_source_buffer(zip, kMimetype, sizeof(kMimetype) - 1, 0);
    const zip_int64_t first = mimetype ? zip_file_add(zip, "mimetype", mimetype, ZIP_FL_ENC_UTF_8) : -1;
    if (first < 0) {
        if (mimetype)
            zip_source_free(mimetype);
        return failZip();
    }
    if (zip_set_file_compression(zip, zip_uint64_t(first), ZIP_CM_STORE, 0) != 0)
        return failZip();

    zip_source_t *manifest = zip_source_buffer(zip, kManifest, sizeof(kManifest) - 1, 0);
    if (!manifest || zip_file_add(zip, "META-INF/manifest.xml", manifest, ZIP_FL_ENC_UTF_8) < 0) {
        if (manifest)
            zip_source_free(manifest);
        return failZip();
    }
    const QByteArray contentPath = QFile::encodeName(m_content.fileName());
    // Start 0 and length -1 take the whole temporary file; it is read only when zip_close runs.
    zip_source_t *content = zip_source_file(zip, contentPath.constData(), 0, -1);
    const zip_int64_t sheet = content ? zip_file_add(zip, "content.xml", content, ZIP_FL_ENC_UTF_8) : -1;
    if (sheet < 0) {
        if (content)
            zip_source_free(content);
        return failZip();
    }
    // The sheet's XML repeats itself so much that the fastest compression
    // still shrinks it about twentyfold, in a fraction of the time.
    if (zip_set_file_compression(zip, zip_uint64_t(sheet), ZIP_CM_DEFLATE, 1) != 0)
        return failZip();
    // The archive is written here, reading content.xml as it goes.
    if (zip_close(zip) != 0)
        return failZip();
    // The XML is in the archive now, so its temporary file is deleted.
    m_content.remove();
    return true;
}
