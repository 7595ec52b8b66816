#include "store/safetycopies.h"

#include "base/atomicfile.h"
#include "store/catalogfile.h"
#include "store/catalogfolder.h"
#include "store/filelock.h"
#include "store/filestamp.h"
#include "store/hashedcopy.h"
#include "store/programfolder.h"
#include "store/tscheda.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSet>
#include <QSettings>

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

using HashedCopy::Pumped;

// The hash of new copies: made to find corrupted bytes, at the speed of
// memory, so a copy made at close never keeps the collector waiting.
constexpr auto kHash = FileHash::Kind::Xxh3_128;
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

QString hashName(FileHash::Kind kind)
{
    switch (kind) {
    case FileHash::Kind::Xxh3_128:
        return QStringLiteral("xxh3-128");
    case FileHash::Kind::Blake2b256:
        return QStringLiteral("blake2b-256");
    case FileHash::Kind::Sha256:
        return QStringLiteral("sha-256");
    }
    return {};
}

// Copies written before the hash was named in their index used BLAKE2b.
std::optional<FileHash::Kind> hashKind(const QJsonValue &name)
{
    if (name.isUndefined())
        return FileHash::Kind::Blake2b256;
    for (const FileHash::Kind kind : {FileHash::Kind::Xxh3_128, FileHash::Kind::Blake2b256, FileHash::Kind::Sha256}) {
        if (name.toString() == hashName(kind))
            return kind;
    }
    return std::nullopt;
}

QJsonObject filesToJson(const QHash<QString, SafetyCopies::FileRecord> &files)
{
    QJsonObject out;
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        out.insert(it.key(), QJsonObject{{QStringLiteral("byte"), it->size},
                                         {QStringLiteral("modificato_ns"), it->modified},
                                         {QStringLiteral("hash"), QString::fromLatin1(it->hash)}});
    }
    return out;
}

// Times of older copies (in milliseconds, under another key) read as 0: such
// a file is copied again rather than linked, once.
QHash<QString, SafetyCopies::FileRecord> filesFromJson(const QJsonObject &files)
{
    QHash<QString, SafetyCopies::FileRecord> out;
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        const QJsonObject o = it->toObject();
        out.insert(it.key(), {o.value(QStringLiteral("byte")).toInteger(),
                              o.value(QStringLiteral("modificato_ns")).toInteger(),
                              o.value(QStringLiteral("hash")).toString().toLatin1()});
    }
    return out;
}

QJsonObject toJson(const SafetyCopies::Copy &copy)
{
    QJsonArray catalogs;
    for (const SafetyCopies::CatalogCopy &c : copy.catalogs) {
        catalogs.append(QJsonObject{{QStringLiteral("archivio"), c.fileName},
                                    {QStringLiteral("schede"), c.cards},
                                    {QStringLiteral("file"), QJsonArray::fromStringList(c.files)}});
    }
    return {{QStringLiteral("versione"), 1},
            {QStringLiteral("algoritmo"), hashName(copy.hashKind)},
            {QStringLiteral("archivi"), catalogs},
            {QStringLiteral("file"), filesToJson(copy.files)}};
}

