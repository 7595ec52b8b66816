/*
 * Collects a preview of an import's first cards for a table view. Callers call reset() with the
 * file's mapping, then add() once per card read, then finish(). Until finish() the view has the
 * new columns but no rows, because cards wait in m_pending and only finish() moves them into
 * m_entries under a model reset. Column 0 shows the source line, and each later column shows one
 * mapped field.
 */
#include "store/importpreviewmodel.h"

#include "store/cardfields.h"

ImportPreviewModel::ImportPreviewModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void ImportPreviewModel::reset(const QList<int> &fields)
{
    beginResetModel();
    m_fields.clear();
    for (const int f : fields) {
        // Any value outside 0..FieldCount-1 is dropped and gets no column of its own.
        if (f >= 0 && f < TScheda::FieldCount)
            m_fields.append(f);
    }
    m_entries.clear();
    endResetModel();
    m_pending.clear();
}

void ImportPreviewModel::add(qint64 line, const TScheda &card, int copies)
{
    // Cards past the first Shown (20) are ignored without error, so the caller may add every card
    // of the file.
    if (m_pending.size() < Shown)
        m_pending.append({line, card, copies});
}

void ImportPreviewModel::finish()
{
    beginResetModel();
    m_entries = std::move(m_pending);
    m_pending.clear();
    endResetModel();
}

int ImportPreviewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int ImportPreviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size()) + 1;
}

QVariant ImportPreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !checkIndex(index) || role != Qt::DisplayRole)
        return {};
    const Entry &entry = m_entries.at(index.row());
    if (index.column() == 0) {
        return entry.copies > 1 ? QStringLiteral("%1 (%2 carte)").arg(entry.line).arg(entry.copies)
                                : QString::number(entry.line);
    }
    // Column c shows field m_fields[c - 1], because column 0 holds the line.
    return entry.card.text(TScheda::Field(m_fields.at(index.column() - 1)));
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    if (section == 0)
        return QStringLiteral("Riga");
    if (section < 1 || section > m_fields.size())
        return {};
    return CardFields::title(TScheda::Field(m_fields.at(section - 1)));
}
