#pragma once

#include "store/tscheda.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Appends the rows of a CSV file to a catalog as new cards, one card per
// row. Columns are matched to fields by their Italian label or field name
// (case and accents folded); the position and photo columns of an export
// are recognised and left aside. Text Windows-1252 cannot store, or longer
// than its field, is reported cell by cell, and with any such problem
// nothing is written unless cutting is allowed. All or nothing: the cards
// are written under the catalog's write lock, and a failure part-way puts
// the file back exactly as it was.
class CsvImport final
{
public:
    struct Options
    {
        QChar separator = u';';
        bool dryRun = false;
        bool cut = false; // store over-long or unencodable text cut / with '?'
    };

    struct Problem
    {
        enum class Kind {
            NotEncodable, // cuttable: characters Windows-1252 lacks
            TooLong,      // cuttable: detail = length, capacity of the field
            BadValue,     // a market value that does not read as a number
            BadForSale,   // "In vendita" neither yes nor no
            ExtraCells,   // more cells than the header has columns
        };
        Kind kind;
        qint64 line = 0;
        int field = -1;
        int length = 0;
        QString text;
        bool cuttable() const { return kind == Kind::NotEncodable || kind == Kind::TooLong; }
    };

    struct Result
    {
        enum class Outcome {
            Imported,
            DryRun,          // nothing written; each card went to the visitor
            FileUnreadable,  // the CSV file
            BadCsv,          // malformed: error, errorLine
            NoFieldColumns,  // no header names a card field
            DuplicateColumn, // two columns for the same field: error names it
            Refused,         // problems found; nothing written
            BadCatalogName,
            CatalogFailure, // creating, opening or locking the catalog
            WriteFailed,    // rolled back; error says why
        };
        Outcome outcome = Outcome::FileUnreadable;
        bool windows1252 = false;
        QStringList ignoredColumns; // headers that name no field
        QList<Problem> problems;
        qint64 cards = 0; // rows that make a card
        QString catalogFileName;
        bool catalogCreated = false;
        qint64 firstPosition = 0; // position of the first imported card
        qint64 errorLine = 0;
        QString error;
    };

    // Every card the file makes, with the CSV line it starts on, in order
    // (called in a dry run, where nothing is stored).
    using Visitor = std::function<void(qint64 line, const TScheda &card)>;

    // The rows are read twice, first to check them all, then to write:
    // a file of any length never has to be held as cards in memory.
    static Result run(const QString &programFolder, const QString &csvPath, const QString &catalog,
                      const Options &options, const std::function<void(qint64 done, qint64 total)> &progress = {},
                      const Visitor &dryRunVisitor = {});

    static QString describe(const Problem &problem);

    // "sì", "si", "x", "1"... -> "Sì"; "no", "0", empty -> "No"; anything
    // else: empty (not understood).
    static QString forSaleText(const QString &cell);
};
