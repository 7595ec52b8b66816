#include "search/storedtext.h"

#include <algorithm>
#include <iterator>

StoredText StoredText::of(const TScheda &record, TScheda::Field field)
{
    const unsigned char *at = record.raw() + TScheda::offset(field);
    const int length = std::min<int>(at[0], TScheda::capacity(field));
    StoredText text{at + 1, at + 1 + length};
    while (text.begin < text.end && *text.begin <= 32)
        ++text.begin;
    while (text.end > text.begin && text.end[-1] <= 32)
        --text.end;
    return text;
}

MarketValue::Status StoredText::marketValue(const TScheda &record, qint64 *cents)
{
    const StoredText stored = of(record, TScheda::Valore);
    // The field holds at most 12 bytes; a length byte above that reads as 12.
    char16_t wide[256];
    const int n = std::min<int>(stored.size(), int(std::size(wide)));
    for (int i = 0; i < n; ++i)
        wide[i] = stored.begin[i];
    return MarketValue::read(QStringView(wide, n), cents);
}
