#include "search/summarytotals.h"

#include "base/format.h"
#include "search/summaryline.h"
#include "store/marketvalue.h"

SummaryTotals SummaryTotals::of(const QList<SummaryEntry> &entries)
{
    SummaryTotals totals;
    totals.cards = entries.size();
    for (const SummaryEntry &entry : entries) {
        // The line ends with the record's value: no second read of the
        // catalog, and the total is that of exactly the lines shown.
        qint64 cents = 0;
        switch (MarketValue::read(SummaryLine::value(entry.line), &cents)) {
        case MarketValue::Status::Readable:
            if (qAddOverflow(totals.cents, cents, &totals.cents))
                totals.overflow = true;
            break;
        case MarketValue::Status::Unreadable:
            ++totals.unreadable;
            break;
        case MarketValue::Status::Empty:
            break;
        }
    }
    return totals;
}

QString SummaryTotals::text() const
{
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
