#pragma once

#include "base/progress.h"
#include "store/catalogfile.h"

#include <QList>
#include <QString>

#include <atomic>

// Figures of one catalog: how many cards, what they are worth, what is for
// sale, the same split by set, rarity, year, language, storage place and
// condition, and the most valuable cards. Market values are read as the
// editor normalises them (MarketValue); a value that does not read as a
// number is counted and its position listed, never taken as zero. The
// catalog is read once, front to back, under its shared lock.
class CatalogStats final
{
public:
    // How many of the most valuable cards are kept.
    static constexpr int TopCount = 10;

    struct Group
    {
        QString key; // the field's text; empty for cards that leave it blank
        qint64 cards = 0;
        qint64 cents = 0; // total of the readable values

        friend bool operator==(const Group &, const Group &) = default;
    };

    // The groupings, in the order the screens offer them.
    enum class Grouping { Set, Rarity, Year, Language, Place, Condition };
    static constexpr int GroupingCount = 6;

    // One of the most valuable cards, with what names it in a list.
    struct TopCard
    {
        qint64 position = 0;
        qint64 cents = 0;
        QString name;   // Titolo
        QString set;    // Tipologia
        QString number; // Serie

        friend bool operator==(const TopCard &, const TopCard &) = default;
    };

    struct Figures
    {
        QString catalogName;
        qint64 cards = 0;
        qint64 totalCents = 0;
        qint64 valuedCards = 0; // cards with a readable value
        qint64 emptyValues = 0;
        QList<qint64> unreadablePositions;
        qint64 forSaleCards = 0;
        qint64 forSaleCents = 0;
        bool overflow = false; // a total beyond what 64 bits hold
        // Blank keys last, the rest in the catalog list's order (A-Z folded).
        QList<Group> bySet, byRarity, byYear, byLanguage, byPlace, byCondition;
        // At most TopCount cards with a readable value, the highest first;
        // equal values in file order.
        QList<TopCard> mostValuable;

        // Rounded half up to the cent; 0 with no readable value.
        qint64 averageCents() const;
        friend bool operator==(const Figures &, const Figures &) = default;
        const QList<Group> &groups(Grouping grouping) const;
    };

    struct Result
    {
        enum class Outcome {
            Computed,
            Unreadable, // failure and systemError say why; failedPosition where
            Cancelled,  // the progress function or the cancel flag said stop
        };
        Outcome outcome = Outcome::Unreadable;
        CatalogFile::Failure failure = CatalogFile::Failure::None;
        QString systemError;
        qint64 failedPosition = 0; // the record that could not be read, 0 for the file
        Figures figures;
    };

    // `progress` counts the cards read; `cancel`, when given, is looked at
    // after every card, from any thread. Records appended while the catalog
    // is read are left for the next time: the count is taken once.
    //
    // A large catalog is read in `parts` side by side, each on a thread of
    // its own (0: as many as the processor has cores, for a catalog large
    // enough to gain from it); the figures are the same however it is read.
    // With one part, `progress` hears every card; with several, every few
    // hundred.
    static Result compute(const QString &catalogPath, const QString &catalogName, const Progress &progress = {},
                          const std::atomic<bool> *cancel = nullptr, int parts = 0);
};
