#pragma once

#include "search/catalogstats.h"

#include <QAbstractTableModel>
#include <QList>

// The most valuable cards of a catalog as a table: rank, name, set, card
// number and value. Each row keeps the position of its record, so the card
// can be opened in the editor.
class TopCardsModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TopCardsModel)

public:
    enum Column { Rank, Name, Set, Number, Value, ColumnCount };
    enum Role { PositionRole = Qt::UserRole + 1 };

    explicit TopCardsModel(QObject *parent = nullptr);

    void setCards(QList<CatalogStats::TopCard> cards);
    const QList<CatalogStats::TopCard> &cards() const { return m_cards; }
    qint64 position(int row) const { return m_cards.at(row).position; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<CatalogStats::TopCard> m_cards;
};
