#include "store/catalogtexts.h"

#include "base/cp1252.h"

#include <algorithm>
#include <cstring>

namespace {

// Where each field lies in a record and how long it may be, looked up once:
// building the texts of a large catalog visits every field of every record.
struct Layout
{
    std::array<int, CatalogTexts::FieldCount> offset{};
    std::array<int, CatalogTexts::FieldCount> capacity{};
};

const Layout &layout()
{
    static const Layout table = [] {
        Layout t;
        for (int f = 0; f < CatalogTexts::FieldCount; ++f) {
            t.offset[std::size_t(f)] = TScheda::offset(TScheda::Field(f));
            t.capacity[std::size_t(f)] = TScheda::capacity(TScheda::Field(f));
        }
        return t;
    }();
    return table;
}

inline QByteArrayView trimField(const unsigned char *at, int capacity)
{
    const unsigned char *begin = at + 1;
    const unsigned char *end = begin + std::min<int>(at[0], capacity);
    while (begin < end && *begin <= 32)
        ++begin;
    while (end > begin && end[-1] <= 32)
        --end;
    return QByteArrayView(begin, end - begin);
}

constexpr qint64 kCompactAbove = 1 << 20;

// How far add() may copy past the end of a text.
constexpr qsizetype kOverrun = 160;
// The last field kept (InVendita) ends 1870 bytes into a record; a copy
// running past a text never reaches the end of the record.
static_assert(1870 + kOverrun <= TScheda::RecordSize, "copies past a text stay inside the record");

} // namespace

QByteArrayView CatalogTexts::trimmed(const TScheda &record, TScheda::Field field)
{
    return trimField(record.raw() + TScheda::offset(field), TScheda::capacity(field));
}

QString CatalogTexts::string(qint64 row, TScheda::Field field) const
{
    const QByteArrayView bytes = text(row, field);
    return Cp1252::decode(bytes.data(), bytes.size());
}

bool CatalogTexts::isForSale(qint64 row) const
{
    return text(row, TScheda::InVendita) != QByteArrayView("No");
}

CatalogTexts::Row CatalogTexts::add(const TScheda &record)
{
    const Layout &l = layout();
    const unsigned char *raw = record.raw();
    Row row;
    row.start = m_bytes.size();
    // Room for the longest row and the overrun below first: no growth
    // check per field.
    m_bytes.resize(row.start + 255 * FieldCount + kOverrun);
    char *const first = m_bytes.data() + row.start;
    char *to = first;
    for (std::size_t f = 0; f < std::size_t(FieldCount); ++f) {
        const QByteArrayView t = trimField(raw + l.offset[f], l.capacity[f]);
        const qsizetype n = t.size();
        // A fixed number of bytes is copied whatever the text's length (the
        // next field, or the final size, takes back what lies past it): a
        // copy that depends on the length costs a mispredicted branch per
        // field, more than the copy. Only texts longer than 128 bytes loop.
        // What is read past a text still lies inside the record.
        if (l.capacity[f] <= 64) {
            std::memcpy(to, t.data(), 64);
        } else {
            std::memcpy(to, t.data(), 128);
            for (qsizetype k = 128; k < n; k += 32)
                std::memcpy(to + k, t.data() + k, 32);
        }
        to += n;
        row.lengths[f] = quint8(n);
    }
    m_bytes.resize(row.start + (to - first));
    return row;
}

void CatalogTexts::append(const TScheda &record)
{
    m_rows.append(add(record));
}

void CatalogTexts::append(const TScheda *records, qint64 count)
{
    for (qint64 i = 0; i < count; ++i)
        m_rows.append(add(records[i]));
}

CatalogTexts::Row CatalogTexts::copy(const CatalogTexts &from, qint64 fromRow)
{
    Row row = from.m_rows.at(fromRow);
    const qint64 start = m_bytes.size();
    m_bytes.append(from.m_bytes.constData() + row.start, length(row));
    row.start = start;
    return row;
}

void CatalogTexts::append(const CatalogTexts &rows)
{
    m_rows.reserve(m_rows.size() + rows.m_rows.size());
    for (qint64 r = 0; r < rows.count(); ++r)
        m_rows.append(copy(rows, r));
}

void CatalogTexts::replace(qint64 row, const CatalogTexts &from, qint64 fromRow)
{
    const qint64 old = length(m_rows.at(row));
    m_rows[row] = copy(from, fromRow);
    m_unused += old;
    compactIfWasteful();
}

qint64 CatalogTexts::length(const Row &row)
{
    qint64 n = 0;
    for (const quint8 l : row.lengths)
        n += l;
    return n;
}

void CatalogTexts::replace(qint64 row, const TScheda &record)
{
    const qint64 old = length(m_rows.at(row));
    // Written at the end; the old bytes stay behind until there are enough
    // of them to be worth a compaction.
    m_rows[row] = add(record);
    m_unused += old;
    compactIfWasteful();
}

bool CatalogTexts::holds(qint64 row, const TScheda &record) const
{
    for (int f = 0; f < FieldCount; ++f) {
        const auto field = TScheda::Field(f);
        if (text(row, field) != trimmed(record, field))
            return false;
    }
    return true;
}

void CatalogTexts::clear()
{
    m_bytes = QByteArray();
    m_rows = QList<Row>();
    m_unused = 0;
}

void CatalogTexts::reserve(qint64 rows, qint64 bytes)
{
    m_rows.reserve(rows);
    m_bytes.reserve(bytes);
}

void CatalogTexts::squeeze()
{
    m_bytes.squeeze();
    m_rows.squeeze();
}

qint64 CatalogTexts::memoryBytes() const
{
    return m_bytes.capacity() + m_rows.capacity() * qint64(sizeof(Row));
}

void CatalogTexts::compactIfWasteful()
{
    if (m_unused < kCompactAbove || m_unused * 4 < m_bytes.size())
        return;
    QByteArray bytes;
    bytes.reserve(m_bytes.size() - m_unused);
    for (Row &row : m_rows) {
        const qint64 n = length(row);
        const qint64 start = bytes.size();
        bytes.append(m_bytes.constData() + row.start, n);
        row.start = start;
    }
    m_bytes = std::move(bytes);
    m_unused = 0;
}
