/*
 * Makes a backup of the program folder and then checks it. copy() resolves the real source path,
 * creates the destination and a new folder named after the second, and walks the source once. It
 * recreates the sorted folders and files that the walk returns in that order, pumping each file
 * through a SHA-256 hash into its copy and reading catalogs under their shared lock. After the
 * backup folder exists, any failure removes the whole folder. verify() hashes each copy again, and
 * each source that is not a catalog, and compares them with the hashes taken while copying; run()
 * chains the two and verifies only a Copied result.
 */
#include "store/folderbackup.h"

#include "store/filelock.h"
#include "store/hashedcopy.h"
#include "store/safetycopies.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

using HashedCopy::Pumped;
// The hash the backup publishes (and velmira-cli prints).
constexpr auto kHash = FileHash::Kind::Sha256;

// A catalog is a .pkm file, in any letter case, that lies directly in the program folder:
// "cards.PKM" counts, "sub/cards.pkm" does not.
bool isCatalog(const QString &relativePath)
{
    return !relativePath.contains(u'/') && relativePath.endsWith(QStringLiteral(".pkm"), Qt::CaseInsensitive);
}

// What one pass over the program folder found; bytes is the sum of the regular files' sizes at
// walk time and serves as the progress total.
struct Walk
{
    QStringList folders; // relative, parents first
    QStringList files;   // relative
    QStringList skipped;
    qint64 bytes = 0;
};

// Lists every entry under root, hidden and system entries included, except the excluded subtree
// and the safety-copies folder.
Walk walk(const QString &root, const QString &exclude)
{
    Walk w;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = base.relativeFilePath(path);
        // Matches the excluded path itself or anything under it; the added slash keeps a sibling
        // such as "Backup2" from matching an exclude of "Backup".
        if (!exclude.isEmpty()
            && (info.absoluteFilePath() == exclude || info.absoluteFilePath().startsWith(exclude + u'/')))
            continue;
        // A link is reported in skipped and never copied; it is tested before isDir() so that a
        // link to a folder is not taken for a folder.
        if (info.isSymLink()) {
            w.skipped.append(relative);
            continue;
        }
        // The safety copies are the folder's own history, hard links and
        // all: a backup holds the catalogs as they are.
        if (relative == SafetyCopies::folderName() || relative.startsWith(SafetyCopies::folderName() + u'/'))
            continue;
        if (info.isDir()) {
            w.folders.append(relative);
        } else if (info.isFile()) {
            w.files.append(relative);
            w.bytes += info.size();
        } else {
            // Anything that is neither a folder nor a regular file, such as a device or socket, is
            // reported as skipped.
            w.skipped.append(relative);
        }
    }
    // Sorting puts a parent before its children, since "a" sorts before "a/b", and keeps the copy
    // order the same on every run.
    w.folders.sort();
    w.files.sort();
    return w;
}

} // namespace

// Counts the bytes actually pumped into the entries, which can differ from the walk's estimate if
// files changed size in between.
qint64 FolderBackup::Result::totalBytes() const
{
    qint64 total = 0;
    for (const Entry &e : entries)
        total += e.size;
    return total;
}

// The name keeps whole seconds only, so two backups started within the same second get the same
// folder, which copy() reports as AlreadyExists.
QString FolderBackup::folderName(const QDateTime &when)
{
    return QStringLiteral("Velmira-") + when.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
}