bool readCopy(const QString &path, SafetyCopies::Copy *copy)
{
    QFile index(path + u'/' + SafetyCopies::indexFileName());
    if (!index.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject root = QJsonDocument::fromJson(index.readAll()).object();
    const std::optional<FileHash::Kind> kind = hashKind(root.value(QStringLiteral("algoritmo")));
    if (root.value(QStringLiteral("versione")).toInt() != 1 || !kind)
        return false;
    copy->path = path;
    copy->name = QFileInfo(path).fileName();
    copy->when = SafetyCopies::timeOf(copy->name);
    copy->hashKind = *kind;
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

// What was seen of each catalog at the last look: its stamp, and the hash
// of its bytes, which are those of the copy named. While no stamp has
// moved and that copy is still the newest, nothing needs a copy, and
// closing reads nothing but this small file.
struct State
{
    QString copy;
    QHash<QString, SafetyCopies::FileRecord> files;
};

State readState(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    if (root.value(QStringLiteral("algoritmo")).toString() != hashName(kHash))
        return {};
    return {root.value(QStringLiteral("copia")).toString(),
            filesFromJson(root.value(QStringLiteral("file")).toObject())};
}

void writeState(const QString &root, const QString &copy, const QHash<QString, SafetyCopies::FileRecord> &seen)
{
    if (!QDir().mkpath(root))
        return;
    // Lost, it only costs one more copy: written whole or not at all.
    AtomicFile out(root + u'/' + kStateFile);
    if (!out.open())
        return;
    out.file().write(QJsonDocument(QJsonObject{{QStringLiteral("algoritmo"), hashName(kHash)},
                                               {QStringLiteral("copia"), copy},
                                               {QStringLiteral("file"), filesToJson(seen)}})
                         .toJson());
    out.commit();
}

// The folders of copies that have their index, newest first, without
// reading the indexes.
QStringList completeCopies(const QString &root)
{
    QStringList out;
    const QStringList names = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    for (const QString &name : names) {
        if (QFileInfo::exists(root + u'/' + name + u'/' + SafetyCopies::indexFileName()))
            out.append(name);
    }
    return out;
}

// A file name that may be joined to a folder: no way out of it.
bool plainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u"." && name != u"..";
}

// The names of the attached files a catalog's cards name, each once, in
// card order, gathered from the bytes as the catalog is copied.
class AttachmentNames final
{
public:
    void look(const char *data, qint64 size)
    {
        while (size > 0) {
            if (m_partial.isEmpty() && size >= TScheda::RecordSize) {
                card(data);
                data += TScheda::RecordSize;
                size -= TScheda::RecordSize;
                continue;
            }
            // A card split between two chunks.
            const qint64 take = std::min<qint64>(size, TScheda::RecordSize - m_partial.size());
            m_partial.append(data, take);
            data += take;
            size -= take;
            if (m_partial.size() == TScheda::RecordSize) {
                card(m_partial.constData());
                m_partial.clear();
            }
        }
    }

    const QStringList &names() const { return m_names; }

private:
    void card(const char *bytes)
    {
        static constexpr TScheda::Field kFields[] = {TScheda::File01, TScheda::File02, TScheda::File03};
        // Most cards name no file: their length bytes say so.
        bool any = false;
        for (const TScheda::Field f : kFields)
            any = any || bytes[TScheda::offset(f)] != 0;
        if (!any)
            return;
        const TScheda record = TScheda::fromBytes(bytes);
        for (const TScheda::Field f : kFields) {
            const QString name = record.text(f);
            if (plainName(name) && !m_seen.contains(name)) {
                m_seen.insert(name);
                m_names.append(name);
            }
        }
    }

    QByteArray m_partial;
    QSet<QString> m_seen;
    QStringList m_names;
};

// The photos of a catalog's cards in the folder's listing, by position,
// front before back.
QStringList photosOf(const QStringList &listing, const QString &catalogName, qint64 cards)
{
    QList<QPair<qint64, QString>> found;
    for (const QString &photo : listing) {
        const qint64 position = ProgramFolder::photoPosition(photo, catalogName);
        if (position > 0 && position <= cards)
            found.append({position, photo});
    }
    std::sort(found.begin(), found.end());
    QStringList out;
    out.reserve(found.size());
    for (const auto &[position, photo] : std::as_const(found))
        out.append(photo);
    return out;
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
    using Problem = Result::Problem;
    Result result;
    const ProgramFolder folder(m_folder);
    const QStringList catalogs = CatalogFolder(m_folder).list();
    const QStringList names = completeCopies(m_root);
    const State state = readState(m_root + u'/' + kStateFile);

    const auto fail = [&result](const QString &path, Problem problem, const QString &why = {}) {
        result.outcome = Outcome::Failed;
        result.problem = problem;
        result.failedPath = path;
        result.systemError = why;
        return result;
    };

    // The quick look, what closing the program mostly comes to: the same
    // catalogs, none of whose stamps moved since the newest copy.
    QHash<QString, FileRecord> seen;
    bool moved = options.force || names.isEmpty() || state.copy != names.first()
        || state.files.size() != catalogs.size();
    for (const QString &c : catalogs) {
        const FileStamp stamp = FileStamp::of(folder.catalogPath(c));
        FileRecord now{stamp.size, stamp.modifiedNs, {}};
        const auto known = state.files.constFind(c);
        if (known != state.files.constEnd() && known->size == now.size && known->modified == now.modified)
            now.hash = known->hash;
        else
            moved = true;
        seen.insert(c, now);
    }
    if (!moved) {
        result.outcome = Outcome::NothingChanged;
        return result;
    }

    // The newest copy, when its hashes can be compared with ours.
    Copy lastCopy;
    const Copy *last = nullptr;
    for (const QString &n : names) {
        if (readCopy(m_root + u'/' + n, &lastCopy)) {
            last = lastCopy.hashKind == kHash ? &lastCopy : nullptr;
            break;
        }
    }
    // Hashes the state knows are of the copy it names.
    const bool stateOfLast = last && state.copy == last->name;
    bool changed = options.force || !last || last->catalogs.size() != catalogs.size();
    for (auto it = seen.begin(); it != seen.end(); ++it) {
        if (!stateOfLast)
            it->hash.clear();
        if (!last || !last->catalog(it.key()) || it->hash.isEmpty() || last->files.value(it.key()).hash != it->hash)
            changed = true;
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

    const QString photosFolder = QFileInfo(folder.photosFolder()).fileName();
    const QString attachmentsFolder = QFileInfo(folder.attachmentsFolder()).fileName();
    const QStringList photoListing = QDir(folder.photosFolder()).entryList(QDir::Files | QDir::Hidden);

    // The work in bytes: the catalogs, then what their cards name; a
    // catalog's attachments are known once it is read.
    qint64 total = 0;
    for (const FileRecord &r : std::as_const(seen))
        total += std::max<qint64>(r.size, 0);
    qint64 done = 0;
    const auto advance = [&](qint64 n) {
        done += n;
        return !progress || progress(done, std::max(total, done));
    };

    Copy copy;
    copy.name = name;
    copy.path = target;
    copy.hashKind = kHash;

    // One file into the copy: one more name for the last copy's bytes when
    // it is unchanged and the file system allows, else copied and hashed.
    // A catalog is copied under its shared lock, its cards looked at on
    // the way.
    const auto put = [&](const QString &f, bool isCatalog, AttachmentNames *names, qint64 *cards,
                         bool *read) -> std::optional<Result> {
        const QString from = m_folder + f;
        const QString to = target + u'/' + f;
        if (f.contains(u'/') && !QDir().mkpath(QFileInfo(to).absolutePath()))
            return abandon(Outcome::Failed, f, Problem::FolderNotCreated);
        const FileRecord before = last ? last->files.value(f) : FileRecord();
        if (last && !before.hash.isEmpty()) {
            bool same = false;
            if (isCatalog) {
                same = seen.value(f).hash == before.hash;
            } else {
                const FileStamp stamp = FileStamp::of(from);
                same = stamp.size == before.size && stamp.modifiedNs == before.modified;
            }
            if (same && g_link(last->path + u'/' + f, to)) {
                copy.files.insert(f, before);
                ++result.linked;
                return advance(before.size) ? std::nullopt : std::optional(abandon(Outcome::Cancelled, f, Problem::None));
            }
        }
        QFile in(from);
        QFile out(to);
        if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return abandon(Outcome::Failed, f, Problem::System, in.errorString());
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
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
                // Writable but not lockable: a save could tear the copy.
                if (QFileInfo(from).isWritable())
                    return abandon(Outcome::Failed, f, Problem::System, why);
                break;
            }
        }
        // The stamp under the lock is the catalog's as copied.
        const FileStamp stamp = FileStamp::of(in);
        HashedCopy::Look look;
        if (names)
            look = [names](const char *data, qint64 size) { names->look(data, size); };
        // Each chunk read back as it is written, while it is still in the
        // processor's cache: a second pass over a large catalog would cost
        // as much as the copy.
        const HashedCopy::Result pumped =
            HashedCopy::pump(in, &out, kHash, advance, look, HashedCopy::ReadBack::AsWritten);
        if (locked)
            FileLock::unlock(in);
        out.close();
        switch (pumped.pumped) {
        case Pumped::Done:
            break;
        case Pumped::Stopped:
            return abandon(Outcome::Cancelled, f, Problem::None);
        case Pumped::CopyDiffers:
            return abandon(Outcome::Failed, f, Problem::CopyDiffers);
        case Pumped::Failed:
            return abandon(Outcome::Failed, f, Problem::System, pumped.systemError);
        }
        if (out.error() != QFileDevice::NoError)
            return abandon(Outcome::Failed, f, Problem::System, out.errorString());
        if (cards)
            *cards = pumped.bytes / TScheda::RecordSize;
        if (read)
            *read = true;
        const FileRecord record{pumped.bytes, stamp.modifiedNs, pumped.hash.toHex()};
        copy.files.insert(f, record);
        if (isCatalog)
            seen[f] = record;
        // Saved again with the same bytes: the last copy's bytes under this
        // name too, where links work, and nothing to read back.
        if (last && before.hash == record.hash && before.size == record.size) {
            QFile linked(to + QStringLiteral(".link"));
            if (g_link(last->path + u'/' + f, linked.fileName())) {
                if (!QFile::remove(to)) {
                    linked.remove(); // the copy made stays
                } else if (!linked.rename(to)) {
                    return abandon(Outcome::Failed, f, Problem::System, linked.errorString());
                } else {
                    ++result.linked;
                    return std::nullopt;
                }
            }
        }
        ++result.copied;
        return std::nullopt;
    };

    for (const QString &c : catalogs) {
        CatalogCopy entry;
        entry.fileName = c;
        const CatalogCopy *before = last ? last->catalog(c) : nullptr;
        AttachmentNames names;
        bool read = false; // and its cards looked at: not when linked unread
        if (const std::optional<Result> failed = put(c, true, &names, &entry.cards, &read))
            return *failed;
        if (!read)
            entry.cards = before ? before->cards : 0; // linked: the last copy's bytes
        entry.files.append(c);

        const QString catalogName = ProgramFolder::catalogName(c);
        QStringList others;
        for (const QString &photo : photosOf(photoListing, catalogName, entry.cards))
            others.append(photosFolder + u'/' + photo);
        // The attachments the cards name: read from the catalog as it was
        // copied, or the last copy's when its bytes are the same.
        QStringList attached;
        if (read) {
            for (const QString &n : names.names())
                attached.append(attachmentsFolder + u'/' + n);
        } else if (before) {
            for (const QString &f : before->files) {
                if (f.startsWith(attachmentsFolder + u'/'))
                    attached.append(f);
            }
        }
        for (const QString &f : std::as_const(attached)) {
            if (QFileInfo(m_folder + f).isFile())
                others.append(f);
        }
        for (const QString &f : std::as_const(others))
            total += std::max<qint64>(FileStamp::of(m_folder + f).size, 0);
        for (const QString &f : std::as_const(others)) {
            entry.files.append(f);
            if (copy.files.contains(f))
                continue; // an attachment two catalogs name
            if (const std::optional<Result> failed = put(f, false, nullptr, nullptr, nullptr))
                return *failed;
        }
        copy.catalogs.append(entry);
    }

    // A catalog saved with its bytes unchanged gave no new copy after all:
    // dropped, its new stamp remembered, and no older copy pushed out.
    bool same = !options.force && last && last->catalogs.size() == copy.catalogs.size();
    for (qsizetype i = 0; same && i < copy.catalogs.size(); ++i) {
        const CatalogCopy *before = last->catalog(copy.catalogs.at(i).fileName);
        same = before && before->files == copy.catalogs.at(i).files;
    }
    for (auto it = copy.files.constBegin(); same && it != copy.files.constEnd(); ++it)
        same = last->files.value(it.key()).hash == it->hash;
    if (same) {
        QDir(target).removeRecursively();
        writeState(m_root, last->name, seen);
        result = Result();
        result.outcome = Outcome::NothingChanged;
        return result;
    }

    // The index makes the copy count: written last, whole or not at all.
    AtomicFile index(target + u'/' + indexFileName());
    if (!index.open())
        return abandon(Outcome::Failed, indexFileName(), Problem::System, index.errorString());
    index.file().write(QJsonDocument(toJson(copy)).toJson(QJsonDocument::Compact));
    if (!index.commit())
        return abandon(Outcome::Failed, indexFileName(), Problem::System, index.errorString());
    writeState(m_root, name, seen);
    result.outcome = Outcome::Made;

    // Only now, the new copy whole and checked: the oldest beyond the
    // number kept go, and so do folders of copies never finished.
    const int kept = keep();
    const QStringList all = completeCopies(m_root);
    for (qsizetype i = kept; i < all.size(); ++i) {
        if (all.at(i) != options.spare && QDir(m_root + u'/' + all.at(i)).removeRecursively())
            ++result.removed;
    }
    const QStringList folders = QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &n : folders) {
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
        const HashedCopy::Result read = HashedCopy::hashOf(copy.path + u'/' + f, copy.hashKind, [&](qint64 n) {
            checked += n;
            return report(checked, bytes);
        });
        if (read.pumped == Pumped::Stopped) {
            result.outcome = Outcome::Cancelled;
            return result;
        }
        if (read.pumped != Pumped::Done || read.hash.toHex() != copy.files.value(f).hash) {
            result.outcome = Outcome::CopyDamaged;
            result.failedPath = f;
            result.systemError = read.systemError;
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
        if (!out.open() || !in.open(QIODevice::ReadOnly)) {
            result.systemError = out.errorString().isEmpty() ? in.errorString() : out.errorString();
            return false;
        }
        const HashedCopy::Result pumped =
            HashedCopy::pump(in, &out.file(), copy.hashKind, advance, {}, HashedCopy::ReadBack::AsWritten);
        if (pumped.pumped != Pumped::Done) {
            result.systemError = pumped.systemError;
            return false;
        }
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
