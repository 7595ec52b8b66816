#include "base/format.h"

#include <QLocale>
#include <QVariant>

// QSystemLocale is the one hook Qt offers for formats of one's own: the
// stock Italian locale writes short dates with a two-digit year.
#include <QtCore/private/qlocale_p.h>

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

// The "system" locale as Qt sees it for the whole run: Italian, with the
// decimal comma and day/month/four-digit year whatever the machine's regional
// settings are. Everything not answered here (names of months and days, the
// time formats...) comes from Qt's Italian data.
class FixedSystemLocale final : public QSystemLocale
{
public:
    QVariant query(QueryType type, QVariant in) const override
    {
        switch (type) {
        case LanguageId:
            return QVariant::fromValue(uint(QLocale::Italian));
        case TerritoryId:
            return QVariant::fromValue(uint(QLocale::Italy));
        case DecimalPoint:
            return QString(decimalSeparator);
        case DateFormatShort:
            return QString(shortDateFormat);
        case DateToStringShort:
            return in.toDate().toString(shortDateFormat);
        case DateTimeFormatShort:
            return shortDateTimeFormat();
        case DateTimeToStringShort:
            return in.toDateTime().toString(shortDateTimeFormat());
        default:
            return {};
        }
    }

    QLocale fallbackLocale() const override { return QLocale(QLocale::Italian, QLocale::Italy); }

private:
    static QString shortDateTimeFormat()
    {
        return QString(shortDateFormat) + u' ' + QLocale(QLocale::Italian).timeFormat(QLocale::ShortFormat);
    }
};
} // namespace

void installProcessWide()
{
    // Registers itself with Qt on construction and stays for the whole run.
    static const FixedSystemLocale systemLocale;
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    QLocale::setDefault(locale);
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

namespace {

// The magnitude without overflow, also for the most negative value.
quint64 magnitudeOf(qint64 value)
{
    return value < 0 ? quint64(-(value + 1)) + 1 : quint64(value);
}

// The digits of `magnitude` in groups of three separated by dots, after a
// minus sign when `negative`.
QString grouped(quint64 magnitude, bool negative)
{
    const QString digits = QString::number(magnitude);
    QString text;
    text.reserve(digits.size() + digits.size() / 3 + 4);
    if (negative)
        text += u'-';
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += u'.';
        text += digits.at(i);
    }
    return text;
}

} // namespace

QString integer(qint64 value)
{
    return grouped(magnitudeOf(value), value < 0);
}

QString amount(qint64 cents)
{
    const quint64 magnitude = magnitudeOf(cents);
    QString text = grouped(magnitude / 100, cents < 0);
    const auto rest = int(magnitude % 100);
    text += decimalSeparator;
    text += QChar(u'0' + rest / 10);
    text += QChar(u'0' + rest % 10);
    return text;
}

QString money(qint64 cents)
{
    return amount(cents) + QStringLiteral(" €");
}

} // namespace Format
