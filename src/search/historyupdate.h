#pragma once

#include "search/catalogstats.h"
#include "store/valuehistory.h"

#include <QDate>
#include <QString>

#include <atomic>

// Brings a catalog's value history up to date: reads the catalog's figures
// and records them as the figures of the day. Called after a card is saved,
// after an import, by the screens and by velmira-cli alike.
class HistoryUpdate final
{
public:
    struct Result
    {
        enum class Outcome {
            Recorded,          // the day's line was added or replaced
            Unchanged,         // the figures were already recorded
            CatalogUnreadable, // the figures could not be read: nothing written
            TotalsOverflow,    // a total is beyond what can be added up: nothing written
            WriteFailed,       // the history file is as it was: systemError
            Cancelled,
        };
        Outcome outcome = Outcome::CatalogUnreadable;
        QString systemError;
    };

    static Result run(const QString &catalogPath, const QDate &day, const std::atomic<bool> *cancel = nullptr);

    static ValueHistory::Entry entryOf(const CatalogStats::Figures &figures, const QDate &day);
};
