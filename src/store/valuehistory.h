#pragma once

#include <QDate>
#include <QList>
#include <QString>

// A catalog's value history: "<nome archivio>.storico" beside the catalog,
// a plain UTF-8 CSV file with a header line and one line per day on which
// the catalog's figures changed:
//
//   Data;Carte;Valore totale;Valore in vendita
//   05/03/2024;120;1003118,84;250,00
//
// Dates are day/month/year and amounts have a decimal comma and no grouping,
// as spreadsheets set to Italian read them. The last figures of a day
// replace that day's line. The file is only ever replaced whole (AtomicFile):
// a write that fails leaves every earlier line as it was. Lines that do not
// read as figures (edited by hand, say) are kept as they are.
class ValueHistory final
{
public:
    struct Entry
    {
        QDate date;
        qint64 cards = 0;
        qint64 totalCents = 0;
        qint64 forSaleCents = 0;

        friend bool operator==(const Entry &, const Entry &) = default;
        // The same figures, whatever the day.
        bool sameFigures(const Entry &other) const
        {
            return cards == other.cards && totalCents == other.totalCents && forSaleCents == other.forSaleCents;
        }
    };

    struct Read
    {
        enum class Outcome {
            Read,
            Missing,    // no history yet: no entries
            Unreadable, // the file is there but could not be read: systemError
        };
        Outcome outcome = Outcome::Missing;
        // In the file's order, which is the order of the days.
        QList<Entry> entries;
        qint64 otherLines = 0; // lines that do not read as figures
        QString systemError;
    };

    struct Recorded
    {
        enum class Outcome {
            Added,     // a new day's line
            Replaced,  // the day's line has the new figures
            Unchanged, // the figures are those already recorded: nothing written
            Failed,    // nothing changed in the file: systemError says why
        };
        Outcome outcome = Outcome::Failed;
        QString systemError;
    };

    // The history beside a catalog file: "Base.pkm" -> "Base.storico".
    static QString pathFor(const QString &catalogPath);
    static QString header();

    static Read read(const QString &historyPath);

    // Records the figures of `entry.date`: the day's line is replaced, or a
    // line is added in the order of the days. Nothing is written when the
    // figures equal those of the day's line or, for a new day, of the
    // latest day before it: the history shows changes.
    static Recorded record(const QString &historyPath, const Entry &entry);

    // Deletes the history of a catalog, if it has one; true when none is
    // left.
    static bool removeFor(const QString &catalogPath);

    // One line of the file, without its line end, and back.
    static QString line(const Entry &entry);
    static bool parseLine(QStringView line, Entry *entry);
};
