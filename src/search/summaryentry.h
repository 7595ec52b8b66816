#pragma once

#include <QString>

// One item of a result list: the card's summary line and the position of the
// record it was built from, so choosing the item opens exactly that record
// even when another card has the same line.
struct SummaryEntry
{
    QString line;
    qint64 position = 0;

    friend bool operator==(const SummaryEntry &, const SummaryEntry &) = default;
};
