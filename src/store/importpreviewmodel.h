#pragma once

#include "store/tscheda.h"

#include <QAbstractTableModel>
#include <QList>

// The first cards of an import as they would be stored: the row of the file
// they come from (with how many cards it makes, when more than one) and the
// text of every field the mapping fills.
class ImportPreviewModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportPreviewModel)

public:
    // How many cards the preview shows at most.
    static constexpr int Shown = 20;

    explicit ImportPreviewModel(QObject *parent = nullptr);

    // The fields shown, in the order of the file's columns; then the cards.
    void reset(const QList<int> &fields);
    // Keeps the card if fewer than Shown are there.
    void add(qint64 line, const TScheda &card, int copies);
    void finish();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Entry
    {
        qint64 line;
        TScheda card;
        int copies;
    };
    QList<int> m_fields;
    QList<Entry> m_entries;
    QList<Entry> m_pending;
};
