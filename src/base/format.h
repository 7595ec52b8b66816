#pragma once

#include <QDate>
#include <QTime>
#include <QString>

// The one place where numbers and dates become text and back. Velmira always
// writes a decimal comma and day/month/year, whatever the system's regional
// settings say, so catalogs read the same on every machine.
namespace Format {

inline constexpr QChar decimalSeparator = u',';
inline constexpr QLatin1StringView shortDateFormat{"dd/MM/yyyy"};

// Makes Qt's own conversions (QLocale() and QLocale::system(), the short
// date format included) follow the same rules for the whole run: the date
// and size columns of Qt's file dialogs read 07/03/2026 and 1,5 MB. Called
// once, in main(); calling it again changes nothing. It hooks Qt's private
// system-locale class, the one way Qt offers to set a short date format.
void installProcessWide();

// Fixed-point text with a decimal comma and no grouping: 1234.5 -> "1234,50".
QString number(double value, int decimals);
// Parses text with a decimal comma (a dot is not accepted). Returns false on
// anything else.
bool parseNumber(const QString &text, double *value);

QString date(const QDate &date);
QDate parseDate(const QString &text);

// Hours, minutes and seconds, 24-hour clock: 09:05:30.
QString time(const QTime &time);

// A count with thousands separated by dots: 1003118 -> "1.003.118".
QString integer(qint64 value);

// An amount of money given in cents, in the Italian way: thousands
// separated by dots, a decimal comma and two decimals:
// 100311884 -> "1.003.118,84". Exact for every 64-bit amount.
QString amount(qint64 cents);
// The same followed by the euro sign: "1.003.118,84 €".
QString money(qint64 cents);

} // namespace Format
