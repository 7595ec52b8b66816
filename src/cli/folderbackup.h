#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Copies the whole program folder into DEST/Velmira-<yyyy-mm-dd-hhmmss>/ and
// checks the copy. Each catalog is read under the lock the application
// takes to write a record, so a workstation saving a card at that moment
// waits and the copy never holds half a record. Every file is hashed while
// it is read; verify() then reads every copy back and compares.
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

    struct Result
    {
        enum class Outcome {
            Copied,
            DestinationUnusable, // cannot be made, or lies inside what is copied
            AlreadyExists,       // a backup of that very second is there already
            CopyFailed,          // the incomplete copy has been removed
            Verified,
            VerifyFailed,
        };
        Outcome outcome = Outcome::CopyFailed;
        QString backupFolder;
        QList<Entry> entries;
        QStringList skipped;     // symbolic links, not followed
        QStringList differences; // after verify(): relative paths with a reason
        QString failedPath;
        QString error;
        qint64 totalBytes() const;
    };

    using Progress = std::function<void(qint64 doneBytes, qint64 totalBytes)>;

    static QString folderName(const QDateTime &when);

    // Copies; outcome Copied or a failure.
    static Result copy(const QString &programFolder, const QString &destination, const QDateTime &when,
                       const Progress &progress = {});
    // Reads every copy back and compares it with the hash taken from its
    // source; for files other than catalogs the source is hashed again too,
    // so one changed during the copy is caught. Outcome Verified or
    // VerifyFailed.
    static void verify(const QString &programFolder, Result *result, const Progress &progress = {});

    static Result run(const QString &programFolder, const QString &destination, const QDateTime &when,
                      const Progress &progress = {});
};
