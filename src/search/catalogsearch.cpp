#include "search/catalogsearch.h"

#include "store/catalogfile.h"
#include "search/searchfilter.h"
#include "search/storedtext.h"
#include "search/summaryline.h"
#include "base/text.h"

#include <functional>

namespace {

CatalogSearch::Result collect(const QString &path, const std::function<bool(const TScheda &)> &listed)
{
    CatalogSearch::Result result;
    const QString file = Text::trimmed(path);
    const bool ok = Catalog::scan(
        file,
        [&](qint64 position, const TScheda &record) {
            if (listed(record)) {
                result.entries.append({SummaryLine::build(record), position});
                qint64 cents = 0;
                const MarketValue::Status status = StoredText::marketValue(record, &cents);
                result.totals.add(status, cents);
            }
            return true;
        },
        &result.error);
    if (!ok)
        result.outcome = CatalogSearch::Outcome::AccessFailed;
    return result;
}

} // namespace

CatalogSearch::Result CatalogSearch::find(const QString &path, const SearchFilter &filter)
{
    if (filter.count() == 0)
        return collect(path, [](const TScheda &) { return true; });
    return collect(path, [&filter](const TScheda &record) { return filter.matches(record); });
}

CatalogSearch::Result CatalogSearch::forSale(const QString &path)
{
    return collect(path, [](const TScheda &record) { return record.isForSale(); });
}
