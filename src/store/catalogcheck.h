#pragma once

#include "base/progress.h"
#include "store/catalogfile.h"

#include <QList>
#include <QString>

// Looks a catalog over without changing anything (the file is only read,
// under the shared lock, and a missing one is not created): a trailing
// fragment shorter than a record, length bytes above a field's capacity,
// bytes Windows-1252 leaves unassigned, missing photo files of its cards,
// photo files left for positions beyond its last card, and attached files
// named but missing.
class CatalogCheck final
{
public:
    struct Problem
    {
        enum class Kind {
            Unreadable,         // the catalog file could not be read: failure, systemError
            TrailingFragment,   // detail: bytes after the last record
            LengthOverCapacity, // field, detail: the length byte
            UnassignedByte,     // field, detail: the byte
            MissingPhoto,       // front, fileName
            OrphanPhoto,        // position beyond the last card, fileName
            MissingAttachment,  // field, fileName
        };
        Kind kind = Kind::Unreadable;
        qint64 position = 0; // the card concerned, 0 for the file as a whole
        int field = -1;      // TScheda::Field
        qint64 detail = 0;
        bool front = true;
        QString fileName;
        CatalogFile::Failure failure = CatalogFile::Failure::None;
        QString systemError;
    };

    struct Report
    {
        QString catalogFileName;
        qint64 cards = 0;
        QList<Problem> problems;
        bool cancelled = false; // the progress function said stop part-way
        bool clean() const { return problems.isEmpty() && !cancelled; }
    };

    // `progress` counts the cards looked at.
    static Report run(const QString &programFolder, const QString &catalogFileName, const Progress &progress = {});

    // True for the five bytes Windows-1252 leaves without a character.
    static bool isUnassigned(unsigned char byte);
};
