#pragma once

#include "base/progress.h"
#include "store/catalogcheck.h"

#include <QList>
#include <QString>

// The catalogs of the program folder that are damaged, as the check at
// start-up looks for them: bytes after the last whole card (a card whose
// saving was cut short) and length bytes above a field's capacity. A photo
// or an attachment missing is no damage of the catalog file and is left to
// velmira-cli check. Only reads; a catalog another program keeps locked is
// passed over.
class CatalogDamage final
{
public:
    struct Damaged
    {
        QString catalogFileName;
        QList<CatalogCheck::Problem> problems; // the damage only
        bool hasSafetyCopy = false;            // a complete safety copy holds it
    };

    struct Result
    {
        QList<Damaged> damaged;
        bool cancelled = false;
    };

    // `progress` counts the catalogs looked over.
    static Result find(const QString &programFolder, const Progress &progress = {});

    static bool isDamage(const CatalogCheck::Problem &problem);
};
