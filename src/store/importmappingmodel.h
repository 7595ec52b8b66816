#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The column mapping of an import as a table: each column of the file with
// its header, its first value and the card field it fills (a
// TScheda::Field, CsvImport::Quantity or CsvImport::Ignored). The field is
// the one editable column; the edit role carries the number.
class ImportMappingModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportMappingModel)

public:
    enum Column { FileColumn, Sample, Target, ColumnCount };

    explicit ImportMappingModel(QObject *parent = nullptr);

    void setColumns(const QStringList &header, const QStringList &samples, const QList<int> &mapping);
    const QList<int> &mapping() const { return m_mapping; }
    QString header(int column) const { return m_header.value(column); }

    // What a column may fill, in the order they are offered, and their
    // names as the collector reads them.
    static QList<int> targets();
    static QString targetText(int target);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The collector chose another field for a column.
    void mappingChanged();

private:
    QStringList m_header;
    QStringList m_samples;
    QList<int> m_mapping;
};
