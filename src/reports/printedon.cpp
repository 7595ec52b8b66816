/*
 * Builds the closing "printed on" line from Format's date and time for the given moment.
 */
#include "reports/printedon.h"

#include "base/format.h"

namespace PrintedOn {

QString text(const QDateTime &when)
{
    return u"Stampa eseguita in data " + Format::date(when.date()) + u" alle ore " + Format::time(when.time());
}

} // namespace PrintedOn
