#pragma once

#include "store/tscheda.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <vector>

// The rows of the export grid: one per record of the catalog, in file order,
// or ten empty rows for an empty catalog. Column 0 is the record's position,
// columns 1 to 22 are the fields Titolo to InVendita, trimmed.
//
// A catalog of 100,000 cards is read once and kept compact: the trimmed
// Windows-1252 bytes of every cell in one block, and per row only where its
// text starts and how long each cell is. Texts typed into the grid live in an
// overlay beside it; the catalog itself is never written.
class ExportTable final
{
public:
    static constexpr int ColumnCount = 23;
    static constexpr int FieldColumns = 22; // columns 1..22
    static constexpr int EmptyRows = 10;

    // Catalog::scan's shape; tests pass their own to make a read fail.
    using Scan = std::function<bool(
        const QString &path, const std::function<bool(qint64 position, const TScheda &record)> &visit, QString *error)>;

    enum class Load {
        Loaded, // every record read (or the catalog is empty)
        Failed  // the catalog could not be opened or a read failed: the rows
                // hold only what was read before the failure
    };

    ExportTable();

    Load load(const QString &catalogPath, const Scan &scan = {});

    int rowCount() const { return int(m_rows.size()); }
    // Position of the record shown in the row; 0 for the empty rows.
    qint64 position(int row) const { return m_rows[row].position; }

    // The cell's text as shown: the overlay's when the cell was edited.
    QString text(int row, int column) const;
    bool isEdited(int row, int column) const;
    void setText(int row, int column, const QString &value);

    // The record's bytes of a cell (columns 1..22), Windows-1252, trimmed.
    // Only meaningful when the cell is not edited.
    QByteArrayView storedBytes(int row, int column) const;
    // The edited text of a cell; null when not edited.
    QString editedText(int row, int column) const;

    // Every retouched cell, by the position of its record and its
    // TScheda::Field (the empty rows of an empty catalog have none).
    QHash<qint64, QHash<int, QString>> editsByPosition() const;

    // The grid column of a record field, and back.
    static TScheda::Field fieldOf(int column) { return TScheda::Field(column - 1); }

private:
    struct Row
    {
        qint64 position = 0;
        qint64 start = 0; // first byte of column 1 in m_bytes
        std::array<quint8, FieldColumns> lengths{};
    };

    void addRecord(qint64 position, const TScheda &record);
    static qint64 key(int row, int column) { return qint64(row) * ColumnCount + column; }

    QByteArray m_bytes;
    std::vector<Row> m_rows;
    QHash<qint64, QString> m_edits;
};
