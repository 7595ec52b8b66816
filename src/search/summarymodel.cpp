#include "search/summarymodel.h"

#include <algorithm>
#include <array>
#include <vector>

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
{}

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

namespace {

// The first sixteen folded characters of a line packed into four integers
// whose order is the list order: most comparisons are settled on these
// without reaching into the strings.
struct SortKey
{
    std::array<quint64, 4> prefix;
    int index;
};

SortKey keyOf(const QString &line, int index)
{
    SortKey key{{0, 0, 0, 0}, index};
    const qsizetype n = std::min<qsizetype>(line.size(), 16);
    for (qsizetype i = 0; i < n; ++i)
        key.prefix[i / 4] |= quint64(foldUpper(line.at(i).unicode())) << (16 * (3 - i % 4));
    return key;
}

} // namespace

void SummaryModel::setEntries(QList<SummaryEntry> entries)
{
    // A shorter line has zeros where the longer has characters, so a prefix
    // tie still needs the full comparison, which also puts it first.
    std::vector<SortKey> keys;
    keys.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        keys.push_back(keyOf(entries.at(i).line, int(i)));
    std::sort(keys.begin(), keys.end(), [&entries](const SortKey &a, const SortKey &b) {
        for (int i = 0; i < 4; ++i) {
            if (a.prefix[i] != b.prefix[i])
                return a.prefix[i] < b.prefix[i];
        }
        const int c = compare(entries.at(a.index).line, entries.at(b.index).line);
        // Equal lines keep the order they were given in (file order).
        return c != 0 ? c < 0 : a.index < b.index;
    });
    QList<SummaryEntry> sorted;
    sorted.reserve(entries.size());
    for (const SortKey &key : keys)
        sorted.append(std::move(entries[key.index]));

    beginResetModel();
    m_entries = std::move(sorted);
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
