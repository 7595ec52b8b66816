/*
 * Filters records by typed substrings, one per field. add() folds each non-blank text to lowercase
 * ASCII and encodes it in Windows-1252. matchesFields() then needs every term to occur in its
 * field's stored bytes, which are folded byte by byte and never decoded.
 */
#include "search/searchfilter.h"

#include "base/cp1252.h"
#include "search/storedtext.h"
#include "base/text.h"

namespace {

inline unsigned char foldByte(unsigned char b)
{
    // Only A-Z gain 32 and become a-z; every other byte, accented letters included, is compared as
    // it is.
    return (b >= 'A' && b <= 'Z') ? static_cast<unsigned char>(b + 32) : b;
}

// Whether `needle` (already folded) occurs in `text` with A-Z folded.
bool containsFolded(const StoredText &text, const QByteArray &needle)
{
    const int n = text.size();
    const int m = int(needle.size());
    const auto *want = reinterpret_cast<const unsigned char *>(needle.constData());
    for (int i = 0; i + m <= n; ++i) {
        int j = 0;
        while (j < m && foldByte(text.begin[i + j]) == want[j])
            ++j;
        if (j == m)
            return true;
    }
    return false;
}

} // namespace

void SearchFilter::add(TScheda::Field field, const QString &typed)
{
    if (Text::trimmed(typed).isEmpty())
        return;
    // The typed text itself, blanks included, is what is looked for.
    const QString folded = Text::foldAscii(typed);
    m_terms.append({field, Cp1252::encode(folded), Cp1252::canEncode(folded)});
}

template<typename FieldText> bool SearchFilter::matchesFields(FieldText fieldText) const
{
    for (const Term &term : m_terms) {
        // A term that could not be encoded fails every record, so the whole AND fails.
        if (!term.storable || !containsFolded(fieldText(term.field), term.folded))
            return false;
    }
    return true;
}

bool SearchFilter::matches(const TScheda &record) const
{
    return matchesFields([&record](TScheda::Field field) { return StoredText::of(record, field); });
}

bool SearchFilter::matches(const CatalogTexts &texts, qint64 row) const
{
    return matchesFields([&texts, row](TScheda::Field field) { return StoredText::of(texts, row, field); });
}
