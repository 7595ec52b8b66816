#include "search/storedtext.h"

#include <algorithm>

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
