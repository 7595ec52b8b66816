#pragma once

#include "store/catalogtexts.h"
#include "store/tscheda.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <functional>

// The rows of the export grid: one per record of the catalog, in file order,
// or ten empty rows for an empty catalog. Column 0 is the record's position,
// columns 1 to 22 are the fields Titolo to InVendita, trimmed.
//
// The rows are the catalog's CatalogTexts as its index holds them (a copy
// that shares the index's bytes): the file is read again only where it
// changed since the catalog was last listed. Texts typed into the grid live
// in an overlay beside them; the catalog itself is never written.
class ExportTable final
{
public:
    static constexpr int ColumnCount = 23;
    static constexpr int FieldColumns = 22; // columns 1..22
    static_assert(FieldColumns == CatalogTexts::FieldCount, "the grid shows every indexed field");
    static constexpr int EmptyRows = 10;

    // Catalog::scan's shape; tests pass their own to make a read fail. With
    // one the rows come from it instead of the catalog's index.
    using Scan = std::function<bool(
        const QString &path, const std::function<bool(qint64 position, const TScheda &record)> &visit, QString *error)>;

    enum class Load {
        Loaded, // every record read (or the catalog is empty)
        Failed  // the catalog could not be opened or a read failed: the rows
                // hold only what was read before the failure
    };

    ExportTable();

    Load load(const QString &catalogPath, const Scan &scan = {});

    int rowCount() const { return m_texts.isEmpty() ? EmptyRows : int(m_texts.count()); }
    // Position of the record shown in the row; 0 for the empty rows.
    qint64 position(int row) const { return m_texts.isEmpty() ? 0 : row + 1; }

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
    static qint64 key(int row, int column) { return qint64(row) * ColumnCount + column; }

    CatalogTexts m_texts;
    QHash<qint64, QString> m_edits;
};
