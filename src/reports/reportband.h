#pragma once

#include "reports/reportobject.h"

#include <QList>
#include <QString>

// A horizontal strip of a report page, the full width of the printable area.
// Each band of a template is printed once, in the template's order: the
// title at the top of the first page, the master data, then its footer.
struct ReportBand
{
    enum class Kind { Title, MasterData, Footer };

    Kind kind = Kind::MasterData;
    QString name;
    double height = 0; // units
    // A band taller than the space left on the page continues on the next
    // one; text objects are cut between two lines.
    bool canSplit = false;
    QList<ReportObject> objects;
};
