#include "search/catalogsearch.h"

#include "base/text.h"
#include "search/searchfilter.h"
#include "search/storedtext.h"
#include "search/summaryline.h"
#include "store/catalogindex.h"

namespace {

// The catalog's texts come from its index, which reads the file only where
// it changed since the last use; rows read from the file are looked at as
// they arrive, while they are fresh.
template<typename Listed> CatalogSearch::Result collect(const QString &path, Listed listed)
{
    CatalogSearch::Result result;
    const CatalogIndex::Read read =
        CatalogIndex::read(Text::trimmed(path), [&](const CatalogTexts &texts, qint64 first, qint64 end) {
            for (qint64 row = first; row < end; ++row) {
                if (listed(texts, row)) {
                    result.entries.append({SummaryLine::build(texts, row), row + 1});
                    qint64 cents = 0;
                    const MarketValue::Status status =
                        StoredText::marketValue(StoredText::of(texts, row, TScheda::Valore), &cents);
                    result.totals.add(status, cents);
                }
            }
        });
    if (read.outcome != CatalogIndex::Read::Outcome::Done) {
        result.outcome = CatalogSearch::Outcome::AccessFailed;
        result.error = read.error;
    }
    return result;
}

} // namespace

CatalogSearch::Result CatalogSearch::find(const QString &path, const SearchFilter &filter)
{
    if (filter.count() == 0)
        return collect(path, [](const CatalogTexts &, qint64) { return true; });
    return collect(path, [&filter](const CatalogTexts &texts, qint64 row) { return filter.matches(texts, row); });
}

CatalogSearch::Result CatalogSearch::forSale(const QString &path)
{
    return collect(path, [](const CatalogTexts &texts, qint64 row) { return texts.isForSale(row); });
}
