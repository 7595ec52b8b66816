#pragma once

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
        enum class Outcome { Exported, CatalogUnreadable, WriteFailed };
        Outcome outcome = Outcome::WriteFailed;
        qint64 cards = 0;
        QString error; // the system's words for a failure
    };

    // `progress` (may be empty) is called with the number of cards written.
    static Result run(const QString &programFolder, const QString &catalogFileName, const QString &target,
                      const Options &options, const std::function<void(qint64 done, qint64 total)> &progress = {});
};
