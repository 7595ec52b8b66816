/*
 * Fills the export grid's rows from a catalog and keeps texts typed into the grid in an overlay
 * keyed by row and column, apart from the stored bytes. load() replaces both the rows and the
 * overlay. text() prefers the overlay, then falls back to the position for column 0 and to the
 * decoded Windows-1252 bytes for the other columns. editsByPosition() regroups the overlay by
 * record position for the export.
 */
#include "output/exporttable.h"

#include "base/cp1252.h"
#include "store/catalogindex.h"

ExportTable::ExportTable() = default;

ExportTable::Load ExportTable::load(const QString &catalogPath, const Scan &scan)
{
    // Old edits go with the old rows, since their keys would otherwise point into the new
    // catalog's rows.
    m_texts.clear();
    m_edits.clear();
    if (!scan) {
        // An empty catalog keeps the grid's ten empty rows; so does a catalog
        // that failed before its first record.
        CatalogIndex::Read read = CatalogIndex::read(catalogPath);
        m_texts = std::move(read.texts);
        return read.outcome == CatalogIndex::Read::Outcome::Done ? Load::Loaded : Load::Failed;
    }
    // A given scan appends each record as it comes, so after a read failure the records read
    // before it stay in the rows.
    const bool ok = scan(
        catalogPath,
        [this](qint64, const TScheda &record) {
            m_texts.append(record);
            return true;
        },
        nullptr);
    return ok ? Load::Loaded : Load::Failed;
}

QByteArrayView ExportTable::storedBytes(int row, int column) const
{
    if (column < 1 || column >= ColumnCount || m_texts.isEmpty())
        return {};
    return m_texts.text(row, fieldOf(column));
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
        const qint64 p = position(row);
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
        // The key is row * 23 + column, so key 47 is row 2, column 1.
        const int row = int(it.key() / ColumnCount);
        const int column = int(it.key() % ColumnCount);
        const qint64 at = position(row);
        // Column 0 edits and edits on the empty rows (position 0) are left out of the export.
        if (at > 0 && column >= 1)
            out[at].insert(fieldOf(column), it.value());
    }
    return out;
}
