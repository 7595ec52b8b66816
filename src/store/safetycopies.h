#pragma once

#include "base/progress.h"
#include "store/filehash.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The automatic safety copies of the catalogs, kept beside them in
// Copie_di_sicurezza/<yyyy-mm-dd-hhmmss>/ of the program folder. Each copy is
// complete on its own: every catalog with its photos and the attachments its
// cards name, laid out as in the program folder. Files unchanged since the
// previous copy are hard links to it where the file system allows (one more
// name for the same bytes), copies where it does not (FAT sticks).
//
// A copy is made only when a catalog changed since the last one, as its size
// and modification time (to the nanosecond) say; nothing is read to find
// out. A catalog saved with the very same bytes is copied all the same, and
// when the whole copy then proves to hold what the last one holds it is
// dropped, so such saves never push an older copy out. Catalogs are read
// under their shared lock, so a workstation saving a card never tears a
// copy, and each file is hashed (XXH3-128) as it is copied, in the one read
// it takes. Every file copied is read back and its hash compared; only then
// is the copy's index (copia.json) written, which is what makes it count,
// and only then are the oldest copies beyond the number kept removed. A
// copy that fails part-way is removed and nothing older is touched.
class SafetyCopies final
{
public:
    static QString folderName() { return QStringLiteral("Copie_di_sicurezza"); }
    static QString settingsFileName() { return QStringLiteral("impostazioni.ini"); }
    static QString indexFileName() { return QStringLiteral("copia.json"); }
    static constexpr int DefaultKeep = 10;

    struct CatalogCopy
    {
        QString fileName; // "Base.pkm"
        qint64 cards = 0;
        QStringList files; // relative paths: the catalog, its photos, its attachments
    };

    struct FileRecord
    {
        qint64 size = 0;
        qint64 modified = 0; // ns since the epoch, of the source when copied
        QByteArray hash;     // hex, of the copy's hash kind
        friend bool operator==(const FileRecord &, const FileRecord &) = default;
    };

    struct Copy
    {
        QString name; // "2026-03-14-090507"
        QDateTime when;
        QString path;
        FileHash::Kind hashKind = FileHash::Kind::Xxh3_128; // older copies: BLAKE2b
        QList<CatalogCopy> catalogs;
        QHash<QString, FileRecord> files;
        const CatalogCopy *catalog(const QString &fileName) const;
    };

    struct Result
    {
        enum class Outcome {
            NothingChanged, // no catalog changed since the last copy
            Made,
            Failed,    // failedPath, systemError; the new copy was removed
            Cancelled, // the new copy was removed
        };
        // What stopped a copy that Failed, at failedPath.
        enum class Problem {
            None,
            FolderNotCreated, // a folder of the copy could not be made
            CatalogLocked,    // another program kept the catalog locked
            CopyDiffers,      // read back, the copy is not what was read
            System,           // the system refused: systemError
        };
        Outcome outcome = Outcome::Failed;
        Problem problem = Problem::None;
        QString copyName;
        QString failedPath; // relative to the program folder
        QString systemError;
        int linked = 0;  // files that are hard links to the previous copy
        int copied = 0;  // files copied and read back
        int removed = 0; // old copies removed to keep the number
    };

    struct Options
    {
        bool force = false;   // a copy even when nothing changed
        int lockWaitMs = 3000; // how long a catalog's lock is waited for
        QString spare;        // a copy the rotation leaves alone (the one a restore reads)
    };

    explicit SafetyCopies(const QString &programFolder);

    QString root() const { return m_root; }
    // When the copy of that folder name was made.
    static QDateTime timeOf(const QString &copyName);
    // How many copies are kept: impostazioni.ini, [copie] numero (1..1000),
    // written with the default when it is missing.
    int keep() const;

    // The complete copies, newest first.
    QList<Copy> list() const;

    // Copies are made and put back one at a time in a process: the daily
    // copy and a restore never see each other's copy half made.
    Result make(const QDateTime &when, const Options &options, const Progress &progress = {}) const;

    struct Restored
    {
        enum class Outcome {
            Restored,
            NoSuchCopy,    // the copy or the catalog in it is gone
            KeepFailed,    // the current version could not be kept first (keep): nothing replaced
            CopyDamaged,   // a file of the copy is not what its index says: failedPath; nothing replaced
            CatalogBusy,   // another program kept the catalog locked: nothing replaced
            Cancelled,     // stopped before anything was replaced
            ReplaceFailed, // failedPath, systemError: part may be replaced; the kept copy has the rest
        };
        Outcome outcome = Outcome::NoSuchCopy;
        Result keep; // the copy of the version replaced
        qint64 cards = 0;
        QString failedPath;
        QString systemError;
    };
    // Puts back one catalog with its photos and attachments from a copy,
    // after checking the copy's files against its index and keeping the
    // present state as a new copy. `progress` counts thousandths of the
    // whole (checking, keeping, replacing: a third each); a stop is heeded
    // until the first file is replaced, never part-way through replacing.
    Restored restore(const QString &copyName, const QString &catalogFileName, const QDateTime &when,
                     const Progress &progress = {}) const;
    static constexpr qint64 RestoreSteps = 3000;

    // How a file is hard-linked: replaceable so tests can make the file
    // system refuse, as a FAT stick does. Returns the previous function;
    // nullptr puts the real one back.
    using LinkFunction = bool (*)(const QString &existing, const QString &newName);
    static LinkFunction setLinkFunction(LinkFunction link);

private:
    Result makeLocked(const QDateTime &when, const Options &options, const Progress &progress) const;

    QString m_folder; // the program folder, with a trailing separator
    QString m_root;
};
