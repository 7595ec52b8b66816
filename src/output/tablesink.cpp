#include "output/tablesink.h"

#include "store/cardcolumns.h"
#include "store/marketvalue.h"

QString TableSink::cellText(int index, const Card &card)
{
    const CardColumns::Column &column = CardColumns::all().at(index);
    switch (column.kind) {
    case CardColumns::Kind::Position:
        return QString::number(card.position);
    case CardColumns::Kind::Field:
        return card.record->text(column.field);
    case CardColumns::Kind::FrontPhoto:
        return card.frontPhoto;
    case CardColumns::Kind::BackPhoto:
        return card.backPhoto;
    }
    return {};
}

bool TableSink::marketValue(const TScheda &record, double *value)
{
    const MarketValue::Reading read = MarketValue::parse(record.text(TScheda::Valore));
    if (read.status != MarketValue::Status::Readable)
        return false;
    *value = double(read.cents) / 100.0;
    return true;
}
