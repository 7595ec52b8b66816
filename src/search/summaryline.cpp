#include "summaryline.h"

#include "tscheda.h"

namespace SummaryLine {

QString fit(const QString &value, int width)
{
    if (value.size() >= width)
        return value.left(width);
    return value + QString(width - value.size(), u' ');
}

QString build(const TScheda &record)
{
    QString line;
    const QString value = record.text(TScheda::Valore);
    line.reserve(FixedLength + value.size());
    line += fit(record.text(TScheda::Titolo), NameWidth);
    line += u"  Set: ";
    line += fit(record.text(TScheda::Tipologia), SetWidth);
    line += u"  Tipo: ";
    line += fit(record.text(TScheda::Editore), TypeWidth);
    line += u"  N. ";
    line += fit(record.text(TScheda::Serie), NumberWidth);
    line += u"  Anno: ";
    line += fit(record.text(TScheda::Anno), YearWidth);
    line += u"  \u20AC ";
    line += value;
    return line;
}

} // namespace SummaryLine
