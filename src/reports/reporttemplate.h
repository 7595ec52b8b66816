#pragma once

#include "reports/reportband.h"
#include "reports/reportobject.h"

#include <QList>
#include <QPageLayout>
#include <QSizeF>
#include <QString>

// A report as designed: the page (paper, orientation, margins), the objects
// placed directly on it and the bands that are laid out from top to bottom.
class ReportTemplate final
{
public:
    QString name;
    // Paper in portrait, millimetres; the orientation turns it.
    QSizeF paperMm{210, 297};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double marginMm = 10; // on all four sides
    QList<ReportObject> pageObjects;
    QList<ReportBand> bands;

    // Looks on the page and in every band; nullptr when there is no such
    // object.
    ReportObject *findObject(const QString &objectName);
    const ReportObject *findObject(const QString &objectName) const;
    ReportBand *findBand(const QString &bandName);
    const ReportBand *findBand(const QString &bandName) const;

    // The oriented page and the area inside the margins, in units.
    QSizeF pageSize() const;
    QRectF printableArea() const;
};
