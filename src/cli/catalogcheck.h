#pragma once

#include <QList>
#include <QString>

#include <functional>

// Looks a catalog over without changing anything (the file is only read,
// and a missing one is not created): a trailing fragment shorter than a
// record, length bytes above a field's capacity, bytes Windows-1252 leaves
// unassigned, missing photo files of its cards, photo files left for
// positions beyond its last card, and attached files named but missing.
class CatalogCheck final
{
public:
    struct Problem
    {
        enum class Kind {
            Unreadable,         // the catalog file could not be read
            TrailingFragment,   // detail: bytes after the last record
            LengthOverCapacity, // field, detail: the length byte
            UnassignedByte,     // field, detail: the byte
            MissingPhoto,       // side: 'A' front, 'B' back
            OrphanPhoto,        // position beyond the last card, fileName
            MissingAttachment,  // field, fileName
        };
        Kind kind;
        qint64 position = 0; // the card concerned, 0 for the file as a whole
        int field = -1;      // TScheda::Field
        qint64 detail = 0;
        QChar side;
        QString fileName;
        QString error;
    };

    struct Report
    {
        QString catalogFileName;
        qint64 cards = 0;
        QList<Problem> problems;
        bool clean() const { return problems.isEmpty(); }
    };

    static Report run(const QString &programFolder, const QString &catalogFileName,
                      const std::function<void(qint64 done, qint64 total)> &progress = {});

    // One line of Italian text for a problem.
    static QString describe(const Problem &problem);

    // True for the five bytes Windows-1252 leaves without a character.
    static bool isUnassigned(unsigned char byte);
};
