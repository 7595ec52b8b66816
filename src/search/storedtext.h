#pragma once

#include "store/marketvalue.h"
#include "store/tscheda.h"

// A field's text as it lies in the record's bytes, trimmed the way
// TScheda::text() trims it, without decoding: the lists look at a few fields
// of every card of a catalog, and decoding each into a string costs more than
// the reading.
//
// Trimming bytes is trimming characters: in Windows-1252 only the bytes of
// code 32 or below decode to characters of code 32 or below. Every byte has
// its own character, so comparing bytes is comparing characters.
struct StoredText
{
    const unsigned char *begin = nullptr;
    const unsigned char *end = nullptr;

    int size() const { return int(end - begin); }

    static StoredText of(const TScheda &record, TScheda::Field field);

    // The record's market value read as MarketValue::read() reads the
    // decoded text, straight from the bytes: digits and the comma are the
    // same in Windows-1252 and Latin-1, and any other byte makes the value
    // unreadable either way.
    static MarketValue::Status marketValue(const TScheda &record, qint64 *cents);
};
