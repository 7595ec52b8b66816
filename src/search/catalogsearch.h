#pragma once

#include "search/summaryentry.h"
#include "search/summarytotals.h"

#include <QList>
#include <QString>

class SearchFilter;

// Builds the result lists from a catalog file through its CatalogIndex (the
// file is read again only where it changed since the last list), one
// summary line per listed record, each with its record's position. The
// entries come in file order; SummaryModel sorts them.
class CatalogSearch final
{
public:
    enum class Outcome {
        Done,
        // The file could not be opened or read. The entries listed before
        // the failure are kept in the result.
        AccessFailed,
    };

    struct Result
    {
        Outcome outcome = Outcome::Done;
        QList<SummaryEntry> entries;
        // What the listed cards are worth together, added up while each
        // record is at hand.
        SummaryTotals totals;
        QString error; // why, for diagnostics; never shown as is
    };

    // Every record that `filter` matches. The file is only read: a missing
    // catalog lists nothing and is not created.
    static Result find(const QString &path, const SearchFilter &filter);

    // Every record marked for sale: its InVendita, trimmed, is anything but
    // exactly "No". A missing catalog lists nothing and is not created.
    static Result forSale(const QString &path);
};
