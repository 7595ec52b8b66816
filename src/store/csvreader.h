#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Splits CSV text into rows of cells: one separator character, cells in
// double quotes may hold separators, line breaks and doubled quotes; rows
// end with CR LF, LF or CR. Unless told otherwise the text is taken as
// UTF-8 (a byte-order mark is skipped), and a file that is not valid UTF-8
// as Windows-1252, which is what spreadsheets save as plain "CSV" on
// Windows.
class CsvReader final
{
public:
    // How the bytes are read as text. Detect: UTF-8 when they are valid
    // UTF-8, Windows-1252 otherwise. Utf8 and Utf8Bom skip a byte-order mark
    // when there is one and read what is not UTF-8 as U+FFFD.
    enum class Encoding { Detect, Utf8, Utf8Bom, Windows1252 };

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
        bool windows1252 = false; // the bytes were read as Windows-1252
        Encoding encoding = Encoding::Utf8; // how they were read (never Detect)
        QList<Row> rows;
        Error error = Error::None;
        qint64 errorLine = 0; // where the error lies, 1-based
    };

    static Result parse(const QByteArray &bytes, QChar separator, Encoding encoding = Encoding::Detect);

    // What Detect makes of the bytes: Utf8Bom, Utf8 or Windows1252.
    static Encoding detectEncoding(const QByteArray &bytes);
    // The separator of the first row: the most frequent of ';', ',', tab
    // and '|' outside quotes; ';' when there is none.
    static QChar detectSeparator(const QByteArray &bytes);
};
