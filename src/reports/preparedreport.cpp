/*
 * Finds laid-out items by object name, on one page or on all of them.
 */
#include "reports/preparedreport.h"

QList<const PreparedReport::Item *> PreparedReport::itemsNamed(const QString &name, int page) const
{
    QList<const Item *> found;
    for (int i = 0; i < pages.size(); ++i) {
        // A negative page means every page; a page past the end finds nothing.
        if (page >= 0 && i != page)
            continue;
        for (const Item &item : pages.at(i).items) {
            if (item.object.name == name)
                found.append(&item);
        }
    }
    return found;
}
