#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Splits CSV text into rows of cells: one separator character, cells in
// double quotes may hold separators, line breaks and doubled quotes; rows
// end with CR LF, LF or CR. The text is UTF-8 (a byte-order mark is
// skipped); a file that is not valid UTF-8 is read as Windows-1252, which is
// what spreadsheets save as plain "CSV" on Windows.
class CsvReader final
{
public:
    struct Row
    {
        qint64 line = 0; // line of the file where the row starts, 1-based
        QStringList cells;
    };

    // What makes a file unreadable as CSV.
    enum class Error {
        None,
        UnclosedQuote,  // a quoted cell never closed
        TextAfterQuote, // something other than a separator or a line end after a closing quote
    };

    struct Result
    {
        bool ok = false;
        bool windows1252 = false; // the bytes were not UTF-8
        QList<Row> rows;
        Error error = Error::None;
        qint64 errorLine = 0; // where the error lies, 1-based
    };

    static Result parse(const QByteArray &bytes, QChar separator);
};
