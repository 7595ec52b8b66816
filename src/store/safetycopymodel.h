#pragma once

#include "store/restorechoices.h"

#include <QAbstractTableModel>

// The safety copies a catalog can be put back from, one line per catalog in
// each copy, newest copy first: when the copy was made, the catalog, and the
// cards, photos and attachments it holds there. May show one catalog only.
class SafetyCopyModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SafetyCopyModel)

public:
    enum Column { When, Catalog, Cards, Photos, Attachments, ColumnCount };

    explicit SafetyCopyModel(QObject *parent = nullptr);

    void setChoices(const RestoreChoices &choices);
    const RestoreChoices &choices() const { return m_choices; }
    // Only the lines of this catalog; empty for every catalog.
    void setCatalog(const QString &catalogFileName);
    QString catalog() const { return m_catalog; }

    // The choice on a line; nullptr outside the lines.
    const RestoreChoices::Choice *choice(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void filter();

    RestoreChoices m_choices;
    QString m_catalog;
    QList<int> m_rows; // indexes into m_choices.choices()
};
