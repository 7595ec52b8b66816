#pragma once

#include "base/progress.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Copies the whole program folder (less its safety copies) into
// DEST/Velmira-<yyyy-mm-dd-hhmmss>/ and checks the copy. Each catalog is read under its shared lock, the one that
// keeps a workstation from writing a record meanwhile, so the copy never
// holds half a record. Every file is hashed while it is read; verify() then
// reads every copy back and compares.
class FolderBackup final
{
public:
    struct Entry
    {
        QString relativePath; // with "/" separators
        qint64 size = 0;
        QByteArray sha256; // of the source bytes as they were copied
        bool catalog = false;
    };

    // A file whose copy does not match what was read from the source.
    struct Difference
    {
        enum class Kind {
            CopyUnreadable,   // the copy could not be read back: systemError
            CopyDiffers,      // the copy's bytes are not the source's
            SourceUnreadable, // the source could not be read again: systemError
            SourceChanged,    // the source changed while it was copied
        };
        QString relativePath;
        Kind kind = Kind::CopyDiffers;
        QString systemError;
    };

    struct Result
    {
        enum class Outcome {
            Copied,
            DestinationUnusable, // see problem
            AlreadyExists,       // a backup of that very second is there already
            CopyFailed,          // the incomplete copy has been removed; see problem
            Cancelled,           // the progress function said stop; the incomplete copy has been removed
            Verified,
            VerifyFailed,
        };
        enum class Problem {
            None,
            ProgramFolderMissing,
            FolderNotCreated,           // problemPath could not be made
            DestinationIsProgramFolder, // the copy would hold itself
            FileNotCopied,              // failedPath: systemError says why
            CatalogLocked,              // failedPath: a workstation held its lock for the whole wait
        };
        Outcome outcome = Outcome::CopyFailed;
        Problem problem = Problem::None;
        QString backupFolder;
        QList<Entry> entries;
        QStringList skipped; // symbolic links, not followed
        QList<Difference> differences;
        QString problemPath; // an absolute folder for FolderNotCreated
        QString failedPath;  // relative to the program folder
        QString systemError;
        qint64 totalBytes() const;
    };

    static QString folderName(const QDateTime &when);

    // Copies; outcome Copied or a failure. `progress` counts bytes.
    // `lockWaitMs` bounds the wait for a catalog's lock (negative: as long
    // as it takes).
    static Result copy(const QString &programFolder, const QString &destination, const QDateTime &when,
                       const Progress &progress = {}, int lockWaitMs = -1);
    // Reads every copy back and compares it with the hash taken from its
    // source; for files other than catalogs the source is hashed again too,
    // so one changed during the copy is caught. Outcome Verified or
    // VerifyFailed (or Cancelled, when `progress` says stop).
    static void verify(const QString &programFolder, Result *result, const Progress &progress = {});

    static Result run(const QString &programFolder, const QString &destination, const QDateTime &when,
                      const Progress &progress = {}, int lockWaitMs = -1);
};
