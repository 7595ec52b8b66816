/*
 * Writes a catalog export as UTF-8 CSV with a BOM and CRLF line ends. begin opens the file and
 * writes the header labels, card adds one line per record, and finish forces the buffer out and
 * closes the file. Lines collect in a buffer that is written once it passes about a megabyte. So
 * card reports a write error only from a flush it triggered, and finish reports the rest. The
 * constructor precomputes the UTF-8 for every Windows-1252 byte, so record fields are converted
 * byte by byte without building a QString.
 */
#include "cli/csvsink.h"

#include "cli/cardcolumns.h"
#include "base/cp1252.h"

namespace {
constexpr qsizetype kChunk = 1 << 20;
} // namespace

CsvSink::CsvSink(const QString &path, char separator)
    : m_file(path)
    , m_separator(separator)
{
    // The table has one entry for each of the 256 bytes. appendField looks up only bytes 0x80 and
    // above and copies lower ones as they are.
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        m_utf8[std::size_t(b)] = Cp1252::decode(&byte, 1).toUtf8();
    }
}

QByteArray CsvSink::cell(const QByteArray &utf8, char separator)
{
    // Quotes only when needed and doubles inner quotes: the text a"b becomes "a""b", while abc
    // passes unchanged.
    const bool quote = utf8.contains(separator) || utf8.contains('"') || utf8.contains('\r') || utf8.contains('\n');
    if (!quote)
        return utf8;
    QByteArray out = "\"";
    for (const char c : utf8) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

bool CsvSink::begin(const QString &)
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = m_file.errorString();
        return false;
    }
    // Reserves a chunk plus some room, since flush writes only after a card has pushed the buffer
    // past kChunk.
    m_buffer.reserve(kChunk + 64 * 1024);
    m_buffer.append("\xEF\xBB\xBF");
    const QStringList labels = CardColumns::labels();
    for (int i = 0; i < labels.size(); ++i) {
        if (i > 0)
            m_buffer.append(m_separator);
        m_buffer.append(cell(labels.at(i).toUtf8(), m_separator));
    }
    m_buffer.append("\r\n");
    return true;
}

void CsvSink::appendText(const QString &text)
{
    m_buffer.append(cell(text.toUtf8(), m_separator));
}

void CsvSink::appendField(const unsigned char *bytes, int length)
{
    // Trimmed of codes 32 and below, as every reader of a record does.
    int begin = 0;
    int end = length;
    // Bytes of code 32 and below are trimmed from both ends, so a field made only of padding
    // writes an empty cell.
    while (begin < end && bytes[begin] <= 32)
        ++begin;
    while (end > begin && bytes[end - 1] <= 32)
        --end;
    bool quote = false;
    // The raw bytes are scanned for the separator, a quote or a line break to decide on quoting
    // before any byte is copied.
    for (int i = begin; i < end; ++i) {
        const unsigned char b = bytes[i];
        if (b == static_cast<unsigned char>(m_separator) || b == '"' || b == '\r' || b == '\n') {
            quote = true;
            break;
        }
    }
    if (quote)
        m_buffer.append('"');
    for (int i = begin; i < end; ++i) {
        const unsigned char b = bytes[i];
        if (b < 0x80) {
            // Inner quotes are doubled inside the quoted cell, as cell() does for text.
            if (b == '"')
                m_buffer.append('"');
            m_buffer.append(char(b));
        } else {
            m_buffer.append(m_utf8[b]);
        }
    }
    if (quote)
        m_buffer.append('"');
}

bool CsvSink::card(const Card &card)
{
    // Each line is the position, then every field in field order, then the front and back photo
    // names.
    m_buffer.append(QByteArray::number(card.position));
    const unsigned char *raw = card.record->raw();
    for (int f = 0; f < TScheda::FieldCount; ++f) {
        const auto field = TScheda::Field(f);
        const int at = TScheda::offset(field);
        m_buffer.append(m_separator);
        // A field is a length byte followed by its bytes. The length is capped at the field's
        // capacity, so a length byte of 7 reads 7 bytes, and none ever reads past the field.
        appendField(raw + at + 1, std::min<int>(raw[at], TScheda::capacity(field)));
    }
    m_buffer.append(m_separator);
    appendText(card.frontPhoto);
    m_buffer.append(m_separator);
    appendText(card.backPhoto);
    m_buffer.append("\r\n");
    return flush(false);
}

bool CsvSink::flush(bool force)
{
    // Without force, nothing is written below kChunk, so a 300 KB buffer stays in memory until
    // more cards arrive or finish runs.
    if (m_buffer.size() < kChunk && !force)
        return true;
    if (m_file.write(m_buffer) != m_buffer.size()) {
        m_error = m_file.errorString();
        return false;
    }
    m_buffer.clear();
    return true;
}

bool CsvSink::finish()
{
    if (!flush(true))
        return false;
    // The QFile's own buffer is flushed and the error state is checked after close, since the last
    // bytes can fail at either step.
    if (!m_file.flush()) {
        m_error = m_file.errorString();
        return false;
    }
    m_file.close();
    if (m_file.error() != QFileDevice::NoError) {
        m_error = m_file.errorString();
        return false;
    }
    return true;
}
