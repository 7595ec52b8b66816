/*
 * Copies a program folder into a new, timestamped folder under a destination and then checks the
 * copy. copy() canonicalises both paths and refuses a destination equal to the source or a backup
 * folder that already exists. It then walks the tree, leaving out the destination when it lies
 * inside the source, recreates the folders and streams each file through pump(), which writes and
 * SHA-256-hashes in one pass. Top-level .pkm catalogs are read under a CatalogLock, and any
 * failure deletes the partial backup folder. verify() rehashes the copies, and the sources of
 * files that are not catalogs, against the recorded hashes; run() verifies only after a Copied
 * outcome.
 */
#include "cli/folderbackup.h"

#include "cli/cataloglock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// One mebibyte (1,048,576 bytes) per read; each pump() call allocates one buffer of this size.
constexpr qint64 kChunk = 1 << 20;

// Only a file directly in the copied root (no '/' in its relative path) ending in .pkm in any
// letter case counts: "Base.PKM" is a catalog, "old/Base.pkm" is not.
bool isCatalog(const QString &relativePath)
{
    return !relativePath.contains(u'/') && relativePath.endsWith(QStringLiteral(".pkm"), Qt::CaseInsensitive);
}

// Reads `in` from its start to its end into `out` (if given), hashing what
// was read. False with `error` set on a failure.
bool pump(QFile &in, QFile *out, QByteArray *hash, qint64 *bytes, QString *error,
          const std::function<void(qint64)> &advance)
{
    QCryptographicHash sha(QCryptographicHash::Sha256);
    QByteArray chunk(kChunk, Qt::Uninitialized);
    // Rewinding makes the hash cover the whole file even when the handle comes from the lock and
    // may already have been read or positioned elsewhere.
    if (!in.seek(0)) {
        *error = in.errorString();
        return false;
    }
    *bytes = 0;
    // A zero-length read means end of file and a negative one an error; between them every chunk
    // is hashed, written, counted and reported to advance, so the hash and *bytes describe exactly
    // the bytes that were read.
    for (;;) {
        const qint64 n = in.read(chunk.data(), kChunk);
        if (n < 0) {
            *error = in.errorString();
            return false;
        }
        if (n == 0)
            break;
        sha.addData(QByteArrayView(chunk.constData(), n));
        // A short write is treated as a failure too, not only a returned -1.
        if (out && out->write(chunk.constData(), n) != n) {
            *error = out->errorString();
            return false;
        }
        *bytes += n;
        if (advance)
            advance(n);
    }
    *hash = sha.result();
    return true;
}

// Reads the file read-only without writing it anywhere; the byte count pump() needs is thrown
// away.
bool hashFile(const QString &path, QByteArray *hash, QString *error, const std::function<void(qint64)> &advance)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    qint64 bytes = 0;
    return pump(file, nullptr, hash, &bytes, error, advance);
}

// The outcome of one scan of a tree; bytes is the sum of regular file sizes at scan time and
// serves as the progress total of the copy.
struct Walk
{
    QStringList folders; // relative, parents first
    QStringList files;   // relative
    // Symbolic links and entries that are neither folders nor regular files, relative to the root.
    QStringList skipped;
    qint64 bytes = 0;
};

Walk walk(const QString &root, const QString &exclude)
{
    Walk w;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(root);
    QStringList excludedPrefixes;
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = base.relativeFilePath(path);
        // Anything at or below exclude is dropped; testing exclude + '/' keeps a sibling such as
        // "/x/Backup2" from matching an exclude of "/x/Backup".
        if (!exclude.isEmpty()
            && (info.absoluteFilePath() == exclude || info.absoluteFilePath().startsWith(exclude + u'/')))
            continue;
        // Checked before isDir()/isFile() because QFileInfo follows links, so a link to a folder
        // would otherwise be listed as a folder.
        if (info.isSymLink()) {
            w.skipped.append(relative);
            continue;
        }
        if (info.isDir()) {
            w.folders.append(relative);
        } else if (info.isFile()) {
            w.files.append(relative);
            w.bytes += info.size();
        } else {
            w.skipped.append(relative);
        }
    }
    // Sorting places a parent before its children, since "a" sorts before "a/b", and gives a
    // repeatable order for the copy and for the entries.
    w.folders.sort();
    w.files.sort();
    return w;
}

} // namespace

