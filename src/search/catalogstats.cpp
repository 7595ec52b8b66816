#include "search/catalogstats.h"

#include "base/cp1252.h"
#include "base/text.h"
#include "search/storedtext.h"
#include "store/marketvalue.h"
#include "store/tscheda.h"

#include <QByteArray>

#include <QThread>

#include <algorithm>
#include <functional>
#include <thread>
#include <cstring>
#include <vector>

namespace {

// One grouping's running totals, keyed by the field's stored bytes: a card
// costs one look-up in a small open-addressing table, and only the distinct
// keys are decoded, once, at the end. Equal bytes are equal texts
// (StoredText), so the groups are those of the decoded texts. (A general
// hash table costs several times the reading of the catalog here.)
class Tally
{
public:
    Tally()
        : m_slots(64)
    {}

    void add(const StoredText &text, qint64 cents, bool *overflow)
    {
        CatalogStats::Group &group =
            m_groups[std::size_t(find(reinterpret_cast<const char *>(text.begin), text.size()))];
        ++group.cards;
        if (qAddOverflow(group.cents, cents, &group.cents))
            *overflow = true;
    }

    // Adds the groups of another part of the catalog.
    void merge(const Tally &other, bool *overflow)
    {
        for (std::size_t i = 0; i < other.m_groups.size(); ++i) {
            const QByteArray &key = other.m_keys[i];
            CatalogStats::Group &group = m_groups[std::size_t(find(key.constData(), int(key.size())))];
            group.cards += other.m_groups[i].cards;
            if (qAddOverflow(group.cents, other.m_groups[i].cents, &group.cents))
                *overflow = true;
        }
    }

    QList<CatalogStats::Group> sorted() const
    {
        QList<CatalogStats::Group> list;
        list.reserve(qsizetype(m_groups.size()));
        for (std::size_t i = 0; i < m_groups.size(); ++i) {
            CatalogStats::Group group = m_groups[i];
            group.key = Cp1252::decode(m_keys[i]);
            list.append(group);
        }
        std::sort(list.begin(), list.end(), [](const CatalogStats::Group &a, const CatalogStats::Group &b) {
            // Blank last, the rest in the catalog list's order.
            if (a.key.isEmpty() != b.key.isEmpty())
                return b.key.isEmpty();
            const int folded = Text::compareFolded(a.key, b.key);
            return folded != 0 ? folded < 0 : a.key < b.key;
        });
        return list;
    }

private:
    struct Slot
    {
        quint64 hash = 0;
        int group = -1; // -1: empty
    };

    static quint64 hashOf(const char *text, int size)
    {
        const auto *bytes = reinterpret_cast<const unsigned char *>(text);
        // FNV-1a over eight bytes at a time: keys are short texts.
        quint64 h = 14695981039346656037ULL ^ quint64(size);
        int i = 0;
        for (; i + 8 <= size; i += 8) {
            quint64 word;
            std::memcpy(&word, bytes + i, 8);
            h = (h ^ word) * 1099511628211ULL;
        }
        for (; i < size; ++i)
            h = (h ^ bytes[i]) * 1099511628211ULL;
        return h ^ (h >> 29);
    }

    int find(const char *bytes, int size)
    {
        // Cards are often typed set by set: the same key as last time.
        if (m_last >= 0 && m_keys[std::size_t(m_last)].size() == size
            && std::memcmp(m_keys[std::size_t(m_last)].constData(), bytes, std::size_t(size)) == 0)
            return m_last;
        const quint64 hash = hashOf(bytes, size);
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = std::size_t(hash) & mask;
        for (; m_slots[i].group >= 0; i = (i + 1) & mask) {
            const Slot &slot = m_slots[i];
            const QByteArray &key = m_keys[std::size_t(slot.group)];
            if (slot.hash == hash && key.size() == size && std::memcmp(key.constData(), bytes, std::size_t(size)) == 0)
                return m_last = slot.group;
        }
        const int group = int(m_groups.size());
        m_groups.emplace_back();
        m_keys.emplace_back(bytes, size);
        m_slots[i] = {hash, group};
        if (m_groups.size() * 2 > m_slots.size())
            grow();
        return m_last = group;
    }

    void grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        const std::size_t mask = m_slots.size() - 1;
        for (const Slot &slot : old) {
            if (slot.group < 0)
                continue;
            std::size_t i = std::size_t(slot.hash) & mask;
            while (m_slots[i].group >= 0)
                i = (i + 1) & mask;
            m_slots[i] = slot;
        }
    }

    std::vector<Slot> m_slots;
    std::vector<CatalogStats::Group> m_groups;
    std::vector<QByteArray> m_keys;
    int m_last = -1;
};