FolderBackup::Result FolderBackup::copy(const QString &programFolder, const QString &destination, const QDateTime &when,
                                        const Progress &progress, int lockWaitMs)
{
    using Outcome = Result::Outcome;
    using Problem = Result::Problem;
    Result result;
    // Records the outcome and returns a copy of result; it is used only before the backup folder
    // is made, so there is nothing to remove.
    const auto refuse = [&result](Outcome outcome, Problem problem, const QString &path = {}) {
        result.outcome = outcome;
        result.problem = problem;
        result.problemPath = path;
        return result;
    };
    // canonicalFilePath() is empty when the folder does not exist, and it resolves links so the
    // comparisons below work on real paths.
    const QString source = QFileInfo(programFolder).canonicalFilePath();
    if (source.isEmpty())
        return refuse(Outcome::CopyFailed, Problem::ProgramFolderMissing);
    if (!QDir().mkpath(destination))
        return refuse(Outcome::DestinationUnusable, Problem::FolderNotCreated, destination);
    // The path is resolved only after mkpath() succeeded, so it exists and compares with source on
    // equal terms.
    const QString destCanonical = QFileInfo(destination).canonicalFilePath();
    if (destCanonical == source)
        return refuse(Outcome::DestinationUnusable, Problem::DestinationIsProgramFolder);
    result.backupFolder = destCanonical + u'/' + folderName(when);
    // Nothing is created or removed in this case, and problem stays None.
    if (QFileInfo::exists(result.backupFolder)) {
        result.outcome = Outcome::AlreadyExists;
        return result;
    }
    if (!QDir().mkdir(result.backupFolder))
        return refuse(Outcome::DestinationUnusable, Problem::FolderNotCreated, result.backupFolder);
    // A destination inside the program folder is left out of the copy, or
    // the copy would hold itself (and every earlier backup).
    const Walk w = walk(source, destCanonical.startsWith(source + u'/') ? destCanonical : result.backupFolder);
    result.skipped = w.skipped;

    // Deletes the partial backup folder with everything written so far, then records the failure;
    // every failure exit after the folder was made goes through here.
    const auto abandon = [&result](Outcome outcome, Problem problem, const QString &path, const QString &why) {
        QDir(result.backupFolder).removeRecursively();
        result.outcome = outcome;
        result.problem = problem;
        result.failedPath = path;
        result.systemError = why;
        return result;
    };

    // Folders come first, so each file below finds its parent already there; empty folders are
    // reproduced too.
    for (const QString &folder : w.folders) {
        if (!QDir().mkpath(result.backupFolder + u'/' + folder)) {
            Result failed = abandon(Outcome::CopyFailed, Problem::FolderNotCreated, folder, {});
            // failedPath carries the relative folder, and problemPath gets the absolute one, as
            // FolderNotCreated uses it.
            failed.problemPath = result.backupFolder + u'/' + folder;
            return failed;
        }
    }

    qint64 done = 0;
    // Reports the bytes copied against the walk's total, raised to done when files grew after the
    // walk: 100 walked and 120 copied reports 120 of 120. A false return from progress stops the
    // pump.
    const auto advance = [&done, &w, &progress](qint64 n) {
        done += n;
        return !progress || progress(done, std::max(w.bytes, done));
    };

    for (const QString &relative : w.files) {
        Entry entry;
        entry.relativePath = relative;
        entry.catalog = isCatalog(relative);
        const QString from = source + u'/' + relative;
        QFile out(result.backupFolder + u'/' + relative);
        // NewOnly refuses to overwrite, so a file already present in the new folder is a failure
        // and is not replaced.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return abandon(Outcome::CopyFailed, Problem::FileNotCopied, relative, out.errorString());
        QFile in(from);
        if (!in.open(QIODevice::ReadOnly))
            return abandon(Outcome::CopyFailed, Problem::FileNotCopied, relative, in.errorString());

        bool locked = false;
        if (entry.catalog) {
            // Read under the shared lock: a workstation saving a card waits
            // until the copy is made, and the copy never holds half a record.
            QString why;
            switch (FileLock::lockShared(in, lockWaitMs, &why)) {
            case FileLock::Result::Locked:
                locked = true;
                break;
            case FileLock::Result::Busy:
                // Busy means the lock was not granted within lockWaitMs; the whole backup stops
                // rather than leave the catalog out.
                return abandon(Outcome::CopyFailed, Problem::CatalogLocked, relative, {});
            case FileLock::Result::Failed:
                // Writable but not lockable: the one case where a save
                // could tear the copy, so the backup stops. A catalog
                // nobody may write (a read-only medium) needs no lock.
                if (QFileInfo(from).isWritable())
                    return abandon(Outcome::CopyFailed, Problem::FileNotCopied, relative, why);
                break;
            }
        }
        const HashedCopy::Result copied = HashedCopy::pump(in, &out, kHash, advance);
        // The lock is released only after the last byte is read, and before the handle is closed.
        if (locked)
            FileLock::unlock(in);
        in.close();
        out.close();
        switch (copied.pumped) {
        case Pumped::Done:
            break;
        case Pumped::Stopped:
            // A stop from progress removes the partial copy too; problem stays None since nothing
            // failed.
            return abandon(Outcome::Cancelled, Problem::None, relative, {});
        case Pumped::Failed:
        case Pumped::CopyDiffers: // read back later, in verify()
            return abandon(Outcome::CopyFailed, Problem::FileNotCopied, relative, copied.systemError);
        }
        entry.sha256 = copied.hash;
        entry.size = copied.bytes;
        // Writing stamped the copy with the current time, so the source's modification time is put
        // back on it through a fresh read-write open of the closed file.
        const QDateTime modified = QFileInfo(from).lastModified();
        out.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
        out.setFileTime(modified, QFileDevice::FileModificationTime);
        out.close();
        result.entries.append(entry);
    }
    result.outcome = Outcome::Copied;
    return result;
}

