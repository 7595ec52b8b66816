#include "search/catalogstats.h"

#include "base/cp1252.h"
#include "base/text.h"
#include "search/storedtext.h"
#include "store/marketvalue.h"
#include "store/tscheda.h"

#include <QByteArray>
#include <QHash>

#include <algorithm>

namespace {

// One grouping's running totals, keyed by the field's stored bytes: a card
// costs a hash look-up, and only the distinct keys are decoded, once, at
// the end. Equal bytes are equal texts (StoredText), so the groups are those
// of the decoded texts.
struct Tally
{
    QHash<QByteArray, CatalogStats::Group> groups;

    void add(const StoredText &text, qint64 cents, bool *overflow)
    {
        const QByteArray key = QByteArray::fromRawData(reinterpret_cast<const char *>(text.begin), text.size());
        auto it = groups.find(key);
        if (it == groups.end())
            it = groups.insert(QByteArray(key.constData(), key.size()), CatalogStats::Group{});
        ++it->cards;
        if (qAddOverflow(it->cents, cents, &it->cents))
            *overflow = true;
    }

    QList<CatalogStats::Group> sorted() const
    {
        QList<CatalogStats::Group> list;
        list.reserve(groups.size());
        for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
            CatalogStats::Group group = it.value();
            group.key = Cp1252::decode(it.key());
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
};

// The market value straight from the record's bytes. Digits and the comma
// are the same in Windows-1252 and Latin-1, and any other byte makes the
// value unreadable either way, so widening the bytes reads what decoding
// them would.
MarketValue::Status readValue(const TScheda &record, qint64 *cents)
{
    const StoredText stored = StoredText::of(record, TScheda::Valore);
    char16_t wide[256];
    const int n = std::min<int>(stored.size(), int(std::size(wide)));
    for (int i = 0; i < n; ++i)
        wide[i] = stored.begin[i];
    return MarketValue::read(QStringView(wide, n), cents);
}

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

CatalogStats::Result CatalogStats::compute(const QString &catalogPath, const QString &catalogName,
                                           const Progress &progress, const std::atomic<bool> *cancel)
{
    Result result;
    Figures &f = result.figures;
    f.catalogName = catalogName;
    CatalogFile file(catalogPath);
    const auto unreadable = [&result, &file](qint64 position) {
        result.outcome = Result::Outcome::Unreadable;
        result.failure = file.failure();
        result.systemError = file.systemError();
        result.failedPosition = position;
        return result;
    };
    if (!file.open(CatalogFile::Access::ReadExisting))
        return unreadable(0);

    static constexpr TScheda::Field kGrouped[GroupingCount] = {
        TScheda::Tipologia, TScheda::Rarita, TScheda::Anno, TScheda::Dimensioni, TScheda::Luogo, TScheda::Stato,
    };
    Tally tallies[GroupingCount];
    const qint64 total = file.recordCount();
    while (file.currentIndex() < total) {
        const TScheda *record = file.next();
        if (!record)
            return unreadable(file.currentIndex() + 1);
        const qint64 position = file.currentIndex();
        ++f.cards;
        qint64 cents = 0;
        switch (readValue(*record, &cents)) {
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
        for (int g = 0; g < GroupingCount; ++g)
            tallies[g].add(StoredText::of(*record, kGrouped[g]), cents, &f.overflow);
        if ((cancel && cancel->load(std::memory_order_relaxed)) || (progress && !progress(position, total))) {
            result.outcome = Result::Outcome::Cancelled;
            return result;
        }
    }
    f.bySet = tallies[int(Grouping::Set)].sorted();
    f.byRarity = tallies[int(Grouping::Rarity)].sorted();
    f.byYear = tallies[int(Grouping::Year)].sorted();
    f.byLanguage = tallies[int(Grouping::Language)].sorted();
    f.byPlace = tallies[int(Grouping::Place)].sorted();
    f.byCondition = tallies[int(Grouping::Condition)].sorted();
    result.outcome = Result::Outcome::Computed;
    return result;
}
