#pragma once

#include "reports/preparedreport.h"
#include "reports/reporttemplate.h"

#include <QFont>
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

// The font of a text object, with the stand-in families installed here for
// the families the templates name (Arial, Courier New, Verdana), sized for
// drawing in units on a device of `deviceDpi` dots per inch.
QFont font(const ReportObject &text, double deviceDpi = 96.0);

} // namespace ReportLayout
