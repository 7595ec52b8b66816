#include "output/exporttable.h"

#include "base/cp1252.h"
#include "store/catalogfile.h"

ExportTable::ExportTable()
{
    m_rows.resize(EmptyRows);
}

ExportTable::Load ExportTable::load(const QString &catalogPath, const Scan &scan)
{
    m_bytes.clear();
    m_rows.clear();
    m_edits.clear();

    const Scan &reader = scan ? scan : Scan(&Catalog::scan);
    const bool ok = reader(
        catalogPath,
        [this](qint64 position, const TScheda &record) {
            addRecord(position, record);
            return true;
        },
        nullptr);
    m_bytes.squeeze();
    // An empty catalog keeps the grid's ten empty rows; so does a catalog
    // that failed before its first record.
    if (m_rows.empty())
        m_rows.resize(EmptyRows);
    return ok ? Load::Loaded : Load::Failed;
}

void ExportTable::addRecord(qint64 position, const TScheda &record)
{
    Row row;
    row.position = position;
    row.start = m_bytes.size();
    const unsigned char *raw = record.raw();
    for (int column = 1; column < ColumnCount; ++column) {
        const TScheda::Field field = fieldOf(column);
        const int at = TScheda::offset(field);
        const int length = std::min<int>(raw[at], TScheda::capacity(field));
        const unsigned char *text = raw + at + 1;
        // Trimming on the bytes is trimming on the text: Windows-1252 bytes
        // up to 0x20 are exactly the characters of code 32 or below.
        int first = 0;
        int last = length;
        while (first < last && text[first] <= 0x20)
            ++first;
        while (last > first && text[last - 1] <= 0x20)
            --last;
        m_bytes.append(reinterpret_cast<const char *>(text + first), last - first);
        row.lengths[column - 1] = quint8(last - first);
    }
    m_rows.push_back(row);
}

QByteArrayView ExportTable::storedBytes(int row, int column) const
{
    if (column < 1 || column >= ColumnCount)
        return {};
    const Row &r = m_rows[row];
    qint64 at = r.start;
    for (int c = 0; c < column - 1; ++c)
        at += r.lengths[c];
    return QByteArrayView(m_bytes.constData() + at, r.lengths[column - 1]);
}

QString ExportTable::editedText(int row, int column) const
{
    return m_edits.value(key(row, column));
}

bool ExportTable::isEdited(int row, int column) const
{
    return m_edits.contains(key(row, column));
}

QString ExportTable::text(int row, int column) const
{
    if (const auto it = m_edits.constFind(key(row, column)); it != m_edits.constEnd())
        return *it;
    if (column == 0) {
        const qint64 p = m_rows[row].position;
        return p > 0 ? QString::number(p) : QString();
    }
    const QByteArrayView bytes = storedBytes(row, column);
    return Cp1252::decode(bytes.data(), bytes.size());
}

void ExportTable::setText(int row, int column, const QString &value)
{
    // Typing the shown text again is no edit; keeping such cells out of the
    // overlay keeps it small.
    if (!isEdited(row, column) && value == text(row, column))
        return;
    m_edits.insert(key(row, column), value);
}

QHash<qint64, QHash<int, QString>> ExportTable::editsByPosition() const
{
    QHash<qint64, QHash<int, QString>> out;
    for (auto it = m_edits.constBegin(); it != m_edits.constEnd(); ++it) {
        const int row = int(it.key() / ColumnCount);
        const int column = int(it.key() % ColumnCount);
        const qint64 position = m_rows[std::size_t(row)].position;
        if (position > 0 && column >= 1)
            out[position].insert(fieldOf(column), it.value());
    }
    return out;
}
