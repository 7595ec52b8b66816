#include "store/catalogindex.h"

#include "store/recordprefetch.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// Catalogs kept indexed after their last use. The editor works on one
// catalog at a time; the second covers going back and forth between two.
constexpr std::size_t kKept = 2;

struct Registry
{
    std::mutex mutex;
    QHash<QString, std::weak_ptr<CatalogIndex>> all;
    std::vector<std::shared_ptr<CatalogIndex>> kept; // the one used last first
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

CatalogIndex::CatalogIndex(const QString &path)
    : m_path(path)
{}

QString CatalogIndex::keyOf(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

std::shared_ptr<CatalogIndex> CatalogIndex::find(const QString &path, bool create)
{
    if (path.isEmpty())
        return nullptr;
    const QString key = keyOf(path);
    Registry &r = registry();
    const std::lock_guard lock(r.mutex);
    std::shared_ptr<CatalogIndex> index = r.all.value(key).lock();
    if (!index) {
        if (!create)
            return nullptr;
        index = std::make_shared<CatalogIndex>(key);
        r.all.insert(key, index);
    }
    if (create) {
        // A use: this catalog comes first among those kept.
        r.kept.erase(std::remove(r.kept.begin(), r.kept.end(), index), r.kept.end());
        r.kept.insert(r.kept.begin(), index);
        if (r.kept.size() > kKept)
            r.kept.resize(kKept);
        r.all.removeIf([](const auto &entry) { return entry.value().expired(); });
    }
    return index;
}

CatalogIndex::Read CatalogIndex::read(const QString &path)
{
    const std::shared_ptr<CatalogIndex> index = find(path, true);
    if (!index) {
        Read none;
        none.outcome = Read::Outcome::Failed;
        none.failure = CatalogFile::Failure::NotFound;
        return none;
    }
    const std::lock_guard lock(index->m_mutex);
    return index->use();
}

std::optional<CatalogIndex::Read> CatalogIndex::readIfIndexed(const QString &path)
{
    const std::shared_ptr<CatalogIndex> index = find(path, false);
    if (!index)
        return std::nullopt;
    const std::lock_guard lock(index->m_mutex);
    return index->use();
}

std::optional<CatalogIndex::Refresh> CatalogIndex::lastRefresh(const QString &path)
{
    const std::shared_ptr<CatalogIndex> index = find(path, false);
    if (!index)
        return std::nullopt;
    const std::lock_guard lock(index->m_mutex);
    return index->m_lastRefresh;
}

void CatalogIndex::forgetAll()
{
    Registry &r = registry();
    const std::lock_guard lock(r.mutex);
    r.kept.clear();
    r.all.clear();
}

void CatalogIndex::forget()
{
    m_texts.clear();
    m_stamp = {};
    m_known = false;
    m_settled = false;
}

CatalogIndex::Read CatalogIndex::failed(const CatalogFile &file, const CatalogTexts &partial)
{
    Read read;
    read.outcome = Read::Outcome::Failed;
    read.texts = partial;
    read.failure = file.failure();
    read.error = file.errorString();
    return read;
}

CatalogIndex::Read CatalogIndex::use()
{
    // The common case costs one look at the file's entry.
    if (m_known && m_settled && m_stamp.exists && FileStamp::of(m_path) == m_stamp) {
        m_lastRefresh = Refresh::None;
        Read read;
        read.texts = m_texts;
        return read;
    }

    CatalogFile file(m_path);
    if (!file.open(CatalogFile::Access::Read)) {
        forget();
        return failed(file, {});
    }
    if (!file.exists()) {
        // Deleted, or never made: an empty catalog, and nothing is created.
        forget();
        m_known = true;
        m_settled = true;
        m_lastRefresh = Refresh::Missing;
        return {};
    }
    // The moment is taken before the file's times: a write after it that a
    // coarse clock stamps with the same time must not look settled.
    const qint64 readStart = FileStamp::nowNs();
    const FileStamp stamp = file.stamp();
    if (!stamp.exists) {
        forget();
        Read read;
        read.outcome = Read::Outcome::Failed;
        read.failure = CatalogFile::Failure::System;
        return read;
    }
    Read read;
    if (m_known && stamp.sameFile(m_stamp) && stamp.size / TScheda::RecordSize > m_texts.count()
        && readAppended(file, stamp, readStart, &read))
        return read;
    return readAll(file, stamp, readStart);
}

bool CatalogIndex::readAppended(CatalogFile &file, const FileStamp &stamp, qint64 readStartNs, Read *read)
{
    const qint64 known = m_texts.count();
    const qint64 total = stamp.size / TScheda::RecordSize;
    if (known > 0) {
        // The last record known must read as it did: a file cut short and
        // written again, or rewritten as a whole, fails here.
        TScheda last;
        if (!file.seek(known - 1) || file.readMany(&last, 1) != 1) {
            forget();
            *read = failed(file, {});
            return true;
        }
        if (!m_texts.holds(known - 1, last))
            return false;
    }
    if (!readRecords(file, total - known, &m_texts)) {
        const CatalogTexts partial = m_texts;
        forget();
        *read = failed(file, partial);
        return true;
    }
    m_stamp = stamp;
    m_settled = stamp.settledAt(readStartNs);
    m_known = true;
    m_lastRefresh = Refresh::Appended;
    read->texts = m_texts;
    return true;
}

bool CatalogIndex::readRecords(CatalogFile &file, qint64 count, CatalogTexts *texts)
{
    RecordPrefetch prefetch(file, count);
    const qint64 rows = texts->count() + count;
    qint64 left = count;
    for (RecordPrefetch::Batch batch = prefetch.next(); batch.count > 0; batch = prefetch.next()) {
        const qint64 before = texts->byteCount();
        texts->append(batch.records, batch.count);
        if (left == count && batch.count < left) {
            // Room for the rest, reckoned from the first batch (and a little
            // more): growing a large block step by step copies it each time.
            const qint64 perRow = (texts->byteCount() - before) / batch.count + 1;
            texts->reserve(rows, texts->byteCount() + (left - batch.count) * perRow * 5 / 4);
        }
        left -= batch.count;
    }
    return prefetch.complete();
}

CatalogIndex::Read CatalogIndex::readAll(CatalogFile &file, const FileStamp &stamp, qint64 readStartNs)
{
    // The old texts go first, so that the two never take memory together.
    forget();
    CatalogTexts texts;
    if (!file.seek(0) || !readRecords(file, stamp.size / TScheda::RecordSize, &texts))
        return failed(file, texts);
    texts.squeeze();
    m_texts = texts;
    m_stamp = stamp;
    m_settled = stamp.settledAt(readStartNs);
    m_known = true;
    m_lastRefresh = Refresh::Full;
    Read read;
    read.texts = texts;
    return read;
}

CatalogIndex::Write CatalogIndex::beginWrite(const QString &path)
{
    Write write;
    write.m_index = find(path, false);
    if (write.m_index)
        write.m_hold = std::unique_lock(write.m_index->m_mutex);
    return write;
}

CatalogIndex::Write::~Write() = default;

void CatalogIndex::Write::before(const QFileDevice &file)
{
    if (!m_index)
        return;
    const CatalogIndex &index = *m_index;
    const FileStamp stamp = FileStamp::of(file);
    // A catalog that was missing and has just been made, empty, for this
    // write is as the index knows it too.
    const bool madeNow = !index.m_stamp.exists && index.m_texts.isEmpty() && stamp.exists && stamp.size == 0;
    m_current = index.m_known && index.m_settled && (stamp == index.m_stamp || madeNow);
}

void CatalogIndex::Write::add(const TScheda &record)
{
    if (m_current)
        m_added.append(record);
}

void CatalogIndex::Write::written(const QFileDevice &file, qint64 firstRow)
{
    if (!m_index)
        return;
    CatalogIndex &index = *m_index;
    const qint64 known = index.m_texts.count();
    const FileStamp stamp = FileStamp::of(file);
    const qint64 total = stamp.size / TScheda::RecordSize;
    const bool fits =
        firstRow == known ? total == known + m_added.count() : firstRow + m_added.count() <= known && total == known;
    if (!m_current || !stamp.exists || !fits) {
        // The file had changed before this write, or is not what the write
        // should have left: the next use reads it all.
        index.forget();
        return;
    }
    if (firstRow == known) {
        index.m_texts.append(m_added);
    } else {
        for (qint64 r = 0; r < m_added.count(); ++r)
            index.m_texts.replace(firstRow + r, m_added, r);
    }
    index.m_stamp = stamp;
    // No read is needed to trust the texts: the write lock kept everybody
    // else out. Where the file system keeps times finer than a second, a
    // later write moves them (within one tick of the clock, it may not: a
    // write of another program in the same millisecond or so, after the
    // lock was let go, is not seen until the file next changes). Where it
    // keeps whole seconds, the next use reads the file again.
    index.m_settled = stamp.hasFineTimes();
}
