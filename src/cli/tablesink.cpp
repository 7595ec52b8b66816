/*
 * Holds helpers shared by the table export formats. cellText picks a card's text for a column by
 * the kind of that column in CardColumns::all(). marketValue reads a record's stored value through
 * ValueReading and gives it in euros, so a format can write it as a number.
 */
#include "cli/tablesink.h"

#include "cli/cardcolumns.h"
#include "cli/valuereading.h"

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
    // Reached only for a kind that none of the cases above handles, and gives an empty cell.
    return {};
}

bool TableSink::marketValue(const TScheda &record, double *value)
{
    const ValueReading::Result read = ValueReading::read(record.text(TScheda::Valore));
    if (read.status != ValueReading::Status::Readable)
        return false;
    *value = double(read.cents) / 100.0;
    return true;
}
