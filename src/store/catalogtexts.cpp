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

// The most one row takes, and how far write() may copy past its end.
constexpr qsizetype kRowRoom = 255 * CatalogTexts::FieldCount;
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

char *CatalogTexts::write(const TScheda &record, char *to, Row *row)
{
    const Layout &l = layout();
    const unsigned char *raw = record.raw();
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
        row->lengths[f] = quint8(n);
    }
    return to;
}

QByteArray &CatalogTexts::lastBlock()
{
    if (m_blocks.isEmpty())
        m_blocks.append(QByteArray());
    return m_blocks.last();
}

CatalogTexts::Row CatalogTexts::add(const TScheda &record)
{
    QByteArray &block = lastBlock();
    Row row;
    row.block = quint16(m_blocks.size() - 1);
    row.start = block.size();
    block.resize(row.start + kRowRoom + kOverrun);
    char *const first = block.data() + row.start;
    block.resize(row.start + (write(record, first, &row) - first));
    return row;
}

void CatalogTexts::append(const TScheda &record)
{
    m_rows.append(add(record));
}

void CatalogTexts::append(const TScheda *records, qint64 count)
{
    // Room for the whole batch at once, and the rows made in place: large
    // catalogs are read a batch at a time.
    QByteArray &block = lastBlock();
    const auto blockIndex = quint16(m_blocks.size() - 1);
    const qsizetype start = block.size();
    block.resize(start + count * kRowRoom + kOverrun);
    char *const base = block.data();
    char *to = base + start;
    const qsizetype firstRow = m_rows.size();
    m_rows.resize(firstRow + count);
    Row *rows = m_rows.data() + firstRow;
    for (qint64 i = 0; i < count; ++i) {
        rows[i].block = blockIndex;
        rows[i].start = to - base;
        to = write(records[i], to, &rows[i]);
    }
    block.resize(to - base);
}

CatalogTexts::Row CatalogTexts::copy(const CatalogTexts &from, qint64 fromRow)
{
    Row row = from.m_rows.at(fromRow);
    const QByteArray &source = from.m_blocks.at(row.block);
    QByteArray &block = lastBlock();
    const qint64 start = block.size();
    block.append(source.constData() + row.start, length(row));
    row.start = start;
    row.block = quint16(m_blocks.size() - 1);
    return row;
}

void CatalogTexts::append(const CatalogTexts &rows)
{
    // Few rows are copied into the last block; many bring their blocks
    // along, shared, and only their row entries are copied.
    constexpr qint64 shareFrom = 1 << 20;
    if (rows.byteCount() < shareFrom || m_blocks.size() + rows.m_blocks.size() > 0xffff) {
        for (qint64 r = 0; r < rows.count(); ++r)
            m_rows.append(copy(rows, r));
        return;
    }
    const auto shift = quint16(m_blocks.size());
    m_blocks.append(rows.m_blocks);
    // A later row goes into a block of its own rather than after another's.
    m_blocks.append(QByteArray());
    const qsizetype first = m_rows.size();
    m_rows.append(rows.m_rows);
    Row *moved = m_rows.data() + first;
    for (qsizetype r = 0; r < rows.m_rows.size(); ++r)
        moved[r].block += shift;
    m_unused += rows.m_unused;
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
    m_blocks = QList<QByteArray>();
    m_rows = QList<Row>();
    m_unused = 0;
}

void CatalogTexts::reserve(qint64 rows, qint64 moreBytes)
{
    m_rows.reserve(rows);
    QByteArray &block = lastBlock();
    block.reserve(block.size() + moreBytes);
}

void CatalogTexts::squeeze()
{
    for (QByteArray &block : m_blocks)
        block.squeeze();
    m_rows.squeeze();
}

qint64 CatalogTexts::byteCount() const
{
    qint64 n = 0;
    for (const QByteArray &block : m_blocks)
        n += block.size();
    return n;
}

qint64 CatalogTexts::memoryBytes() const
{
    qint64 n = m_rows.capacity() * qint64(sizeof(Row));
    for (const QByteArray &block : m_blocks)
        n += block.capacity();
    return n;
}

void CatalogTexts::compactIfWasteful()
{
    if (m_unused < kCompactAbove || m_unused * 4 < byteCount())
        return;
    QByteArray bytes;
    bytes.reserve(byteCount() - m_unused);
    for (Row &row : m_rows) {
        const qint64 start = bytes.size();
        bytes.append(m_blocks.at(row.block).constData() + row.start, length(row));
        row.start = start;
        row.block = 0;
    }
    m_blocks = {bytes};
    m_unused = 0;
}
