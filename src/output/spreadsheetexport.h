#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class ExportTable;

// Writes the export grid as the file spreadsheet programs open directly: an
// HTML table with the worksheet settings in a conditional comment,
// Windows-1252, without a single line break.
//
// The new file is written beside the old one and takes its place only once
// it is complete, so a failed export leaves the previous file as it was.
class SpreadsheetExport final
{
public:
    enum class Outcome { Written, Failed };

    // Rows 0..rowCount-1 of the table, columns 1 to 22 (the position is not
    // exported).
    static Outcome write(const QString &path, const ExportTable &table, QString *error = nullptr);

    // One cell's text as it goes into the file: &, < and > as entities, so a
    // note holding "<" cannot break the sheet; the spreadsheet shows the same
    // text. A character without a Windows-1252 byte (typed into the grid) is
    // written as a numeric character reference and shown as typed.
    static void appendText(QByteArray &out, QByteArrayView windows1252);
    static void appendText(QByteArray &out, const QString &text);

    // Everything before the first data row, and everything after the last.
    static QByteArray head();
    static QByteArray tail();
};
