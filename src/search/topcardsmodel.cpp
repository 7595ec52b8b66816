/*
 * Presents a list of CatalogStats::TopCard values as a flat, read-only Qt table. setCards replaces
 * the whole list inside a model reset, and data and headerData turn each row into the rank, name,
 * set, number and formatted value columns. The rank is not stored but taken from the row, so the
 * list must arrive already in the wanted order. The tooltip and PositionRole carry each card's
 * record position for the code that opens it.
 */
#include "search/topcardsmodel.h"

#include "base/format.h"

TopCardsModel::TopCardsModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void TopCardsModel::setCards(QList<CatalogStats::TopCard> cards)
{
    // The reset brackets the swap so attached views drop every index they hold and query the row
    // count again; the list is moved in rather than copied.
    beginResetModel();
    m_cards = std::move(cards);
    endResetModel();
}

int TopCardsModel::rowCount(const QModelIndex &parent) const
{
    // Only the invisible root has children; a valid parent gets 0, which keeps views from treating
    // rows as trees.
    return parent.isValid() ? 0 : int(m_cards.size());
}

int TopCardsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TopCardsModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes with a parent or outside the current rows before m_cards.at() is reached.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CatalogStats::TopCard &card = m_cards.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (Column(index.column())) {
        case Rank:
            // The rank is the row, counted from one: row 0 shows "1".
            return QString::number(index.row() + 1);
        case Name:
            return card.name;
        case Set:
            return card.set;
        case Number:
            return card.number;
        case Value:
            return Format::money(card.cents);
        // ColumnCount is only the size of the enum, never a real column; it is listed so the
        // switch covers every enumerator.
        case ColumnCount:
            break;
        }
        return {};
    case Qt::TextAlignmentRole:
        // Rank and value are numbers, so they align right and their digits line up.
        if (index.column() == Rank || index.column() == Value)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        return QStringLiteral("Posizione in archivio: %1").arg(card.position);
    case PositionRole:
        return card.position;
    default:
        return {};
    }
}

QVariant TopCardsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles get the base class defaults.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (Column(section)) {
    case Rank:
        return QStringLiteral("N.");
    case Name:
        return QStringLiteral("Nome carta");
    case Set:
        return QStringLiteral("Set");
    case Number:
        return QStringLiteral("Numero");
    case Value:
        return QStringLiteral("Valore");
    case ColumnCount:
        break;
    }
    return {};
}