// Sum of the sizes recorded while copying, not of the sizes seen by the walk.
qint64 FolderBackup::Result::totalBytes() const
{
    qint64 total = 0;
    for (const Entry &e : entries)
        total += e.size;
    return total;
}

QString FolderBackup::folderName(const QDateTime &when)
{
    // The name changes once per second; two backups made in the same second to the same
    // destination collide and the second ends as AlreadyExists.
    return QStringLiteral("Velmira-") + when.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
}

FolderBackup::Result FolderBackup::copy(const QString &programFolder, const QString &destination, const QDateTime &when,
                                        const Progress &progress)
{
    Result result;
    // canonicalFilePath() is empty for a path that does not exist and otherwise resolves links and
    // "..", so the comparisons below compare real locations.
    const QString source = QFileInfo(programFolder).canonicalFilePath();
    if (source.isEmpty()) {
        result.outcome = Result::Outcome::CopyFailed;
        result.error = QStringLiteral("cartella del programma non trovata");
        return result;
    }
    if (!QDir().mkpath(destination)) {
        result.outcome = Result::Outcome::DestinationUnusable;
        result.error = QStringLiteral("impossibile creare la cartella %1").arg(destination);
        return result;
    }
    // Canonicalised only after mkpath(), because the canonical path of a folder that does not
    // exist yet is empty.
    const QString destCanonical = QFileInfo(destination).canonicalFilePath();
    if (destCanonical == source) {
        result.outcome = Result::Outcome::DestinationUnusable;
        result.error = QStringLiteral("la destinazione è la cartella del programma stessa");
        return result;
    }
    // Set before the AlreadyExists return so the caller can report which folder is in the way.
    result.backupFolder = destCanonical + u'/' + folderName(when);
    if (QFileInfo::exists(result.backupFolder)) {
        result.outcome = Result::Outcome::AlreadyExists;
        return result;
    }
    if (!QDir().mkdir(result.backupFolder)) {
        result.outcome = Result::Outcome::DestinationUnusable;
        result.error = QStringLiteral("impossibile creare la cartella %1").arg(result.backupFolder);
        return result;
    }
    // A destination inside the program folder is left out of the copy, or
    // the copy would hold itself (and every earlier backup).
    const Walk w = walk(source, destCanonical.startsWith(source + u'/') ? destCanonical : result.backupFolder);
    result.skipped = w.skipped;

    // Deletes the whole backup folder, including files already copied, and returns a copy of
    // result so that each failure point can simply return abandon(...).
    const auto abandon = [&result](const QString &path, const QString &why) {
        QDir(result.backupFolder).removeRecursively();
        result.outcome = Result::Outcome::CopyFailed;
        result.failedPath = path;
        result.error = why;
        return result;
    };

    // Creating every folder first keeps empty folders in the backup and guarantees each file's
    // parent exists before its NewOnly open.
    for (const QString &folder : w.folders) {
        if (!QDir().mkpath(result.backupFolder + u'/' + folder))
            return abandon(folder, QStringLiteral("impossibile creare la cartella"));
    }

    qint64 done = 0;
    // The total shown is never below done: if files grew after the walk, e.g. 1000 bytes walked
    // and 1200 read, the total follows done up to 1200.
    const auto advance = [&done, &w, &progress](qint64 n) {
        done += n;
        if (progress)
            progress(done, std::max(w.bytes, done));
    };

    for (const QString &relative : w.files) {
        Entry entry;
        entry.relativePath = relative;
        entry.catalog = isCatalog(relative);
        const QString from = source + u'/' + relative;
        QFile out(result.backupFolder + u'/' + relative);
        // NewOnly makes the open fail rather than overwrite an existing file in the new folder.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return abandon(relative, out.errorString());

        QString error;
        bool ok = false;
        CatalogLock lock(from);
        QFile plain(from);
        // A catalog whose lock is held is read through the lock's own handle; a catalog nobody can
        // write, or any other file, goes through a plain read-only open.
        if (entry.catalog && lock.acquire()) {
            ok = pump(lock.file(), &out, &entry.sha256, &entry.size, &error, advance);
        } else if (entry.catalog && QFileInfo(from).isWritable()) {
            // Writable but not lockable: the one case where a save could
            // tear the copy, so the backup stops.
            return abandon(relative, lock.errorString());
        } else if (plain.open(QIODevice::ReadOnly)) {
            // A catalog nobody may write (read-only medium) needs no lock.
            ok = pump(plain, &out, &entry.sha256, &entry.size, &error, advance);
        } else {
            // ok stays false here, so the abandon below carries the open error.
            error = plain.errorString();
        }
        // Flushing before close surfaces write errors from buffered data, which would otherwise go
        // unreported at close.
        if (ok && !out.flush())
            error = out.errorString(), ok = false;
        out.close();
        // Released only after the copy is flushed and closed, so the lock spans the whole read of
        // a catalog.
        lock.release();
        if (!ok)
            return abandon(relative, error);
        // The source's modification time is set on the copy after it is closed and written; the
        // results of this reopen and setFileTime() are not checked and never abandon the backup.
        const QDateTime modified = QFileInfo(from).lastModified();
        out.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
        out.setFileTime(modified, QFileDevice::FileModificationTime);
        out.close();
        result.entries.append(entry);
    }
    // Reached only when every listed file has been copied.
    result.outcome = Result::Outcome::Copied;
    return result;
}

