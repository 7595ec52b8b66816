#pragma once

#include "base/progress.h"
#include "store/catalogfile.h"
#include "store/csvreader.h"
#include "store/tscheda.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Appends the rows of a CSV file to a catalog as new cards, one card per
// row (or as many as a quantity column says, when asked to). Columns are
// matched to fields by their Italian label or field name (case and accents
// folded) or by the names other collection programs give them, unless the
// caller gives its own mapping; the position and photo columns of an export
// are recognised and left aside. Each cell is stored as the card editor
// stores what is typed: trimmed, the market value normalised and cut to its
// field as the editor cuts it, the for-sale flag as "Sì" or "No". Text
// Windows-1252 cannot store, or longer than its field, is reported cell by
// cell, and with any such problem nothing is written unless cutting is
// allowed. All or nothing: the cards are appended under the catalog's write
// lock, and a failure part-way, or a cancel, puts the file back exactly as
// it was.
class CsvImport final
{
public:
    // Per column of the file: a TScheda::Field, or one of these.
    static constexpr int Ignored = -1;
    static constexpr int Quantity = -2; // how many cards the row makes
    // The largest number of cards one row may make.
    static constexpr int MaxQuantity = 1000;

    struct Options
    {
        QChar separator = u';';
        CsvReader::Encoding encoding = CsvReader::Encoding::Detect;
        // The column mapping; empty: guessed from the header (guessMapping).
        QList<int> mapping;
        // Whether a Quantity column makes that many cards of its row; when
        // false it is left aside like a column that names no field.
        bool useQuantity = false;
        bool dryRun = false;
        bool cut = false; // store over-long or unencodable text cut / with '?'
        // How long to wait for a workstation that holds the catalog's lock;
        // negative: as long as it takes.
        int lockTimeoutMs = CatalogFile::LockTimeoutMs;
    };

    struct Problem
    {
        enum class Kind {
            NotEncodable, // cuttable: characters Windows-1252 lacks (in `text`)
            TooLong,      // `length` characters; cuttable except for a market value,
                          // which cut would be another number
            BadValue,     // a market value that does not read as a number
            BadForSale,   // "In vendita" neither yes nor no
            ExtraCells,   // more cells than the header has columns; `length` is the first extra cell
            BadQuantity,  // not a whole number from 1 to MaxQuantity (in `text`); `length` is the column
        };
        Kind kind;
        qint64 line = 0;
        int field = -1; // TScheda::Field, -1 for ExtraCells and BadQuantity
        int length = 0;
        QString text;
        bool cuttable() const;
    };

    struct Result
    {
        enum class Outcome {
            Imported,
            DryRun,          // nothing written; each card went to the visitor
            FileUnreadable,  // the CSV file: systemError
            BadCsv,          // malformed: csvError, errorLine
            NoFieldColumns,  // no header names a card field
            DuplicateColumn, // two columns for the same field: duplicateField
            Refused,         // problems found; nothing written
            BadCatalogName,
            CatalogFailure, // creating (catalogCreateFailed), opening or locking the catalog
            WriteFailed,    // rolled back (unless `restored` is false): catalogFailure, systemError
            Cancelled,      // the progress function said stop; nothing written
        };
        Outcome outcome = Outcome::FileUnreadable;
        bool windows1252 = false;
        CsvReader::Encoding encoding = CsvReader::Encoding::Utf8; // as the file was read
        QStringList header;         // the first row
        QList<int> mapping;         // per column, as used
        QStringList ignoredColumns; // headers that name no field
        QList<Problem> problems;
        qint64 rows = 0;  // rows that make cards
        qint64 cards = 0; // cards they make
        QString catalogFileName;
        bool catalogCreated = false;
        qint64 firstPosition = 0; // position of the first imported card
        CsvReader::Error csvError = CsvReader::Error::None;
        qint64 errorLine = 0;
        int duplicateField = -1; // TScheda::Field
        bool catalogCreateFailed = false;
        CatalogFile::Failure catalogFailure = CatalogFile::Failure::None;
        bool restored = true;
        QString systemError; // the system's words for a failure, when it said any
    };

    // Every row that makes cards, with the CSV line it starts on and how
    // many cards it makes, in order (called in a dry run, where nothing is
    // stored).
    using Visitor = std::function<void(qint64 line, const TScheda &card, int copies)>;

    // The rows are read twice, first to check them all, then to write:
    // a file of any length never has to be held as cards in memory.
    // `progress` counts rows checked in a dry run and cards written
    // otherwise (while the rows are checked before an import it hears 0
    // done); returning false cancels, and nothing is written.
    static Result run(const QString &programFolder, const QString &csvPath, const QString &catalog,
                      const Options &options, const Progress &progress = {}, const Visitor &dryRunVisitor = {});
    // The same for a file already read (options.separator and encoding are
    // then what it was read with).
    static Result run(const QString &programFolder, const CsvReader::Result &table, const QString &catalog,
                      const Options &options, const Progress &progress = {}, const Visitor &dryRunVisitor = {});

    // The mapping guessed from a header: each column's field (a field named
    // by two columns goes to the first; a fallback name only when no other
    // column names its field), Quantity, or Ignored.
    static QList<int> guessMapping(const QStringList &header);

    // "sì", "si", "x", "1"... -> "Sì"; "no", "0", empty -> "No"; anything
    // else: empty (not understood).
    static QString forSaleText(const QString &cell);
};
