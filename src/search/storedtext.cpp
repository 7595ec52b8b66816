#include "search/storedtext.h"

#include <algorithm>
#include <iterator>

MarketValue::Status StoredText::marketValue(StoredText stored, qint64 *cents)
{
    // A stored value holds at most its field's 12 bytes.
    char16_t wide[256];
    const int n = std::min<int>(stored.size(), int(std::size(wide)));
    for (int i = 0; i < n; ++i)
        wide[i] = stored.begin[i];
    return MarketValue::read(QStringView(wide, n), cents);
}