bool isForSale(const TScheda &record)
{
    // TScheda::isForSale() without decoding: anything but exactly "No".
    const StoredText flag = StoredText::of(record, TScheda::InVendita);
    return !(flag.size() == 2 && flag.begin[0] == 'N' && flag.begin[1] == 'o');
}

void keepIfAmongTop(QList<CatalogStats::TopCard> *top, const TScheda &record, qint64 position, qint64 cents)
{
    if (cents <= 0)
        return;
    if (top->size() == CatalogStats::TopCount && cents <= top->constLast().cents)
        return;
    // After the cards of the same value: equal values stay in file order.
    const auto at = std::find_if(top->begin(), top->end(),
                                 [cents](const CatalogStats::TopCard &card) { return card.cents < cents; });
    top->insert(at, CatalogStats::TopCard{position, cents, record.text(TScheda::Titolo),
                                          record.text(TScheda::Tipologia), record.text(TScheda::Serie)});
    if (top->size() > CatalogStats::TopCount)
        top->removeLast();
}

} // namespace

qint64 CatalogStats::Figures::averageCents() const
{
    if (valuedCards == 0)
        return 0;
    return (totalCents + valuedCards / 2) / valuedCards;
}

const QList<CatalogStats::Group> &CatalogStats::Figures::groups(Grouping grouping) const
{
    switch (grouping) {
    case Grouping::Set:
        return bySet;
    case Grouping::Rarity:
        return byRarity;
    case Grouping::Year:
        return byYear;
    case Grouping::Language:
        return byLanguage;
    case Grouping::Place:
        return byPlace;
    case Grouping::Condition:
        break;
    }
    return byCondition;
}

namespace {

constexpr TScheda::Field kGrouped[CatalogStats::GroupingCount] = {
    TScheda::Tipologia, TScheda::Rarita, TScheda::Anno, TScheda::Dimensioni, TScheda::Luogo, TScheda::Stato,
};

// A large catalog is read in parts side by side, one thread each; below
// this many records a part costs more to start than it saves.
constexpr qint64 kRecordsPerPart = 16384;
// How often a part says how far it has got.
constexpr qint64 kProgressStep = 512;

// The records [first, end) of the catalog and their figures.
struct Part
{
    qint64 first = 0;
    qint64 end = 0;
    CatalogStats::Figures figures;
    Tally tallies[CatalogStats::GroupingCount];
    CatalogStats::Result::Outcome outcome = CatalogStats::Result::Outcome::Computed;
    CatalogFile::Failure failure = CatalogFile::Failure::None;
    QString systemError;
    qint64 failedPosition = 0;
};

// What the parts share: how many records all of them have read, and
// whether they are to stop.
struct Shared
{
    std::atomic<qint64> done = 0;
    std::atomic<bool> stop = false;
    const std::atomic<bool> *cancel = nullptr;

    bool stopped() const
    {
        return stop.load(std::memory_order_relaxed) || (cancel && cancel->load(std::memory_order_relaxed));
    }
};

// Reads one part. `report` (for the part on the caller's thread) hears the
// progress; false from it stops every part.
void readPart(const QString &path, Part &part, Shared &shared, const std::function<bool(qint64)> &report)
{
    using Outcome = CatalogStats::Result::Outcome;
    CatalogStats::Figures &f = part.figures;
    CatalogFile file(path);
    const auto fail = [&part, &file, &shared](qint64 position) {
        part.outcome = Outcome::Unreadable;
        part.failure = file.failure();
        part.systemError = file.systemError();
        part.failedPosition = position;
        shared.stop = true;
    };
    if (!file.open(CatalogFile::Access::ReadExisting))
        return fail(0);
    if (part.first > 0 && !file.seek(part.first))
        return fail(part.first + 1);
    qint64 unreported = 0;
    while (file.currentIndex() < part.end) {
        const TScheda *record = file.next();
        if (!record)
            return fail(file.currentIndex() + 1);
        const qint64 position = file.currentIndex();
        ++f.cards;
        qint64 cents = 0;
        switch (StoredText::marketValue(StoredText::of(*record, TScheda::Valore), &cents)) {
        case MarketValue::Status::Readable:
            ++f.valuedCards;
            if (qAddOverflow(f.totalCents, cents, &f.totalCents))
                f.overflow = true;
            keepIfAmongTop(&f.mostValuable, *record, position, cents);
            break;
        case MarketValue::Status::Empty:
            ++f.emptyValues;
            break;
        case MarketValue::Status::Unreadable:
            f.unreadablePositions.append(position);
            break;
        }
        if (isForSale(*record)) {
            ++f.forSaleCards;
            if (qAddOverflow(f.forSaleCents, cents, &f.forSaleCents))
                f.overflow = true;
        }
        for (int g = 0; g < CatalogStats::GroupingCount; ++g)
            part.tallies[g].add(StoredText::of(*record, kGrouped[g]), cents, &f.overflow);
        if (++unreported == kProgressStep || position == part.end) {
            shared.done += unreported;
            unreported = 0;
        }
        if (shared.stopped() || (report && !report(position))) {
            shared.stop = true;
            part.outcome = Outcome::Cancelled;
            return;
        }
    }
}

// Adds `b`'s figures to `a`'s; `a` holds the records before `b`'s.
void mergeInto(Part &a, const Part &b)
{
    CatalogStats::Figures &f = a.figures;
    const CatalogStats::Figures &g = b.figures;
    f.cards += g.cards;
    f.valuedCards += g.valuedCards;
    f.emptyValues += g.emptyValues;
    f.forSaleCards += g.forSaleCards;
    f.overflow = f.overflow || g.overflow || qAddOverflow(f.totalCents, g.totalCents, &f.totalCents)
        || qAddOverflow(f.forSaleCents, g.forSaleCents, &f.forSaleCents);
    f.unreadablePositions += g.unreadablePositions;
    // The earlier part's cards come first among equal values: file order.
    QList<CatalogStats::TopCard> top = f.mostValuable + g.mostValuable;
    std::stable_sort(top.begin(), top.end(),
                     [](const CatalogStats::TopCard &x, const CatalogStats::TopCard &y) { return x.cents > y.cents; });
    f.mostValuable = top.mid(0, CatalogStats::TopCount);
    for (int i = 0; i < CatalogStats::GroupingCount; ++i)
        a.tallies[i].merge(b.tallies[i], &f.overflow);
}

} // namespace