void FolderBackup::verify(const QString &programFolder, Result *result, const Progress &progress)
{
    using Kind = Difference::Kind;
    const QString source = QFileInfo(programFolder).canonicalFilePath();
    // Each file counts twice, once for the copy and once for its source; catalogs are read only
    // once, so done may end below total.
    const qint64 total = result->totalBytes() * 2;
    qint64 done = 0;
    const auto advance = [&done, total, &progress](qint64 n) {
        done += n;
        return !progress || progress(done, std::max(total, done));
    };
    // Cleared first, so verifying the same result again does not pile up earlier differences.
    result->differences.clear();
    const auto differs = [result](const Entry &entry, Kind kind, const QString &why = {}) {
        result->differences.append({entry.relativePath, kind, why});
    };
    for (const Entry &entry : std::as_const(result->entries)) {
        // The copy is hashed from disk, which is what tells a faulty write from a good one.
        const HashedCopy::Result copy = HashedCopy::hashOf(result->backupFolder + u'/' + entry.relativePath, kHash, advance);
        switch (copy.pumped) {
        case Pumped::Done:
            break;
        case Pumped::Failed:
        case Pumped::CopyDiffers: // hashing alone compares nothing
            differs(entry, Kind::CopyUnreadable, copy.systemError);
            // An unreadable copy is not compared with its source; the loop moves on to the next
            // entry.
            continue;
        case Pumped::Stopped:
            // Unlike copy(), a cancelled verify leaves the backup folder in place, along with the
            // differences found so far.
            result->outcome = Result::Outcome::Cancelled;
            return;
        }
        if (copy.hash != entry.sha256) {
            differs(entry, Kind::CopyDiffers);
            continue;
        }
        // A workstation may have saved since, which says nothing about the copy.
        if (entry.catalog)
            continue; // read under its lock: the hash is the catalog as copied
        const HashedCopy::Result again = HashedCopy::hashOf(source + u'/' + entry.relativePath, kHash, advance);
        switch (again.pumped) {
        case Pumped::Done:
            if (again.hash != entry.sha256)
                differs(entry, Kind::SourceChanged);
            break;
        case Pumped::Failed:
        case Pumped::CopyDiffers:
            differs(entry, Kind::SourceUnreadable, again.systemError);
            break;
        case Pumped::Stopped:
            result->outcome = Result::Outcome::Cancelled;
            return;
        }
    }
    result->outcome = result->differences.isEmpty() ? Result::Outcome::Verified : Result::Outcome::VerifyFailed;
}

FolderBackup::Result FolderBackup::run(const QString &programFolder, const QString &destination, const QDateTime &when,
                                       const Progress &progress, int lockWaitMs)
{
    Result result = copy(programFolder, destination, when, progress, lockWaitMs);
    // Verification runs only on a complete copy; every other outcome is returned as copy() left
    // it.
    if (result.outcome == Result::Outcome::Copied)
        verify(programFolder, &result, progress);
    return result;
}
