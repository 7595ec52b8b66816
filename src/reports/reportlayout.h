#pragma once

#include "reports/preparedreport.h"
#include "reports/reporttemplate.h"

#include <QFont>
#include <QFontMetricsF>
#include <QSizeF>

// Turns a filled template into pages. The page's own objects go on every
// page; the bands follow one another from the top of the printable area,
// each printed once. A band that does not fit in the space left starts a
// new page, or, when it may split, fills the page and continues on the next
// one, cut between two lines of its texts.
namespace ReportLayout {

PreparedReport prepare(const ReportTemplate &report);

// The line pitch of a text object in units (its own, or its font's).
double linePitch(const ReportObject &text);

// Where a picture of `pictureSize` pixels goes in `box`: scaled to fit,
// proportions kept, centred.
QRectF fitPicture(QSizeF pictureSize, const QRectF &box);

// How one line of a text object prints: the line itself, placed as the
// object's `alignment` says, when it fits the object's `width` (in units);
// otherwise its beginning, from the object's left edge, cut with "…" at its
// right edge. `metrics` are those of the object's font on the device drawn
// on, measuring in units.
struct FittedLine
{
    QString text;
    Qt::Alignment horizontal;
};
FittedLine fitLine(const QString &line, double width, Qt::Alignment alignment, const QFontMetricsF &metrics);

// The font of a text object, with the stand-in families installed here for
// the families the templates name (Arial, Courier New, Verdana), sized for
// drawing in units on a device of `deviceDpi` dots per inch.
QFont font(const ReportObject &text, double deviceDpi = 96.0);

} // namespace ReportLayout
