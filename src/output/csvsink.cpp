#include "output/csvsink.h"

#include "base/cp1252.h"
#include "output/chunkedwrite.h"
#include "store/cardcolumns.h"

#include <QSysInfo>

#include <charconv>
#include <cstring>

namespace {
// The most one card can take in the file: every byte three UTF-8 bytes,
// doubled by quoting, plus quotes and separators; photo names come apart.
// Converted bytes are copied four at a time, hence the few bytes more.
constexpr qsizetype kCardBound = TScheda::RecordSize * 6 + 4 * TScheda::FieldCount + 64;

constexpr quint64 kOnes = 0x0101010101010101ULL;
constexpr quint64 kHighBits = 0x8080808080808080ULL;

// A high bit in each byte of `word` that is zero (and possibly in bytes
// above one that is: whether there is any is exact).
constexpr quint64 zeroBytes(quint64 word)
{
    return (word - kOnes) & ~word & kHighBits;
}

// Where each field lies in a record, looked up once: every field of every
// card is written.
struct Layout
{
    std::array<int, TScheda::FieldCount> offset{};
    std::array<int, TScheda::FieldCount> capacity{};
};

const Layout &layout()
{
    static const Layout table = [] {
        Layout t;
        for (int f = 0; f < TScheda::FieldCount; ++f) {
            t.offset[std::size_t(f)] = TScheda::offset(TScheda::Field(f));
            t.capacity[std::size_t(f)] = TScheda::capacity(TScheda::Field(f));
        }
        return t;
    }();
    return table;
}

} // namespace

CsvSink::CsvSink(const QString &path, char separator)
    : m_file(path)
    , m_separator(separator)
    , m_separatorWord(kOnes * static_cast<unsigned char>(separator))
{
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        const QByteArray utf8 = Cp1252::decode(&byte, 1).toUtf8();
        m_utf8Length[std::size_t(b)] = static_cast<unsigned char>(utf8.size());
        std::copy(utf8.cbegin(), utf8.cend(), m_utf8[std::size_t(b)].begin());
        const bool quoted = b == static_cast<unsigned char>(separator) || b == '"' || b == '\r' || b == '\n';
        m_kind[std::size_t(b)] = static_cast<unsigned char>((quoted ? Quoted : 0) | (b >= 0x80 ? Converted : 0));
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

void CsvSink::appendText(const QString &text, QByteArray *out) const
{
    if (!text.isEmpty())
        out->append(cell(text.toUtf8(), m_separator));
}

char *CsvSink::appendField(char *to, const unsigned char *bytes, int length, int readable) const
{
    // Trimmed of codes 32 and below, as every reader of a record does.
    int begin = 0;
    int end = length;
    while (begin < end && bytes[begin] <= 32)
        ++begin;
    while (end > begin && bytes[end - 1] <= 32)
        --end;
    const unsigned char *text = bytes + begin;
    const int n = end - begin;

    // Most fields are plain ASCII with nothing to quote: they are copied
    // while they are looked at, eight bytes at a time.
    constexpr quint64 quote = kOnes * '"';
    constexpr quint64 cr = kOnes * '\r';
    constexpr quint64 lf = kOnes * '\n';
    quint64 special = 0;
    quint64 high = 0;
    unsigned kind = 0;
    const auto look = [&](quint64 word) {
        high |= word;
        special |=
            zeroBytes(word ^ m_separatorWord) | zeroBytes(word ^ quote) | zeroBytes(word ^ cr) | zeroBytes(word ^ lf);
    };
    constexpr bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    if (n >= 8) {
        int i = 0;
        for (; i + 8 <= n; i += 8) {
            quint64 word;
            std::memcpy(&word, text + i, 8);
            std::memcpy(to + i, &word, 8);
            look(word);
        }
        if (i < n) {
            // The last eight bytes, overlapping some already looked at:
            // looking twice changes nothing.
            quint64 word;
            std::memcpy(&word, text + n - 8, 8);
            std::memcpy(to + n - 8, &word, 8);
            look(word);
        }
    } else if (littleEndian && readable - begin >= 8) {
        // A short text: one word read (the record goes on after it), the
        // bytes past the text masked to zeros, which need nothing.
        quint64 word;
        std::memcpy(&word, text, 8);
        word &= (quint64(1) << (8 * n)) - 1;
        std::memcpy(to, &word, 8);
        look(word);
    } else {
        for (int i = 0; i < n; ++i) {
            to[i] = char(text[i]);
            kind |= m_kind[text[i]];
        }
    }
    const bool quoting = special != 0 || (kind & Quoted) != 0;
    const bool converting = (high & kHighBits) != 0 || (kind & Converted) != 0;
    if (!quoting && !converting)
        return to + n;

    // Written again: the words of plain ASCII whole, the others a byte at a
    // time through the table, each byte's UTF-8 bytes copied four at a time
    // whatever their number (the buffer has room past the end of the card),
    // quotes doubled when the cell is quoted.
    const auto put = [&](unsigned char b) {
        if (quoting && b == '"')
            *to++ = '"';
        std::memcpy(to, m_utf8[b].data(), 4);
        to += m_utf8Length[b];
    };
    if (quoting)
        *to++ = '"';
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, text + i, 8);
        if ((word & kHighBits) == 0 && (!quoting || zeroBytes(word ^ quote) == 0)) {
            std::memcpy(to, &word, 8);
            to += 8;
        } else {
            for (int k = 0; k < 8; ++k)
                put(text[i + k]);
        }
    }
    for (; i < n; ++i)
        put(text[i]);
    if (quoting)
        *to++ = '"';
    return to;
}

void CsvSink::render(const Card &card, QByteArray *out) const
{
    // Written straight into room made for the largest possible card.
    const qsizetype used = out->size();
    out->resize(used + kCardBound);
    char *to = out->data() + used;
    to = std::to_chars(to, to + 24, card.position).ptr;
    const Layout &l = layout();
    const unsigned char *raw = card.record->raw();
    for (std::size_t f = 0; f < std::size_t(TScheda::FieldCount); ++f) {
        const unsigned char *at = raw + l.offset[f];
        *to++ = m_separator;
        if (card.edits && card.edits->contains(int(f))) {
            // A retouched cell: its text, then room for the rest again.
            out->resize(to - out->constData());
            appendText(fieldText(card, TScheda::Field(f)), out);
            const qsizetype done = out->size();
            out->resize(done + kCardBound);
            to = out->data() + done;
            continue;
        }
        to = appendField(to, at + 1, std::min<int>(at[0], l.capacity[f]), TScheda::RecordSize - l.offset[f] - 1);
    }
    *to++ = m_separator;
    if (card.frontPhoto.isEmpty() && card.backPhoto.isEmpty()) {
        *to++ = m_separator;
        *to++ = '\r';
        *to++ = '\n';
        out->resize(to - out->constData());
    } else {
        out->resize(to - out->constData());
        appendText(card.frontPhoto, out);
        out->append(m_separator);
        appendText(card.backPhoto, out);
        out->append("\r\n");
    }
}

bool CsvSink::card(const Card &card)
{
    render(card, &m_buffer);
    return flush(false);
}

bool CsvSink::lines(const QByteArray &bytes)
{
    if (!flush(true))
        return false;
    QByteArray chunk = bytes;
    return flush(chunk, true);
}

bool CsvSink::flush(bool force)
{
    return flush(m_buffer, force);
}

bool CsvSink::flush(QByteArray &buffer, bool force)
{
    QString why;
    return ChunkedWrite::flush(m_file, buffer, force, &why) || fail(Failure::System, why);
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
