#pragma once

#include "store/catalogtexts.h"
#include "store/marketvalue.h"
#include "store/tscheda.h"

// A field's text as it lies in the record's bytes (or in a catalog's
// CatalogTexts), trimmed the way TScheda::text() trims it, without decoding:
// the lists look at a few fields of every card of a catalog, and decoding
// each into a string costs more than the search itself.
//
// Trimming bytes is trimming characters: in Windows-1252 only the bytes of
// code 32 or below decode to characters of code 32 or below. Every byte has
// its own character, so comparing bytes is comparing characters.
struct StoredText
{
    const unsigned char *begin = nullptr;
    const unsigned char *end = nullptr;

    int size() const { return int(end - begin); }

    static StoredText of(const TScheda &record, TScheda::Field field)
    {
        return of(CatalogTexts::trimmed(record, field));
    }
    // A field of an indexed record (field < CatalogTexts::FieldCount).
    static StoredText of(const CatalogTexts &texts, qint64 row, TScheda::Field field)
    {
        return of(texts.text(row, field));
    }
    static StoredText of(QByteArrayView bytes)
    {
        const auto *begin = reinterpret_cast<const unsigned char *>(bytes.data());
        return {begin, begin + bytes.size()};
    }

    // A market value read as MarketValue::read() reads the decoded text,
    // straight from the bytes: digits and the comma are the same in
    // Windows-1252 and Latin-1, and any other byte makes the value
    // unreadable either way.
    static MarketValue::Status marketValue(StoredText value, qint64 *cents);
};
