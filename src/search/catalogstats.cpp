#include "search/catalogstats.h"

#include "base/text.h"
#include "store/marketvalue.h"
#include "store/tscheda.h"

#include <QHash>

#include <algorithm>

namespace {

struct Tally
{
    QHash<QString, CatalogStats::Group> groups;

    void add(const QString &key, qint64 cents, bool *overflow)
    {
        CatalogStats::Group &g = groups[key];
        g.key = key;
        ++g.cards;
        if (qAddOverflow(g.cents, cents, &g.cents))
            *overflow = true;
    }

    QList<CatalogStats::Group> sorted() const
    {
        QList<CatalogStats::Group> list = groups.values();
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

} // namespace

qint64 CatalogStats::Figures::averageCents() const
{
    if (valuedCards == 0)
        return 0;
    return (totalCents + valuedCards / 2) / valuedCards;
}

CatalogStats::Result CatalogStats::compute(const QString &catalogPath, const QString &catalogName,
                                           const Progress &progress)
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
    Tally sets, rarities, years, languages;
    const qint64 total = file.recordCount();
    while (file.currentIndex() < total) {
        const TScheda *record = file.next();
        if (!record)
            return unreadable(file.currentIndex() + 1);
        ++f.cards;
        const MarketValue::Reading value = MarketValue::parse(record->text(TScheda::Valore));
        qint64 cents = 0;
        switch (value.status) {
        case MarketValue::Status::Readable:
            cents = value.cents;
            ++f.valuedCards;
            if (qAddOverflow(f.totalCents, cents, &f.totalCents))
                f.overflow = true;
            break;
        case MarketValue::Status::Empty:
            ++f.emptyValues;
            break;
        case MarketValue::Status::Unreadable:
            f.unreadablePositions.append(file.currentIndex());
            break;
        }
        if (record->isForSale()) {
            ++f.forSaleCards;
            if (qAddOverflow(f.forSaleCents, cents, &f.forSaleCents))
                f.overflow = true;
        }
        sets.add(record->text(TScheda::Tipologia), cents, &f.overflow);
        rarities.add(record->text(TScheda::Rarita), cents, &f.overflow);
        years.add(record->text(TScheda::Anno), cents, &f.overflow);
        languages.add(record->text(TScheda::Dimensioni), cents, &f.overflow);
        if (progress && !progress(file.currentIndex(), total)) {
            result.outcome = Result::Outcome::Cancelled;
            return result;
        }
    }
    f.bySet = sets.sorted();
    f.byRarity = rarities.sorted();
    f.byYear = years.sorted();
    f.byLanguage = languages.sorted();
    result.outcome = Result::Outcome::Computed;
    return result;
}
