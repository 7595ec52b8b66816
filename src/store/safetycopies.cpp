#include "store/safetycopies.h"

#include "base/atomicfile.h"
#include "store/catalogfile.h"
#include "store/catalogfolder.h"
#include "store/filelock.h"
#include "store/programfolder.h"
#include "store/tscheda.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSet>
#include <QSettings>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr qint64 kChunk = 1 << 20;
// A fast hash of good standing: the copies guard against failing disks,
// and a copy made at close must not keep the collector waiting.
constexpr auto kHash = QCryptographicHash::Blake2b_256;
const QString kNameFormat = QStringLiteral("yyyy-MM-dd-HHmmss");
const QString kStateFile = QStringLiteral("stato.json");

bool hardLink(const QString &existing, const QString &newName)
{
#ifdef Q_OS_WIN
    return CreateHardLinkW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(newName).utf16()),
                           reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(existing).utf16()), nullptr);
#else
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(newName).constData()) == 0;
#endif
}

SafetyCopies::LinkFunction g_link = hardLink;

// One copy made or put back at a time: a second one would take the first's
// unfinished folder for a leftover and remove it.
QMutex g_busy;

qint64 modifiedMs(const QFileInfo &info)
{
    return info.lastModified().toMSecsSinceEpoch();
}

enum class Pumped { Done, Failed, Stopped };

// Reads `in` from the start into `out` (when given), hashing; `advance`
// hears each chunk and may stop.
Pumped pump(QFile &in, QFile *out, QByteArray *hash, QString *error, const std::function<bool(qint64)> &advance)
{
    QCryptographicHash sum(kHash);
    QByteArray chunk(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(chunk.data(), kChunk);
        if (n < 0) {
            *error = in.errorString();
            return Pumped::Failed;
        }
        if (n == 0)
            break;
        sum.addData(QByteArrayView(chunk.constData(), n));
        if (out && out->write(chunk.constData(), n) != n) {
            *error = out->errorString();
            return Pumped::Failed;
        }
        if (advance && !advance(n))
            return Pumped::Stopped;
    }
    *hash = sum.result().toHex();
    return Pumped::Done;
}

bool hashFile(const QString &path, QByteArray *hash, QString *error, bool catalog, int lockWaitMs)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    const bool locked = catalog && FileLock::lockShared(file, lockWaitMs, error) == FileLock::Result::Locked;
    if (catalog && !locked && QFileInfo(path).isWritable())
        return false;
    const bool ok = pump(file, nullptr, hash, error, {}) == Pumped::Done;
    if (locked)
        FileLock::unlock(file);
    return ok;
}

QJsonObject toJson(const SafetyCopies::Copy &copy)
{
    QJsonArray catalogs;
    for (const SafetyCopies::CatalogCopy &c : copy.catalogs) {
        catalogs.append(QJsonObject{{QStringLiteral("archivio"), c.fileName},
                                    {QStringLiteral("schede"), c.cards},
                                    {QStringLiteral("file"), QJsonArray::fromStringList(c.files)}});
    }
    QJsonObject files;
    for (auto it = copy.files.constBegin(); it != copy.files.constEnd(); ++it) {
        files.insert(it.key(), QJsonObject{{QStringLiteral("byte"), it->size},
                                           {QStringLiteral("modificato"), it->modified},
                                           {QStringLiteral("hash"), QString::fromLatin1(it->hash)}});
    }
    return {{QStringLiteral("versione"), 1},
            {QStringLiteral("archivi"), catalogs},
            {QStringLiteral("file"), files}};
}

QHash<QString, SafetyCopies::FileRecord> filesFromJson(const QJsonObject &files)
{
    QHash<QString, SafetyCopies::FileRecord> out;
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        const QJsonObject o = it->toObject();
        out.insert(it.key(), {o.value(QStringLiteral("byte")).toInteger(),
                              o.value(QStringLiteral("modificato")).toInteger(),
                              o.value(QStringLiteral("hash")).toString().toLatin1()});
    }
    return out;
}

