#pragma once

#include "reports/reporttemplate.h"

#include <QList>
#include <QString>

// "Scheda Carta": one card on one A4 portrait page, everything placed on the
// page itself. The card name in a royal blue title bar under the catalog
// name, the front photo, then the fields in cells of a blue caption bar over
// a framed value box.
namespace CardSheetTemplate {

ReportTemplate create();

// A filled object and the editor control it is filled from, in the order the
// screens fill them.
struct Source
{
    QString object;
    QString control;
};
const QList<Source> &fillOrder();

// The one picture object: the card's front photo.
inline QString photoObject()
{
    return QStringLiteral("imgLogo");
}

// The fixed parts of the cell of a value object.
QString headerName(const QString &valueObject);
QString captionName(const QString &valueObject);
QString boxName(const QString &valueObject);

} // namespace CardSheetTemplate