CatalogStats::Result CatalogStats::compute(const QString &catalogPath, const QString &catalogName,
                                           const Progress &progress, const std::atomic<bool> *cancel, int parts)
{
    Result result;
    CatalogFile file(catalogPath);
    if (!file.open(CatalogFile::Access::ReadExisting)) {
        result.failure = file.failure();
        result.systemError = file.systemError();
        return result;
    }
    // The count is taken once: records appended meanwhile wait for the
    // next time.
    const qint64 total = file.recordCount();
    file.close();
    if (parts <= 0)
        parts = int(std::clamp<qint64>(total / kRecordsPerPart, 1, std::max(1, QThread::idealThreadCount())));
    parts = int(std::clamp<qint64>(parts, 1, std::max<qint64>(total, 1)));

    std::vector<Part> pieces(static_cast<std::size_t>(parts));
    for (int i = 0; i < parts; ++i) {
        pieces[std::size_t(i)].first = total * i / parts;
        pieces[std::size_t(i)].end = total * (i + 1) / parts;
    }
    Shared shared;
    shared.cancel = cancel;
    // The first part reads on this thread and says how far all have got:
    // record by record when it is the only one.
    std::function<bool(qint64)> report;
    if (progress) {
        report = parts == 1 ? std::function<bool(qint64)>([&progress, total](qint64 position) {
            return progress(position, total);
        })
                            : std::function<bool(qint64)>([&progress, &shared, total](qint64 position) {
                                  return position % kProgressStep != 0 || progress(shared.done.load(), total);
                              });
    }
    std::vector<std::thread> others;
    for (int i = 1; i < parts; ++i)
        others.emplace_back([&catalogPath, &pieces, &shared, i] { readPart(catalogPath, pieces[std::size_t(i)], shared, {}); });
    readPart(catalogPath, pieces.front(), shared, report);
    for (std::thread &thread : others)
        thread.join();

    // A failure is reported for the first part that had one; a part that
    // only stopped because another failed is not a failure of its own.
    for (const Part &part : pieces) {
        if (part.outcome == Result::Outcome::Unreadable) {
            result.outcome = Result::Outcome::Unreadable;
            result.failure = part.failure;
            result.systemError = part.systemError;
            result.failedPosition = part.failedPosition;
            return result;
        }
    }
    for (const Part &part : pieces) {
        if (part.outcome == Result::Outcome::Cancelled) {
            result.outcome = Result::Outcome::Cancelled;
            return result;
        }
    }
    Part &whole = pieces.front();
    for (std::size_t i = 1; i < pieces.size(); ++i)
        mergeInto(whole, pieces[i]);
    Figures &f = result.figures;
    f = whole.figures;
    f.catalogName = catalogName;
    f.bySet = whole.tallies[int(Grouping::Set)].sorted();
    f.byRarity = whole.tallies[int(Grouping::Rarity)].sorted();
    f.byYear = whole.tallies[int(Grouping::Year)].sorted();
    f.byLanguage = whole.tallies[int(Grouping::Language)].sorted();
    f.byPlace = whole.tallies[int(Grouping::Place)].sorted();
    f.byCondition = whole.tallies[int(Grouping::Condition)].sorted();
    result.outcome = Result::Outcome::Computed;
    return result;
}
