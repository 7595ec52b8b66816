#pragma once

#include "search/summaryentry.h"
#include "store/marketvalue.h"

#include <QList>
#include <QString>

// What the cards of a result list are worth together: the line under the
// find and for-sale lists and at the end of their printout. Values are read
// as the editor normalises them; a value that is not a number is left out
// and counted, never guessed.
struct SummaryTotals
{
    qint64 cards = 0;
    qint64 cents = 0;
    qint64 unreadable = 0; // values left out of the total
    bool overflow = false; // a total beyond what 64 bits hold

    // From the value at the end of each line.
    static SummaryTotals of(const QList<SummaryEntry> &entries);
    // One more card with a value read as MarketValue::read() reads it: for
    // a list built from the records themselves.
    void add(MarketValue::Status status, qint64 cents);

    // "3 carte, valore totale 1.250,00 €", then what was left out.
    QString text() const;
};