bool readCopy(const QString &path, SafetyCopies::Copy *copy)
{
    QFile index(path + u'/' + SafetyCopies::indexFileName());
    if (!index.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject root = QJsonDocument::fromJson(index.readAll()).object();
    if (root.value(QStringLiteral("versione")).toInt() != 1)
        return false;
    copy->path = path;
    copy->name = QFileInfo(path).fileName();
    copy->when = SafetyCopies::timeOf(copy->name);
    for (const QJsonValue &v : root.value(QStringLiteral("archivi")).toArray()) {
        const QJsonObject o = v.toObject();
        SafetyCopies::CatalogCopy c;
        c.fileName = o.value(QStringLiteral("archivio")).toString();
        c.cards = o.value(QStringLiteral("schede")).toInteger();
        for (const QJsonValue &f : o.value(QStringLiteral("file")).toArray())
            c.files.append(f.toString());
        copy->catalogs.append(c);
    }
    copy->files = filesFromJson(root.value(QStringLiteral("file")).toObject());
    return true;
}

// A file name that may be joined to a folder: no way out of it.
bool plainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u"." && name != u"..";
}

// The files that belong to a catalog: itself, the photos of its cards, the
// attachments its cards name.
struct CatalogFiles
{
    qint64 cards = 0;
    QStringList files;
};

