#include "summarymodel.h"

#include <algorithm>

namespace {

// Folds to upper case, not lower: the characters [ \ ] ^ _ ` lie between the
// two alphabets, so the direction decides whether "_" sorts before or after
// the letters. Upper-case folding puts the letters first.
inline char16_t foldUpper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

} // namespace

SummaryModel::SummaryModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int SummaryModel::compare(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const QChar *x = a.constData();
    const QChar *y = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t p = foldUpper(x[i].unicode());
        const char16_t q = foldUpper(y[i].unicode());
        if (p != q)
            return p < q ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

void SummaryModel::setEntries(QList<SummaryEntry> entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const SummaryEntry &a, const SummaryEntry &b) {
        return compare(a.line, b.line) < 0;
    });
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

void SummaryModel::clear()
{
    if (m_entries.isEmpty())
        return;
    beginResetModel();
    m_entries.clear();
    endResetModel();
}

int SummaryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant SummaryModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SummaryEntry &entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return entry.line;
    case PositionRole:
        return entry.position;
    default:
        return {};
    }
}

QHash<int, QByteArray> SummaryModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(PositionRole, QByteArrayLiteral("position"));
    return names;
}

QStringList SummaryModel::lines() const
{
    QStringList out;
    out.reserve(m_entries.size());
    for (const SummaryEntry &entry : m_entries)
        out.append(entry.line);
    return out;
}
