/*
 * Turns a catalog's figures into one dated history entry and folds the outcomes of both steps into
 * a single Result. The work stops on a cancelled or unreadable catalog, or on an overflowed total,
 * so only computed, in-range figures are ever written.
 */
#include "search/historyupdate.h"

ValueHistory::Entry HistoryUpdate::entryOf(const CatalogStats::Figures &figures, const QDate &day)
{
    return {day, figures.cards, figures.totalCents, figures.forSaleCents};
}

HistoryUpdate::Result HistoryUpdate::run(const QString &catalogPath, const QDate &day,
                                         const std::atomic<bool> *cancel)
{
    // Result starts as CatalogUnreadable, so a stats outcome that the switch does not handle keeps
    // that value.
    Result result;
    const CatalogStats::Result stats = CatalogStats::compute(catalogPath, QString(), {}, cancel);
    switch (stats.outcome) {
    case CatalogStats::Result::Outcome::Computed:
        break;
    case CatalogStats::Result::Outcome::Cancelled:
        result.outcome = Result::Outcome::Cancelled;
        return result;
    case CatalogStats::Result::Outcome::Unreadable:
        result.outcome = Result::Outcome::CatalogUnreadable;
        result.systemError = stats.systemError;
        return result;
    }
    // Wrong figures are worse than none.
    if (stats.figures.overflow) {
        result.outcome = Result::Outcome::TotalsOverflow;
        return result;
    }
    // Added and Replaced both count as Recorded. Failed carries the write's system error.
    // Unchanged means the day's entry already held these figures.
    const ValueHistory::Recorded recorded =
        ValueHistory::record(ValueHistory::pathFor(catalogPath), entryOf(stats.figures, day));
    switch (recorded.outcome) {
    case ValueHistory::Recorded::Outcome::Added:
    case ValueHistory::Recorded::Outcome::Replaced:
        result.outcome = Result::Outcome::Recorded;
        break;
    case ValueHistory::Recorded::Outcome::Unchanged:
        result.outcome = Result::Outcome::Unchanged;
        break;
    case ValueHistory::Recorded::Outcome::Failed:
        result.outcome = Result::Outcome::WriteFailed;
        result.systemError = recorded.systemError;
        break;
    }
    return result;
}
