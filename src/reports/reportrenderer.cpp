/*
 * Paints prepared pages on any QPainter device by scaling the painter so that the items'
 * rectangles, in template units, land in device pixels. paintPage() draws each item's fill and
 * outline first, then its text or picture on top; the printer and PDF paths take the paper size
 * from pageLayout(). writePdf() paints each page at 1200 dpi, and pageImage() paints one page into
 * an image whose resolution matches its scale, so fonts are sized alike on every device.
 */
#include "reports/reportrenderer.h"

#include "reports/reportlayout.h"
#include "reports/reportunits.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace ReportRenderer {

namespace {

void paintFrame(QPainter &painter, const ReportObject &object, const QRectF &rect)
{
    if (!object.fill.isValid() && !object.frame.isValid())
        return;
    painter.setBrush(object.fill.isValid() ? QBrush(object.fill) : QBrush(Qt::NoBrush));
    if (object.frame.isValid()) {
        QPen pen(object.frame, object.frameWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // The outline stays inside the object's rectangle.
        const double inset = object.frameWidth / 2;
        painter.drawRect(rect.adjusted(inset, inset, -inset, -inset));
    } else {
        painter.setPen(Qt::NoPen);
        painter.drawRect(rect);
    }
}

void paintText(QPainter &painter, const ReportObject &object, const QRectF &rect, double deviceDpi)
{
    if (object.lines.isEmpty())
        return;
    const QFont font = ReportLayout::font(object, deviceDpi);
    painter.setFont(font);
    painter.setPen(object.textColor);

    const double pitch = ReportLayout::linePitch(object);
    // The lines are placed as one block; e.g. 2 lines at pitch 12 in a 40-unit-high centred object
    // start 8 units below its top.
    const double block = pitch * object.lines.size();
    double top = rect.top();
    if (object.alignment & Qt::AlignVCenter)
        top += (rect.height() - block) / 2;
    else if (object.alignment & Qt::AlignBottom)
        top += rect.height() - block;

    // Never wrapped: a line too wide shows its beginning (see fitLine()).
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    // Metrics of the painting device, so the width fitLine() measures matches what is drawn.
    const QFontMetricsF metrics(font, painter.device());
    // Lines more than one pitch outside the object are skipped; the clip rectangle cuts those
    // partly inside.
    const double clipTop = rect.top() - pitch;
    const double clipBottom = rect.bottom() + pitch;
    for (int i = 0; i < object.lines.size(); ++i) {
        const QRectF line(rect.left(), top + i * pitch, rect.width(), pitch);
        if (line.bottom() < clipTop || line.top() > clipBottom)
            continue;
        const ReportLayout::FittedLine fitted =
            ReportLayout::fitLine(object.lines.at(i), rect.width(), object.alignment, metrics);
        // Qt's own clipping is turned off; the clip rectangle set above bounds the text instead.
        const int flags = int(fitted.horizontal) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
        painter.drawText(line, flags, fitted.text);
    }
    // Undoes the font, pen and clip for the next item.
    painter.restore();
}

} // namespace

void paintPage(QPainter &painter, const PreparedReport::Page &page, double deviceUnitsPerUnit)
{
    // The device's dpi sizes fonts for drawing in units on it; without a device, 96 is assumed.
    const double deviceDpi = painter.device() ? painter.device()->logicalDpiY() : ReportUnits::perInch;
    painter.save();
    painter.scale(deviceUnitsPerUnit, deviceUnitsPerUnit);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PreparedReport::Item &item : page.items) {
        const ReportObject &object = item.object;
        // Drawn before the content, so a fill lies under the text or picture.
        paintFrame(painter, object, item.rect);
        switch (object.kind) {
        case ReportObject::Kind::Text:
            paintText(painter, object, item.rect, deviceDpi);
            break;
        case ReportObject::Kind::Picture:
            // The picture's rectangle is computed when the report is prepared; an empty one draws
            // nothing.
            if (!object.picture.isNull() && !item.pictureRect.isEmpty())
                painter.drawImage(item.pictureRect, object.picture);
            break;
        case ReportObject::Kind::Rectangle:
            break;
        }
    }
    painter.restore();
}

QPageLayout pageLayout(const PreparedReport &report)
{
    // QPageSize takes portrait dimensions, with the orientation passed separately: a landscape 297
    // × 210 mm page is turned back to 210 × 297.
    QSizeF portrait(ReportUnits::toMm(report.pageSize.width()), ReportUnits::toMm(report.pageSize.height()));
    if (report.orientation == QPageLayout::Landscape)
        portrait.transpose();
    // A4 by its name when it is A4, so that printers pick the right tray.
    QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, report.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool writePdf(const PreparedReport &report, const QString &path, const QString &title)
{
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Velmira"));
    writer.setResolution(1200);
    writer.setPageLayout(pageLayout(report));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // 1200 dpi over 96 units per inch gives 12.5 device pixels to the unit.
    const double scale = writer.resolution() / ReportUnits::perInch;
    for (int i = 0; i < report.pages.size(); ++i) {
        // Every page after the first needs a new sheet first; a failure stops the file there.
        if (i > 0 && !writer.newPage())
            return false;
        paintPage(painter, report.pages.at(i), scale);
    }
    return painter.end();
}

QImage pageImage(const PreparedReport &report, int page, double scale)
{
    if (page < 0 || page >= report.pages.size())
        return {};
    const QSize size = (report.pageSize * scale).toSize();
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // Sets the image's resolution to 96 × scale dpi (3780 dots per metre at 1.0), so the dpi
    // paintPage() reads sizes fonts for this scale.
    image.setDotsPerMeterX(qRound(ReportUnits::perInch * scale / 0.0254));
    image.setDotsPerMeterY(qRound(ReportUnits::perInch * scale / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, report.pages.at(page), scale);
    painter.end();
    return image;
}

} // namespace ReportRenderer
