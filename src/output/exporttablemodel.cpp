/*
 * Presents an ExportTable as a flat Qt table model. A fixed table of 23 column descriptions
 * supplies each column's control name, Italian header, width and whether it can be edited. Every
 * cell's text and every edit passes straight through to the table. load() is bracketed by a model
 * reset so that views drop and refetch all rows. setData() writes to the overlay and signals one
 * changed cell.
 */
#include "output/exporttablemodel.h"

namespace {

struct Column
{
    const char *name;
    const char16_t *header;
    int width;
    bool readOnly;
};

// Indexed by grid column: entry 0 is the position and entries 1 to 22 follow the record fields in
// order, as ExportTable::fieldOf maps them. The headers shown need not match the control names,
// e.g. colDimensioni is headed Lingua.
constexpr Column kColumns[ExportTable::ColumnCount] = {
    {"colNum", u"N.", 60, true},
    {"colTitolo", u"Nome carta", 280, true},
    {"colTipologia", u"Set", 200, false},
    {"colEditore", u"Tipo carta", 250, true},
    {"colSerie", u"Numero carta", 200, true},
    {"colDescrizione", u"Descrizione carta", 400, true},
    {"colAnno", u"Anno di uscita", 180, true},
    {"colValore", u"Valore di mercato", 180, false},
    {"colDimensioni", u"Lingua", 200, true},
    {"colCarta", u"Numero Pokédex", 200, true},
    {"colRarita", u"Rarità", 200, false},
    {"colMittente", u"Evolve da", 200, true},
    {"colIndirizzoMit", u"Stadio", 200, true},
    {"colDestinatario", u"Combattimento", 250, false},
    {"colIndirizzoDes", u"Difesa", 250, false},
    {"colTesto", u"Testo carta", 400, false},
    {"colData", u"Punti Salute", 200, false},
    {"colFrancobollo", u"Energia", 200, false},
    {"colTimbro", u"Effetto", 200, false},
    {"colStato", u"Stato conservazione", 200, false},
    {"colLuogo", u"Luogo conservazione", 250, false},
    {"colNote", u"Note", 350, false},
    {"colInVendita", u"In vendita", 120, false},
};

// Guards every lookup in kColumns: a column out of range gets an empty name and header, width 0,
// and counts as read-only.
bool validColumn(int column)
{
    return column >= 0 && column < ExportTable::ColumnCount;
}

} // namespace

ExportTableModel::ExportTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

ExportTable::Load ExportTableModel::load(const QString &catalogPath, const ExportTable::Scan &scan)
{
    // The reset must surround the load, so that no view asks for rows while the row count is
    // changing underneath it.
    beginResetModel();
    const ExportTable::Load outcome = m_table.load(catalogPath, scan);
    endResetModel();
    return outcome;
}

QString ExportTableModel::columnName(int column)
{
    return validColumn(column) ? QString::fromLatin1(kColumns[column].name) : QString();
}

QString ExportTableModel::header(int column)
{
    return validColumn(column) ? QString::fromUtf16(kColumns[column].header) : QString();
}

int ExportTableModel::width(int column)
{
    return validColumn(column) ? kColumns[column].width : 0;
}

bool ExportTableModel::isReadOnly(int column)
{
    return !validColumn(column) || kColumns[column].readOnly;
}

int ExportTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table.rowCount();
}

int ExportTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ExportTable::ColumnCount;
}

QVariant ExportTableModel::data(const QModelIndex &index, int role) const
{
    // checkIndex rejects indexes that belong to another model or lie beyond the current row and
    // column counts.
    if (!index.isValid() || !checkIndex(index))
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_table.text(index.row(), index.column());
    return {};
}

bool ExportTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !checkIndex(index) || isReadOnly(index.column()))
        return false;
    const QString text = value.toString();
    // Setting the text already shown succeeds without touching the overlay or emitting
    // dataChanged.
    if (text == m_table.text(index.row(), index.column()))
        return true;
    m_table.setText(index.row(), index.column(), text);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags ExportTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !checkIndex(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (!isReadOnly(index.column()))
        result |= Qt::ItemIsEditable;
    return result;
}

QVariant ExportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return validColumn(section) ? QVariant(header(section)) : QVariant();
    // Rows are numbered from 1, so section 0 shows 1; the ten empty rows of an empty catalog are
    // numbered too.
    return section >= 0 && section < m_table.rowCount() ? QVariant(section + 1) : QVariant();
}
