#include "base/format.h"

#include <QLocale>

namespace Format {

namespace {
QLocale fixedLocale()
{
    // Italian has the decimal comma; grouping is switched off so that
    // numbers written by the app parse back unchanged.
    QLocale locale(QLocale::Italian, QLocale::Italy);
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}
} // namespace

void installProcessWide()
{
    QLocale::setDefault(fixedLocale());
}

QString number(double value, int decimals)
{
    return fixedLocale().toString(value, 'f', decimals);
}

bool parseNumber(const QString &text, double *value)
{
    if (text.contains(u'.'))
        return false;
    bool ok = false;
    const double v = fixedLocale().toDouble(text, &ok);
    if (ok && value)
        *value = v;
    return ok;
}

QString date(const QDate &d)
{
    return d.toString(shortDateFormat);
}

QDate parseDate(const QString &text)
{
    return QDate::fromString(text, shortDateFormat);
}

QString time(const QTime &t)
{
    return t.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace Format
