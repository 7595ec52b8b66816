#include "output/csvsink.h"

#include "base/cp1252.h"
#include "output/chunkedwrite.h"
#include "store/cardcolumns.h"

namespace {
// The most one card can take in the file: every byte three UTF-8 bytes,
// doubled by quoting, plus quotes and separators; photo names come apart.
constexpr qsizetype kCardBound = TScheda::RecordSize * 6 + 4 * TScheda::FieldCount + 64;
} // namespace

CsvSink::CsvSink(const QString &path, char separator)
    : m_file(path)
    , m_separator(separator)
{
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        const QByteArray utf8 = Cp1252::decode(&byte, 1).toUtf8();
        m_utf8Length[std::size_t(b)] = static_cast<unsigned char>(utf8.size());
        std::copy(utf8.cbegin(), utf8.cend(), m_utf8[std::size_t(b)].begin());
    }
}

QByteArray CsvSink::cell(const QByteArray &utf8, char separator)
{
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
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return fail(Failure::System, m_file.errorString());
    m_buffer.reserve(ChunkedWrite::Chunk + 2 * kCardBound);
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
    if (!text.isEmpty())
        m_buffer.append(cell(text.toUtf8(), m_separator));
}

char *CsvSink::appendField(char *to, const unsigned char *bytes, int length) const
{
    // Trimmed of codes 32 and below, as every reader of a record does.
    int begin = 0;
    int end = length;
    while (begin < end && bytes[begin] <= 32)
        ++begin;
    while (end > begin && bytes[end - 1] <= 32)
        --end;
    bool quote = false;
    bool plain = true; // ASCII only: copied as it is
    for (int i = begin; i < end; ++i) {
        const unsigned char b = bytes[i];
        quote = quote || b == static_cast<unsigned char>(m_separator) || b == '"' || b == '\r' || b == '\n';
        plain = plain && b < 0x80;
    }
    if (plain && !quote)
        return std::copy(bytes + begin, bytes + end, to);
    if (quote)
        *to++ = '"';
    for (int i = begin; i < end; ++i) {
        const unsigned char b = bytes[i];
        if (b < 0x80) {
            if (b == '"')
                *to++ = '"';
            *to++ = char(b);
        } else {
            const auto &utf8 = m_utf8[b];
            const int n = m_utf8Length[b];
            for (int k = 0; k < n; ++k)
                *to++ = utf8[std::size_t(k)];
        }
    }
    if (quote)
        *to++ = '"';
    return to;
}

bool CsvSink::card(const Card &card)
{
    // Written straight into room made for the largest possible card.
    const qsizetype used = m_buffer.size();
    m_buffer.resize(used + kCardBound);
    char *to = m_buffer.data() + used;
    const QByteArray position = QByteArray::number(card.position);
    to = std::copy(position.cbegin(), position.cend(), to);
    const unsigned char *raw = card.record->raw();
    for (int f = 0; f < TScheda::FieldCount; ++f) {
        const auto field = TScheda::Field(f);
        const int at = TScheda::offset(field);
        *to++ = m_separator;
        if (card.edits && card.edits->contains(f)) {
            // A retouched cell: its text, then room for the rest again.
            m_buffer.resize(to - m_buffer.constData());
            appendText(fieldText(card, field));
            const qsizetype done = m_buffer.size();
            m_buffer.resize(done + kCardBound);
            to = m_buffer.data() + done;
            continue;
        }
        to = appendField(to, raw + at + 1, std::min<int>(raw[at], TScheda::capacity(field)));
    }
    *to++ = m_separator;
    m_buffer.resize(to - m_buffer.constData());
    appendText(card.frontPhoto);
    m_buffer.append(m_separator);
    appendText(card.backPhoto);
    m_buffer.append("\r\n");
    return flush(false);
}

bool CsvSink::flush(bool force)
{
    QString why;
    return ChunkedWrite::flush(m_file, m_buffer, force, &why) || fail(Failure::System, why);
}

bool CsvSink::finish()
{
    if (!flush(true))
        return false;
    if (!m_file.flush())
        return fail(Failure::System, m_file.errorString());
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        return fail(Failure::System, m_file.errorString());
    return true;
}
