#pragma once

#include "output/exporttable.h"

#include <QAbstractTableModel>

// The export grid as a table model: 23 columns with their headers, the
// columns the user may edit, and the rows of an ExportTable. Edits go to the
// table's overlay and change only what the next export writes.
class ExportTableModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExportTableModel)

public:
    explicit ExportTableModel(QObject *parent = nullptr);

    // Replaces the rows with those of the catalog; see ExportTable::load.
    ExportTable::Load load(const QString &catalogPath, const ExportTable::Scan &scan = {});
    const ExportTable &table() const { return m_table; }

    // The grid's columns: control name (for tests, which address a column
    // by it), header, width on screen, read-only.
    static QString columnName(int column);
    static QString header(int column);
    static int width(int column);
    static bool isReadOnly(int column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    ExportTable m_table;
};
