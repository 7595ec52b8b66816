#include "reports/reportlayout.h"

#include "reports/reportunits.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <cmath>

namespace ReportLayout {

namespace {

// Rounding slack when comparing lengths in units.
constexpr double kEpsilon = 1e-6;

// The templates name the fonts of the system they were designed on; where
// those are missing, metric-compatible families stand in.
QString installedFamily(const QString &family)
{
    static QHash<QString, QString> chosen;
    const auto found = chosen.constFind(family);
    if (found != chosen.constEnd())
        return *found;

    static const QHash<QString, QString> standIns = {
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")},
    };
    QString installed = family;
    if (!QFontDatabase::hasFamily(family)) {
        const QString standIn = standIns.value(family);
        if (!standIn.isEmpty() && QFontDatabase::hasFamily(standIn))
            installed = standIn;
    }
    chosen.insert(family, installed);
    return installed;
}

struct Cursor
{
    PreparedReport *report;
    QRectF area;
    QList<ReportObject> pageObjects;
    double y = 0;

    void newPage()
    {
        PreparedReport::Page page;
        for (const ReportObject &object : std::as_const(pageObjects))
            page.items.append(place(object, area.topLeft()));
        report->pages.append(page);
        y = area.top();
    }
    bool pageIsEmpty() const { return y <= area.top() + kEpsilon; }
    double spaceLeft() const { return area.bottom() - y; }

    static PreparedReport::Item place(const ReportObject &object, QPointF origin)
    {
        PreparedReport::Item item{object, object.rect.translated(origin), {}};
        if (object.kind == ReportObject::Kind::Picture && !object.picture.isNull())
            item.pictureRect = fitPicture(object.picture.size(), item.rect);
        return item;
    }

    void put(const ReportBand &band)
    {
        const QPointF origin(area.left(), y);
        for (const ReportObject &object : band.objects)
            report->pages.last().items.append(place(object, origin));
        y += band.height;
    }
};

// Where a band may be cut at or above `limit` (relative to its top) without
// cutting through a line of text, a rectangle or a picture.
double breakPosition(const ReportBand &band, double limit)
{
    double cut = limit;
    for (const ReportObject &object : band.objects) {
        const double top = object.rect.top();
        const double bottom = object.rect.bottom();
        if (top >= cut - kEpsilon || bottom <= cut + kEpsilon)
            continue;
        if (object.kind == ReportObject::Kind::Text && object.lines.size() > 1) {
            const double pitch = linePitch(object);
            const double whole = std::floor((cut - top) / pitch + kEpsilon);
            cut = std::min(cut, top + whole * pitch);
        } else {
            cut = std::min(cut, top);
        }
    }
    return cut;
}

// Splits `band` at `cut`: the part above stays in `band`, the rest is
// returned with its objects moved up.
ReportBand splitBand(ReportBand &band, double cut)
{
    ReportBand rest = band;
    rest.objects.clear();
    rest.height = band.height - cut;
    QList<ReportObject> above;
    for (const ReportObject &object : std::as_const(band.objects)) {
        const double top = object.rect.top();
        const double bottom = object.rect.bottom();
        if (bottom <= cut + kEpsilon) {
            above.append(object);
        } else if (top >= cut - kEpsilon) {
            ReportObject moved = object;
            moved.rect.translate(0, -cut);
            rest.objects.append(moved);
        } else if (object.kind == ReportObject::Kind::Text && object.lines.size() > 1) {
            const double pitch = linePitch(object);
            const int kept = int(std::floor((cut - top) / pitch + kEpsilon));
            ReportObject head = object;
            head.lines = object.lines.mid(0, kept);
            head.rect.setHeight(cut - top);
            ReportObject tail = object;
            tail.lines = object.lines.mid(kept);
            tail.rect = QRectF(object.rect.left(), 0, object.rect.width(), bottom - cut);
            if (!head.lines.isEmpty())
                above.append(head);
            rest.objects.append(tail);
        } else {
            // Only reached when nothing else could be cut on an empty page:
            // the object is drawn whole on this page.
            above.append(object);
        }
    }
    band.objects = above;
    band.height = cut;
    return rest;
}

} // namespace

PreparedReport prepare(const ReportTemplate &report)
{
    PreparedReport prepared;
    prepared.pageSize = report.pageSize();
    prepared.orientation = report.orientation;

    Cursor cursor{&prepared, report.printableArea(), report.pageObjects};
    cursor.newPage();

    for (ReportBand band : report.bands) {
        while (true) {
            if (band.height <= cursor.spaceLeft() + kEpsilon) {
                cursor.put(band);
                break;
            }
            if (!band.canSplit) {
                // Whole on the next page; one taller than a page is cut off
                // at the bottom margin.
                if (!cursor.pageIsEmpty())
                    cursor.newPage();
                cursor.put(band);
                break;
            }
            double cut = breakPosition(band, cursor.spaceLeft());
            if (cut <= kEpsilon) {
                if (!cursor.pageIsEmpty()) {
                    cursor.newPage();
                    continue;
                }
                // Not even one line fits on an empty page: cut where the page
                // ends rather than loop for ever.
                cut = cursor.spaceLeft();
            }
            ReportBand rest = splitBand(band, cut);
            cursor.put(band);
            cursor.newPage();
            band = rest;
        }
    }
    return prepared;
}

double linePitch(const ReportObject &text)
{
    if (text.linePitch > 0)
        return text.linePitch;
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(ReportUnits::perInch / 0.0254));
        image.setDotsPerMeterY(qRound(ReportUnits::perInch / 0.0254));
        return image;
    }();
    return QFontMetricsF(font(text, device.logicalDpiY()), &device).height();
}

QRectF fitPicture(QSizeF pictureSize, const QRectF &box)
{
    if (pictureSize.isEmpty() || box.isEmpty())
        return {};
    const QSizeF size = pictureSize.scaled(box.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(box.center());
    return target;
}

FittedLine fitLine(const QString &line, double width, Qt::Alignment alignment, const QFontMetricsF &metrics)
{
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (metrics.horizontalAdvance(line) <= width + kEpsilon)
        return {line, horizontal};
    return {metrics.elidedText(line, Qt::ElideRight, width), Qt::AlignLeft};
}

QFont font(const ReportObject &text, double deviceDpi)
{
    QFont f(installedFamily(text.fontFamily));
    // Sized so that drawing in units (1/96 inch) gives the template's points
    // on any device.
    f.setPointSizeF(text.pointSize * ReportUnits::perInch / deviceDpi);
    f.setBold(text.bold);
    f.setKerning(true);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

} // namespace ReportLayout
