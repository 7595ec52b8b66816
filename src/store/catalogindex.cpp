#include "store/catalogindex.h"

#include <thread>

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// Catalogs of more records than this are read in two halves at once.
constexpr qint64 kSplitAbove = 4096;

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

CatalogIndex::Read CatalogIndex::read(const QString &path, const Rows &rows)
{
    const std::shared_ptr<CatalogIndex> index = find(path, true);
    if (!index) {
        Read none;
        none.outcome = Read::Outcome::Failed;
        none.failure = CatalogFile::Failure::NotFound;
        return none;
    }
    const std::lock_guard lock(index->m_mutex);
    return index->use(rows);
}

std::optional<CatalogIndex::Read> CatalogIndex::readIfIndexed(const QString &path)
{
    const std::shared_ptr<CatalogIndex> index = find(path, false);
    if (!index)
        return std::nullopt;
    const std::lock_guard lock(index->m_mutex);
    return index->use({});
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

CatalogIndex::Read CatalogIndex::use(const Rows &rows)
{
    // The common case costs one look at the file's entry.
    if (m_known && m_settled && m_stamp.exists && FileStamp::of(m_path) == m_stamp) {
        m_lastRefresh = Refresh::None;
        if (rows)
            rows(m_texts, 0, m_texts.count());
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
        && readAppended(file, stamp, readStart, rows, &read))
        return read;
    return readAll(file, stamp, readStart, rows);
}

bool CatalogIndex::readAppended(CatalogFile &file, const FileStamp &stamp, qint64 readStartNs, const Rows &rows,
                                Read *read)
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
    if (rows)
        rows(m_texts, 0, known);
    if (!readRecords(file, total - known, &m_texts, rows, total - known)) {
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

bool CatalogIndex::readRecords(CatalogFile &file, qint64 count, CatalogTexts *texts, const Rows &rows,
                               qint64 expectedRows)
{
    constexpr qint64 batchRecords = 256;
    std::vector<TScheda> batch(std::size_t(std::min(count, batchRecords)));
    qint64 left = count;
    while (left > 0) {
        const qint64 n = file.readMany(batch.data(), std::min(left, batchRecords));
        if (n <= 0)
            return false;
        const qint64 before = texts->byteCount();
        const qint64 first = texts->count();
        texts->append(batch.data(), n);
        if (rows)
            rows(*texts, first, texts->count());
        if (left == count && n < expectedRows) {
            // Room for the rest, reckoned from the first batch (and a little
            // more): growing a large block step by step copies it each time.
            const qint64 perRow = (texts->byteCount() - before) / n + 1;
            texts->reserve(first + expectedRows, (expectedRows - n) * perRow * 5 / 4);
        }
        left -= n;
    }
    return true;
}

CatalogIndex::Read CatalogIndex::readAll(CatalogFile &file, const FileStamp &stamp, qint64 readStartNs,
                                         const Rows &rows)
{
    // The old texts go first, so that the two never take memory together.
    forget();
    CatalogTexts texts;
    const qint64 total = stamp.size / TScheda::RecordSize;
    // A large catalog is read in two halves at once, the second through a
    // handle of its own on a thread of its own: each thread works on the
    // records it has just read, while they are in its processor's cache. The
    // two handles hold the file's shared lock together, and the second is
    // closed only once both are done.
    const qint64 half = total >= kSplitAbove ? total / 2 : total;
    CatalogFile other(m_path);
    CatalogTexts tail;
    bool tailRead = false;
    std::thread helper;
    if (half < total) {
        const auto lock = std::make_shared<SharedReadLock>();
        file.shareReadLock(lock);
        other.shareReadLock(lock);
        helper = std::thread([&] {
            tailRead = other.open(CatalogFile::Access::ReadExisting) && other.stamp().sameFile(stamp)
                && other.seek(half) && readRecords(other, total - half, &tail, {}, total - half);
        });
    }
    bool ok = file.seek(0) && readRecords(file, half, &texts, rows, total);
    if (helper.joinable()) {
        helper.join();
        file.shareReadLock(nullptr);
    }
    if (ok && half < total) {
        if (tailRead) {
            texts.append(tail);
            if (rows)
                rows(texts, half, total);
        } else {
            // The other handle could not read: this one reads the rest.
            ok = file.seek(half) && readRecords(file, total - half, &texts, rows, total - half);
        }
    }
    if (!ok)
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