void FolderBackup::verify(const QString &programFolder, Result *result, const Progress &progress)
{
    // Entries hold only relative paths, so the source root is resolved again here.
    const QString source = QFileInfo(programFolder).canonicalFilePath();
    // Doubled because a file may be read twice, copy and source; catalogs are read once, so with
    // one 100-byte catalog and one 50-byte other file the total is 300 and done ends at 200.
    const qint64 total = result->totalBytes() * 2;
    qint64 done = 0;
    const auto advance = [&done, total, &progress](qint64 n) {
        done += n;
        if (progress)
            progress(done, std::max(total, done));
    };
    // Cleared so that a repeated verify() on the same result does not pile up old differences.
    result->differences.clear();
    for (const Entry &entry : std::as_const(result->entries)) {
        QByteArray copyHash;
        QString error;
        // An unreadable or mismatching copy is recorded and the source check for that entry is
        // skipped.
        if (!hashFile(result->backupFolder + u'/' + entry.relativePath, &copyHash, &error, advance)) {
            result->differences.append(QStringLiteral("%1: copia illeggibile (%2)").arg(entry.relativePath, error));
            continue;
        }
        if (copyHash != entry.sha256) {
            result->differences.append(QStringLiteral("%1: la copia è diversa dall'originale").arg(entry.relativePath));
            continue;
        }
        if (entry.catalog)
            continue; // read under its lock: the hash is the catalog as copied
        QByteArray sourceHash;
        if (!hashFile(source + u'/' + entry.relativePath, &sourceHash, &error, advance))
            result->differences.append(QStringLiteral("%1: originale illeggibile (%2)").arg(entry.relativePath, error));
        else if (sourceHash != entry.sha256)
            result->differences.append(
                QStringLiteral("%1: l'originale è cambiato durante la copia").arg(entry.relativePath));
    }
    // Verified when no entry produced a difference, which includes a backup with no files.
    result->outcome = result->differences.isEmpty() ? Result::Outcome::Verified : Result::Outcome::VerifyFailed;
}

FolderBackup::Result FolderBackup::run(const QString &programFolder, const QString &destination, const QDateTime &when,
                                       const Progress &progress)
{
    // Failure outcomes of copy() are returned as they are, without verification.
    Result result = copy(programFolder, destination, when, progress);
    if (result.outcome == Result::Outcome::Copied)
        verify(programFolder, &result, progress);
    return result;
}
