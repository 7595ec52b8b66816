#pragma once

#include "reports/report.h"
#include "reports/reporttemplate.h"
#include "store/tscheda.h"

#include <QImage>
#include <QList>
#include <QString>

#include <optional>

// "Scheda Carta": one card on one A4 portrait page, everything placed on the
// page itself. The card name in a royal blue title bar under the catalog
// name, the front photo, then the fields in cells of a blue caption bar over
// a framed value box.
namespace CardSheetTemplate {

ReportTemplate create();

// A filled text object and what it shows: a field of the card, or, for the
// line above the title bar, the catalog's name.
struct Source
{
    QString object;
    std::optional<TScheda::Field> field; // none: the catalog name
};
// The text objects in the order they are filled.
const QList<Source> &fillOrder();

// Fills the sheet of `report` (made from create()) with the card as stored,
// every text trimmed, its catalog's name and its front photo, then lays it
// out. Done, or what stopped it: the photo too large to lay out, or an
// object missing from the template.
Report::Outcome fill(Report &report, const TScheda &card, const QString &catalogName, const QImage &photo);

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