bool filesOf(const ProgramFolder &folder, const QString &fileName, const QSet<QString> &photos, CatalogFiles *out,
             QString *error)
{
    out->files = {fileName};
    QFile file(folder.catalogPath(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    out->cards = file.size() / TScheda::RecordSize;
    const QString name = ProgramFolder::catalogName(fileName);
    const QString photosFolder = QFileInfo(folder.photosFolder()).fileName();
    for (qint64 p = 1; p <= out->cards; ++p) {
        for (const QString &photo : {ProgramFolder::frontPhotoName(name, QString::number(p)),
                                     ProgramFolder::backPhotoName(name, QString::number(p))}) {
            if (photos.contains(photo))
                out->files.append(photosFolder + u'/' + photo);
        }
    }
    // The attachments the cards name, each once.
    const QString attachmentsFolder = QFileInfo(folder.attachmentsFolder()).fileName();
    QSet<QString> named;
    QByteArray record(TScheda::RecordSize, Qt::Uninitialized);
    while (file.read(record.data(), TScheda::RecordSize) == TScheda::RecordSize) {
        const TScheda card = TScheda::fromBytes(record.constData());
        for (const TScheda::Field f : {TScheda::File01, TScheda::File02, TScheda::File03}) {
            const QString attached = card.text(f);
            if (plainName(attached) && !named.contains(attached)
                && QFileInfo(folder.attachmentPath(attached)).isFile()) {
                named.insert(attached);
                out->files.append(attachmentsFolder + u'/' + attached);
            }
        }
    }
    return true;
}

} // namespace

const SafetyCopies::CatalogCopy *SafetyCopies::Copy::catalog(const QString &fileName) const
{
    for (const CatalogCopy &c : catalogs) {
        if (c.fileName == fileName)
            return &c;
    }
    return nullptr;
}

QDateTime SafetyCopies::timeOf(const QString &copyName)
{
    // A second copy in the same second is named with "-2" after the time.
    return QDateTime::fromString(copyName.left(kNameFormat.size()), kNameFormat);
}

SafetyCopies::LinkFunction SafetyCopies::setLinkFunction(LinkFunction link)
{
    const LinkFunction previous = g_link;
    g_link = link ? link : hardLink;
    return previous;
}

SafetyCopies::SafetyCopies(const QString &programFolder)
    : m_folder(ProgramFolder(programFolder).path())
    , m_root(m_folder + folderName())
{}

int SafetyCopies::keep() const
{
    const QString path = m_root + u'/' + settingsFileName();
    QSettings settings(path, QSettings::IniFormat);
    bool ok = false;
    const int n = settings.value(QStringLiteral("copie/numero")).toInt(&ok);
    if (ok && n >= 1 && n <= 1000)
        return n;
    if (!QFileInfo::exists(path) && QDir().mkpath(m_root)) {
        // Written once, so the collector finds the number to change.
        settings.setValue(QStringLiteral("copie/numero"), DefaultKeep);
        settings.sync();
    }
    return DefaultKeep;
}

QList<SafetyCopies::Copy> SafetyCopies::list() const
{
    QList<Copy> out;
    const QStringList names = QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    for (const QString &name : names) {
        Copy copy;
        if (readCopy(m_root + u'/' + name, &copy))
            out.append(copy);
    }
    return out;
}

SafetyCopies::Result SafetyCopies::make(const QDateTime &when, const Options &options, const Progress &progress) const
{
    const QMutexLocker lock(&g_busy);
    return makeLocked(when, options, progress);
}

SafetyCopies::Result SafetyCopies::makeLocked(const QDateTime &when, const Options &options,
                                              const Progress &progress) const
{
    using Outcome = Result::Outcome;
    Result result;
    const ProgramFolder folder(m_folder);
    const QStringList catalogs = CatalogFolder(m_folder).list();
    const QList<Copy> copies = list();
    const Copy *last = copies.isEmpty() ? nullptr : &copies.first();

    // What was seen of each catalog at the last look: size, time, hash.
    QFile stateFile(m_root + u'/' + kStateFile);
    QHash<QString, FileRecord> state;
    if (stateFile.open(QIODevice::ReadOnly))
        state = filesFromJson(QJsonDocument::fromJson(stateFile.readAll()).object());
    stateFile.close();

    using Problem = Result::Problem;
    const auto fail = [&result](const QString &path, Problem problem, const QString &why = {}) {
        result.outcome = Outcome::Failed;
        result.problem = problem;
        result.failedPath = path;
        result.systemError = why;
        return result;
    };

    // The quick look: every catalog as recorded, and the same catalogs.
    bool changed = options.force || !last || last->catalogs.size() != catalogs.size();
    QHash<QString, FileRecord> seen;
    for (const QString &c : catalogs) {
        const QFileInfo info(folder.catalogPath(c));
        FileRecord now{info.size(), modifiedMs(info), {}};
        const auto known = state.constFind(c);
        if (known != state.constEnd() && known->size == now.size && known->modified == now.modified) {
            now.hash = known->hash;
        } else {
            QString why;
            if (!hashFile(info.filePath(), &now.hash, &why, true, options.lockWaitMs))
                return fail(c, why.isEmpty() ? Problem::CatalogLocked : Problem::System, why);
        }
        seen.insert(c, now);
        const auto inLast = last ? last->files.constFind(c) : QHash<QString, FileRecord>::const_iterator();
        if (!last || !last->catalog(c) || inLast == last->files.constEnd() || inLast->hash != now.hash)
            changed = true;
    }
    const auto saveState = [&] {
        if (!QDir().mkpath(m_root))
            return;
        AtomicFile out(m_root + u'/' + kStateFile);
        QJsonObject files;
        for (auto it = seen.constBegin(); it != seen.constEnd(); ++it)
            files.insert(it.key(), QJsonObject{{QStringLiteral("byte"), it->size},
                                               {QStringLiteral("modificato"), it->modified},
                                               {QStringLiteral("hash"), QString::fromLatin1(it->hash)}});
        if (out.prepare()) {
            QFile tmp(out.tempPath());
            if (tmp.open(QIODevice::WriteOnly) && tmp.write(QJsonDocument(files).toJson()) > 0) {
                tmp.close();
                out.commit();
            }
        }
    };
    if (state != seen && !changed)
        saveState();

    // Photos and attachments changed with the same record bytes (a photo
    // replaced, the card saved unchanged) count as a change too.
    const QStringList photoList = QDir(folder.photosFolder()).entryList(QDir::Files | QDir::Hidden);
    const QSet<QString> photos(photoList.cbegin(), photoList.cend());
    QList<QPair<QString, CatalogFiles>> sets;
    if (!changed) {
        // Only when a catalog was saved since the last look: its time moved.
        bool touched = false;
        for (const QString &c : catalogs)
            touched = touched || last->files.value(c).modified != seen.value(c).modified;
        if (!touched) {
            result.outcome = Outcome::NothingChanged;
            return result;
        }
    }
    for (const QString &c : catalogs) {
        CatalogFiles files;
        QString why;
        if (!filesOf(folder, c, photos, &files, &why))
            return fail(c, Problem::System, why);
        sets.append({c, files});
        if (!changed && last) {
            const CatalogCopy *before = last->catalog(c);
            if (!before || before->files != files.files) {
                changed = true;
                continue;
            }
            for (const QString &f : std::as_const(files.files)) {
                if (f == c)
                    continue;
                const QFileInfo info(m_folder + f);
                const FileRecord r = last->files.value(f);
                if (r.size != info.size() || r.modified != modifiedMs(info))
                    changed = true;
            }
        }
    }
    if (!changed) {
        result.outcome = Outcome::NothingChanged;
        return result;
    }

    // The new copy, in a folder of its own.
    if (!QDir().mkpath(m_root))
        return fail(folderName(), Problem::FolderNotCreated);
    QString name = when.toString(kNameFormat);
    for (int n = 2; QFileInfo::exists(m_root + u'/' + name); ++n)
        name = when.toString(kNameFormat) + u'-' + QString::number(n);
    const QString target = m_root + u'/' + name;
    if (!QDir().mkdir(target))
        return fail(folderName() + u'/' + name, Problem::FolderNotCreated);
    result.copyName = name;
    const auto abandon = [&](Outcome outcome, const QString &path, Problem problem, const QString &why = {}) {
        QDir(target).removeRecursively();
        result.outcome = outcome;
        result.problem = problem;
        result.failedPath = path;
        result.systemError = why;
        return result;
    };

    Copy copy;
    copy.name = name;
    copy.path = target;
    qint64 total = 0;
    for (const auto &[c, files] : std::as_const(sets)) {
        for (const QString &f : files.files)
            total += QFileInfo(m_folder + f).size();
    }
    qint64 done = 0;
    const auto advance = [&](qint64 n) {
        done += n;
        return !progress || progress(done, std::max(total, done));
    };
    QStringList copiedFiles;
    for (const auto &[c, files] : std::as_const(sets)) {
        copy.catalogs.append({c, files.cards, files.files});
        for (const QString &f : files.files) {
            if (copy.files.contains(f))
                continue; // an attachment two catalogs name
            const QString from = m_folder + f;
            const QString to = target + u'/' + f;
            if (f.contains(u'/') && !QDir().mkpath(QFileInfo(to).absolutePath()))
                return abandon(Outcome::Failed, f, Problem::FolderNotCreated);
            const QFileInfo info(from);
            const bool isCatalog = f == c;
            FileRecord record{info.size(), modifiedMs(info), {}};
            // Unchanged since the last copy: one more name for its bytes.
            const FileRecord before = last ? last->files.value(f) : FileRecord();
            const bool same = last && before.size == record.size
                && (isCatalog ? before.hash == seen.value(c).hash : before.modified == record.modified);
            if (same && g_link(last->path + u'/' + f, to)) {
                record.hash = before.hash;
                copy.files.insert(f, record);
                ++result.linked;
                if (!advance(record.size))
                    return abandon(Outcome::Cancelled, f, Problem::None);
                continue;
            }
            QFile in(from);
            QFile out(to);
            if (!in.open(QIODevice::ReadOnly))
                return abandon(Outcome::Failed, f, Problem::System, in.errorString());
            if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                return abandon(Outcome::Failed, f, Problem::System, out.errorString());
            bool locked = false;
            if (isCatalog) {
                QString why;
                switch (FileLock::lockShared(in, options.lockWaitMs, &why)) {
                case FileLock::Result::Locked:
                    locked = true;
                    break;
                case FileLock::Result::Busy:
                    return abandon(Outcome::Failed, f, Problem::CatalogLocked);
                case FileLock::Result::Failed:
                    if (info.isWritable())
                        return abandon(Outcome::Failed, f, Problem::System, why);
                    break;
                }
                // The size under the lock is the catalog's.
                record.size = in.size();
            }
            QString why;
            Pumped pumped = pump(in, &out, &record.hash, &why, advance);
            if (pumped == Pumped::Done && !out.flush()) {
                why = out.errorString();
                pumped = Pumped::Failed;
            }
            if (locked)
                FileLock::unlock(in);
            out.close();
            if (pumped == Pumped::Stopped)
                return abandon(Outcome::Cancelled, f, Problem::None);
            if (pumped == Pumped::Failed || out.error() != QFileDevice::NoError)
                return abandon(Outcome::Failed, f, Problem::System, why.isEmpty() ? out.errorString() : why);
            copy.files.insert(f, record);
            copiedFiles.append(f);
            ++result.copied;
        }
    }

    // Every copied file read back against the hash of what was read.
    for (const QString &f : std::as_const(copiedFiles)) {
        QByteArray hash;
        QString why;
        if (!hashFile(target + u'/' + f, &hash, &why, false, 0))
            return abandon(Outcome::Failed, f, Problem::System, why);
        if (hash != copy.files.value(f).hash)
            return abandon(Outcome::Failed, f, Problem::CopyDiffers);
    }
    // The index makes the copy count: written last, whole or not at all.
    AtomicFile index(target + u'/' + indexFileName());
    if (!index.prepare())
        return abandon(Outcome::Failed, indexFileName(), Problem::System, index.errorString());
    {
        QFile tmp(index.tempPath());
        const QByteArray bytes = QJsonDocument(toJson(copy)).toJson(QJsonDocument::Compact);
        if (!tmp.open(QIODevice::WriteOnly) || tmp.write(bytes) != bytes.size() || !tmp.flush())
            return abandon(Outcome::Failed, indexFileName(), Problem::System, tmp.errorString());
    }
    if (!index.commit())
        return abandon(Outcome::Failed, indexFileName(), Problem::System, index.errorString());
    for (auto it = seen.begin(); it != seen.end(); ++it)
        it->hash = copy.files.value(it.key()).hash.isEmpty() ? it->hash : copy.files.value(it.key()).hash;
    saveState();
    result.outcome = Outcome::Made;

    // Only now, the new copy whole and checked: the oldest beyond the
    // number kept go, and so do folders of copies never finished.
    const int kept = keep();
    const QList<Copy> all = list();
    for (qsizetype i = kept; i < all.size(); ++i) {
        if (all.at(i).name != options.spare && QDir(all.at(i).path).removeRecursively())
            ++result.removed;
    }
    const QStringList names = QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &n : names) {
        if (!QFileInfo::exists(m_root + u'/' + n + u'/' + indexFileName()))
            QDir(m_root + u'/' + n).removeRecursively();
    }
    return result;
}

