/*
 * Presents RestoreChoices as a read-only table. setChoices and setCatalog each wrap a model reset
 * around filter(), which rebuilds m_rows as indexes into the choices list. Every row lookup goes
 * through choice(), so views only see the filtered lines, in the order the choices list holds
 * them.
 */
#include "store/safetycopymodel.h"

#include "base/format.h"
#include "store/programfolder.h"

SafetyCopyModel::SafetyCopyModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void SafetyCopyModel::setChoices(const RestoreChoices &choices)
{
    // The reset must enclose the change to m_choices and the refilter, or views would keep row
    // counts for rows that no longer exist.
    beginResetModel();
    m_choices = choices;
    filter();
    endResetModel();
}

void SafetyCopyModel::setCatalog(const QString &catalogFileName)
{
    beginResetModel();
    m_catalog = catalogFileName;
    filter();
    endResetModel();
}

void SafetyCopyModel::filter()
{
    // An empty m_catalog keeps every choice; otherwise only exact file-name matches stay. For
    // example, choices Base.pkm, Rari.pkm, Base.pkm with catalog Base.pkm give m_rows 0 and 2.
    m_rows.clear();
    const QList<RestoreChoices::Choice> &all = m_choices.choices();
    for (int i = 0; i < all.size(); ++i) {
        if (m_catalog.isEmpty() || all.at(i).catalogFileName == m_catalog)
            m_rows.append(i);
    }
}

const RestoreChoices::Choice *SafetyCopyModel::choice(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    return &m_choices.choices().at(m_rows.at(row));
}

int SafetyCopyModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: the children of any valid index have no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SafetyCopyModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SafetyCopyModel::data(const QModelIndex &index, int role) const
{
    // checkIndex keeps the row within rowCount, so choice() below finds a line and its pointer can
    // be dereferenced.
    if (!index.isValid() || !checkIndex(index))
        return {};
    const RestoreChoices::Choice &c = *choice(index.row());
    const auto column = Column(index.column());
    // Alignment is answered for every column before the DisplayRole test. The three count columns
    // go right so their digits line up.
    if (role == Qt::TextAlignmentRole) {
        const bool number = column == Cards || column == Photos || column == Attachments;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (column) {
    case When:
        return QString(Format::date(c.when.date()) + u' ' + Format::time(c.when.time()));
    case Catalog:
        return ProgramFolder::catalogName(c.catalogFileName);
    case Cards:
        return c.cards;
    case Photos:
        return c.photos;
    case Attachments:
        return c.attachments;
    case ColumnCount:
        break;
    }
    return {};
}

QVariant SafetyCopyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    switch (Column(section)) {
    case When:
        return QStringLiteral("Copia del");
    case Catalog:
        return QStringLiteral("Archivio");
    case Cards:
        return QStringLiteral("Schede");
    case Photos:
        return QStringLiteral("Foto");
    case Attachments:
        return QStringLiteral("Allegati");
    case ColumnCount:
        break;
    }
    return {};
}
