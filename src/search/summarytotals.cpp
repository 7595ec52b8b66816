/*
 * Adds up the card count and the value in cents of a result list, either from the value at the end
 * of each summary line or one record at a time through add, and renders the sum as the totals
 * line. Values that cannot be read are counted apart and left out of the sum; a sum beyond 64 bits
 * is flagged instead of shown.
 */
#include "search/summarytotals.h"

#include "base/format.h"
#include "search/summaryline.h"

SummaryTotals SummaryTotals::of(const QList<SummaryEntry> &entries)
{
    SummaryTotals totals;
    for (const SummaryEntry &entry : entries) {
        // The line ends with the record's value: no second read of the
        // catalog, and the total is that of exactly the lines shown.
        qint64 cents = 0;
        const MarketValue::Status status = MarketValue::read(SummaryLine::value(entry.line), &cents);
        totals.add(status, cents);
    }
    return totals;
}

void SummaryTotals::add(MarketValue::Status status, qint64 cents)
{
    // Each call counts one card whatever its status, so an Empty value adds to the count but not
    // to the sum.
    ++cards;
    switch (status) {
    case MarketValue::Status::Readable:
        // The flag is never cleared once set, and text() then shows no amount.
        if (qAddOverflow(this->cents, cents, &this->cents))
            overflow = true;
        break;
    case MarketValue::Status::Unreadable:
        ++unreadable;
        break;
    case MarketValue::Status::Empty:
        break;
    }
}

QString SummaryTotals::text() const
{
    // Exactly one card takes the singular "carta"; zero and more take "carte".
    QString text = Format::integer(cards) + (cards == 1 ? QStringLiteral(" carta") : QStringLiteral(" carte"));
    if (overflow)
        text += QStringLiteral(", valore totale troppo grande per essere calcolato");
    else
        text += QStringLiteral(", valore totale ") + Format::money(cents);
    if (unreadable == 1)
        text += QStringLiteral(" (1 valore non leggibile escluso dal totale)");
    else if (unreadable > 1)
        text += QStringLiteral(" (%1 valori non leggibili esclusi dal totale)").arg(Format::integer(unreadable));
    return text;
}
