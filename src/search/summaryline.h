#pragma once

#include <QString>
#include <QStringView>

class CatalogTexts;
class TScheda;

// The fixed-width line that stands for one card in the find and for-sale
// lists and in their printout: name, set, type, number and year in columns
// of fixed width, then the market value.
namespace SummaryLine {

// Column widths, in characters.
inline constexpr int NameWidth = 35;
inline constexpr int SetWidth = 30;
inline constexpr int TypeWidth = 22;
inline constexpr int NumberWidth = 20;
inline constexpr int YearWidth = 4;
// Length of a line before the value: 35 + 7 + 30 + 8 + 22 + 5 + 20 + 8 + 4 + 4.
inline constexpr int FixedLength = 143;

QString build(const TScheda &record);
// The line of the record in `row` of a catalog's texts.
QString build(const CatalogTexts &texts, qint64 row);

// The market value at the end of a line built by build(): the record's
// Valore, trimmed.
QStringView value(const QString &line);

// `value` cut to `width` characters, or padded with blanks on the right.
QString fit(const QString &value, int width);

} // namespace SummaryLine
