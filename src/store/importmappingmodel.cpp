/*
 * Presents an import's column mapping as an editable table, one row per file column. setColumns()
 * resets the whole model, and data() shows each row's header, sample and chosen target. setData()
 * accepts only the target values that targets() offers, and emits dataChanged and mappingChanged
 * only when the value really changes.
 */
#include "store/importmappingmodel.h"

#include "store/cardfields.h"
#include "store/csvimport.h"
#include "store/tscheda.h"

#include <QColor>

ImportMappingModel::ImportMappingModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void ImportMappingModel::setColumns(const QStringList &header, const QStringList &samples, const QList<int> &mapping)
{
    beginResetModel();
    m_header = header;
    m_samples = samples;
    m_mapping = mapping;
    // The mapping is made as long as the header: missing entries become Ignored and extra ones are
    // dropped, so every row has a target.
    m_mapping.resize(m_header.size(), CsvImport::Ignored);
    endResetModel();
}

// Ignored first, then each field index from 0 to FieldCount - 1, then Quantity; setData() accepts
// only these.
QList<int> ImportMappingModel::targets()
{
    QList<int> out{CsvImport::Ignored};
    for (int f = 0; f < TScheda::FieldCount; ++f)
        out.append(f);
    out.append(CsvImport::Quantity);
    return out;
}

QString ImportMappingModel::targetText(int target)
{
    if (target == CsvImport::Quantity)
        return QStringLiteral("Quantità (numero di carte)");
    // Any value outside the field range, Ignored included, reads as ignored.
    if (target < 0 || target >= TScheda::FieldCount)
        return QStringLiteral("(ignorata)");
    return CardFields::title(TScheda::Field(target));
}

int ImportMappingModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_header.size());
}

int ImportMappingModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ImportMappingModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !checkIndex(index))
        return {};
    const int row = index.row();
    switch (Column(index.column())) {
    case FileColumn:
        if (role == Qt::DisplayRole)
            return m_header.at(row);
        break;
    case Sample:
        // value() yields an empty string when there are fewer samples than columns.
        if (role == Qt::DisplayRole)
            return m_samples.value(row);
        break;
    case Target:
        if (role == Qt::DisplayRole)
            return targetText(m_mapping.at(row));
        if (role == Qt::EditRole)
            return m_mapping.at(row);
        // An ignored column's target is drawn in gray.
        if (role == Qt::ForegroundRole && m_mapping.at(row) == CsvImport::Ignored)
            return QColor(Qt::gray);
        break;
    case ColumnCount:
        break;
    }
    return {};
}

bool ImportMappingModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !checkIndex(index) || index.column() != Target)
        return false;
    bool ok = false;
    const int target = value.toInt(&ok);
    // A value that does not convert to an int, or that targets() does not offer, is refused.
    if (!ok || !targets().contains(target))
        return false;
    // Choosing the target already set succeeds without emitting anything.
    if (m_mapping.at(index.row()) == target)
        return true;
    m_mapping[index.row()] = target;
    // All three roles of the target cell depend on the number, so all three are reported.
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole, Qt::ForegroundRole});
    emit mappingChanged();
    return true;
}

Qt::ItemFlags ImportMappingModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !checkIndex(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == Target)
        result |= Qt::ItemIsEditable;
    return result;
}

QVariant ImportMappingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    switch (Column(section)) {
    case FileColumn:
        return QStringLiteral("Colonna del file");
    case Sample:
        return QStringLiteral("Primo valore");
    case Target:
        return QStringLiteral("Campo della scheda");
    case ColumnCount:
        break;
    }
    return {};
}
