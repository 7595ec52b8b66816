#pragma once

#include "search/summaryentry.h"

#include <QAbstractListModel>
#include <QList>
#include <QStringList>

// A result list: summary lines with the position of the record behind each,
// kept in list order. The entries are sorted once when they are set, so a
// list of a hundred thousand cards is built without per-item insertion.
//
// Order: character by character by code, after the letters a-z have been
// folded to A-Z; a line that is a prefix of another comes first; equal lines
// keep the order in which they were given (file order).
class SummaryModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SummaryModel)

public:
    enum Role { PositionRole = Qt::UserRole + 1 };

    explicit SummaryModel(QObject *parent = nullptr);

    void setEntries(QList<SummaryEntry> entries);
    void clear();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_entries.size()); }
    const QString &line(int row) const { return m_entries.at(row).line; }
    qint64 position(int row) const { return m_entries.at(row).position; }
    const QList<SummaryEntry> &entries() const { return m_entries; }
    // Every line in list order, as printed.
    QStringList lines() const;

    // The list order: negative when a sorts before b, 0 when equal.
    static int compare(const QString &a, const QString &b);

private:
    QList<SummaryEntry> m_entries;
};
