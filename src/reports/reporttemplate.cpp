/*
 * Finds objects and bands by name, returning the first match with page objects searched before
 * bands, and works out the oriented page size and the area inside the margins in units. Each
 * non-const lookup calls its const version and drops the const.
 */
#include "reports/reporttemplate.h"

#include "reports/reportunits.h"

ReportObject *ReportTemplate::findObject(const QString &objectName)
{
    // Safe to cast away const: the pointer comes from this object's own non-const lists.
    return const_cast<ReportObject *>(std::as_const(*this).findObject(objectName));
}

const ReportObject *ReportTemplate::findObject(const QString &objectName) const
{
    for (const ReportObject &object : pageObjects) {
        if (object.name == objectName)
            return &object;
    }
    for (const ReportBand &band : bands) {
        for (const ReportObject &object : band.objects) {
            if (object.name == objectName)
                return &object;
        }
    }
    return nullptr;
}

ReportBand *ReportTemplate::findBand(const QString &bandName)
{
    return const_cast<ReportBand *>(std::as_const(*this).findBand(bandName));
}

const ReportBand *ReportTemplate::findBand(const QString &bandName) const
{
    for (const ReportBand &band : bands) {
        if (band.name == bandName)
            return &band;
    }
    return nullptr;
}

QSizeF ReportTemplate::pageSize() const
{
    const QSizeF portrait(ReportUnits::fromMm(paperMm.width()), ReportUnits::fromMm(paperMm.height()));
    // Landscape swaps width and height of the portrait paper.
    return orientation == QPageLayout::Portrait ? portrait : portrait.transposed();
}

QRectF ReportTemplate::printableArea() const
{
    const double margin = ReportUnits::fromMm(marginMm);
    const QSizeF page = pageSize();
    // Example: A4 portrait with 10 mm margins has margins of about 37.8 units and a printable
    // width of about 718.1.
    return {margin, margin, page.width() - 2 * margin, page.height() - 2 * margin};
}
