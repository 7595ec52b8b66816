#pragma once

#include "base/progress.h"
#include "output/tablesink.h"
#include "store/catalogfile.h"

#include <QString>

#include <functional>

// Writes a whole catalog to a file in one of four table formats: every card
// in position order with its position, its 28 fields under their Italian
// labels and the names of its photo files. The file appears complete or not
// at all: it is written under a temporary name and renamed at the end.
class CatalogExport final
{
public:
    enum class Format { Csv, Xlsx, Ods, Json };

    // "csv", "xlsx", "ods", "json" (any case); false for anything else.
    static bool parseFormat(const QString &text, Format *format);
    static QString extension(Format format);

    struct Options
    {
        Format format = Format::Csv;
        char separator = ';'; // CSV only
    };

    struct Result
    {
        enum class Outcome {
            Exported,
            CatalogUnreadable, // catalogFailure, failedPosition (0: the file as a whole)
            WriteFailed,       // sinkFailure (None: the final rename), systemError
            Cancelled,         // the progress function said stop; no file written
        };
        Outcome outcome = Outcome::WriteFailed;
        qint64 cards = 0;
        CatalogFile::Failure catalogFailure = CatalogFile::Failure::None;
        qint64 failedPosition = 0;
        TableSink::Failure sinkFailure = TableSink::Failure::None;
        qint64 maxCards = -1; // the format's limit, for TooManyCards
        QString systemError;  // the system's words for a failure
    };

    // The next card to write, or false after the last.
    using CardSource = std::function<bool(TableSink::Card *card)>;

    // Writes the cards `next` gives to `target`; `total` is how many there
    // will be. A source that gives fewer has failed: the file is not
    // written and the outcome is CatalogUnreadable (the caller knows why).
    static Result write(const QString &target, const QString &catalogName, const Options &options,
                        const CardSource &next, qint64 total, const Progress &progress = {});

    // Retouched texts of the card at a position, by TScheda::Field (the
    // export grid's); null for a card written as it is.
    using Edits = std::function<const QHash<int, QString> *(qint64 position)>;

    // Reads the catalog (read-only, under its shared lock) and writes every
    // card with the names of the photo files that exist, each with its
    // edits when given. `progress` counts the cards written.
    static Result run(const QString &programFolder, const QString &catalogFileName, const QString &target,
                      const Options &options, const Progress &progress = {}, const Edits &edits = {});
};
