#pragma once

#include "reports/preparedreport.h"

#include <QImage>
#include <QPageLayout>
#include <QString>

class QPainter;

// Paints prepared pages with QPainter, on any paint device: a printer, a
// PDF file, an image.
namespace ReportRenderer {

// Paints `page` with the paper's top-left corner at the painter's origin,
// `deviceUnitsPerUnit` device pixels to the template unit.
void paintPage(QPainter &painter, const PreparedReport::Page &page, double deviceUnitsPerUnit);

// The page layout of the paper, no margins: the templates place their own.
QPageLayout pageLayout(const PreparedReport &report);

// Writes every page to a PDF file. False when the file cannot be written.
bool writePdf(const PreparedReport &report, const QString &path, const QString &title = {});

// One page as an image, `scale` pixels to the unit (1.0 is 100 %, 96 dpi).
// A null image when it cannot be allocated.
QImage pageImage(const PreparedReport &report, int page, double scale);

} // namespace ReportRenderer