SafetyCopies::Restored SafetyCopies::restore(const QString &copyName, const QString &catalogFileName,
                                             const QDateTime &when, const Progress &progress) const
{
    using Outcome = Restored::Outcome;
    const QMutexLocker lock(&g_busy);
    Restored result;
    Copy copy;
    if (!plainName(copyName) || !readCopy(m_root + u'/' + copyName, &copy) || !copy.catalog(catalogFileName))
        return result;
    const CatalogCopy entry = *copy.catalog(catalogFileName);
    result.cards = entry.cards;

    // Each third of the work reported as thousandths of the whole.
    qint64 phase = 0;
    const auto report = [&](qint64 done, qint64 total) {
        const qint64 part = total > 0 ? std::min<qint64>(done * 1000 / total, 1000) : 1000;
        return !progress || progress(phase * 1000 + part, RestoreSteps);
    };
    qint64 bytes = 0;
    for (const QString &f : entry.files)
        bytes += copy.files.value(f).size;

    // The copy's files are what its index says, before anything is touched.
    qint64 checked = 0;
    for (const QString &f : entry.files) {
        QFile in(copy.path + u'/' + f);
        QByteArray hash;
        QString why;
        Pumped pumped = Pumped::Failed;
        if (in.open(QIODevice::ReadOnly)) {
            pumped = pump(in, nullptr, &hash, &why, [&](qint64 n) {
                checked += n;
                return report(checked, bytes);
            });
        } else {
            why = in.errorString();
        }
        if (pumped == Pumped::Stopped) {
            result.outcome = Outcome::Cancelled;
            return result;
        }
        if (pumped != Pumped::Done || hash != copy.files.value(f).hash) {
            result.outcome = Outcome::CopyDamaged;
            result.failedPath = f;
            result.systemError = why;
            return result;
        }
    }

    // The version replaced is kept first, as a copy of its own; the copy
    // being read stays whatever the number of copies kept.
    phase = 1;
    Options force;
    force.force = true;
    force.spare = copyName;
    result.keep = makeLocked(when, force, report);
    if (result.keep.outcome == Result::Outcome::Cancelled) {
        result.outcome = Outcome::Cancelled;
        return result;
    }
    if (result.keep.outcome != Result::Outcome::Made) {
        result.outcome = Outcome::KeepFailed;
        return result;
    }

    // From here on the work goes to its end: half a catalog put back is
    // worse than a wait.
    phase = 2;
    qint64 replaced = 0;
    const auto advance = [&](qint64 n) {
        replaced += n;
        report(replaced, bytes);
        return true;
    };
    const ProgramFolder folder(m_folder);
    const auto replace = [&](const QString &f) {
        const QString to = m_folder + f;
        if (f.contains(u'/'))
            QDir().mkpath(QFileInfo(to).absolutePath());
        AtomicFile out(to);
        QFile in(copy.path + u'/' + f);
        if (!out.prepare() || !in.open(QIODevice::ReadOnly)) {
            result.systemError = out.errorString().isEmpty() ? in.errorString() : out.errorString();
            return false;
        }
        QFile tmp(out.tempPath());
        QByteArray hash;
        QString why;
        if (!tmp.open(QIODevice::WriteOnly) || pump(in, &tmp, &hash, &why, advance) != Pumped::Done || !tmp.flush()) {
            result.systemError = why.isEmpty() ? tmp.errorString() : why;
            return false;
        }
        tmp.close();
        if (f != catalogFileName) {
            if (!out.commit()) {
                result.systemError = out.errorString();
                return false;
            }
            return true;
        }
        // The catalog goes in under its write lock, so nobody is half way
        // through saving a card into the version replaced; one that keeps
        // it locked leaves it as it is.
        QFile current(to);
        if (!current.open(QIODevice::ReadWrite)) {
            result.systemError = current.errorString();
            return false;
        }
        QString lockError;
        switch (FileLock::lockExclusive(current, CatalogFile::LockTimeoutMs, &lockError)) {
        case FileLock::Result::Locked:
            break;
        case FileLock::Result::Busy:
            result.outcome = Outcome::CatalogBusy;
            return false;
        case FileLock::Result::Failed:
            // The file system takes no locks: there is nobody to wait for.
            break;
        }
        const bool ok = out.commit();
        FileLock::unlock(current);
        if (!ok)
            result.systemError = out.errorString();
        return ok;
    };
    // The catalog is the first of its files: a catalog left locked stops
    // the restore before anything is replaced.
    for (const QString &f : entry.files) {
        if (!replace(f)) {
            if (result.outcome != Outcome::CatalogBusy)
                result.outcome = Outcome::ReplaceFailed;
            result.failedPath = f;
            return result;
        }
    }
    // Photos of this catalog the copy has not: they belong to cards the copy
    // does not know, and are in the copy just kept.
    const QString name = ProgramFolder::catalogName(catalogFileName);
    const QSet<QString> restored(entry.files.cbegin(), entry.files.cend());
    const QString photosFolder = QFileInfo(folder.photosFolder()).fileName();
    const QStringList photoList = QDir(folder.photosFolder()).entryList(QDir::Files);
    for (const QString &photo : photoList) {
        if (ProgramFolder::photoPosition(photo, name) > 0 && !restored.contains(photosFolder + u'/' + photo))
            QFile::remove(folder.photosFolder() + u'/' + photo);
    }
    result.outcome = Outcome::Restored;
    return result;
}
