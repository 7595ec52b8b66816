/*
 * Helpers shared by the export formats. cellText() picks a card's cell by its column's kind;
 * fieldText() prefers a retouched text over the record's; marketValue() turns a readable market
 * value into a number.
 */
#include "output/tablesink.h"

#include "store/cardcolumns.h"
#include "base/text.h"
#include "store/marketvalue.h"

QString TableSink::cellText(int index, const Card &card)
{
    const CardColumns::Column &column = CardColumns::all().at(index);
    switch (column.kind) {
    case CardColumns::Kind::Position:
        return QString::number(card.position);
    case CardColumns::Kind::Field:
        return fieldText(card, column.field);
    case CardColumns::Kind::FrontPhoto:
        return card.frontPhoto;
    case CardColumns::Kind::BackPhoto:
        return card.backPhoto;
    }
    return {};
}

QString TableSink::fieldText(const Card &card, TScheda::Field field)
{
    // A retouched text is trimmed, and an empty one still wins over the record's text.
    if (card.edits) {
        if (const auto it = card.edits->constFind(field); it != card.edits->constEnd())
            return Text::trimmed(*it);
    }
    return card.record->text(field);
}

bool TableSink::marketValue(const TScheda &record, double *value)
{
    return marketValue(record.text(TScheda::Valore), value);
}

bool TableSink::marketValue(const QString &text, double *value)
{
    const MarketValue::Reading read = MarketValue::parse(text);
    // For any status other than Readable, *value is left untouched.
    if (read.status != MarketValue::Status::Readable)
        return false;
    *value = double(read.cents) / 100.0;
    return true;
}
