/*
 * Reads and writes a catalog stored as a flat file of fixed-size TScheda records, record k at byte
 * k times RecordSize; positions count from one in the Catalog functions and from zero inside the
 * class. Every read goes through fetch, which holds the shared lock, and a read-ahead buffer of up
 * to 256 records serves next(). Every write takes the catalog index first and then the exclusive
 * lock, drops the buffer, and before unlocking undoes whatever it added past the old end if it
 * fails. Flushing goes through a sync function that can be replaced. The Catalog functions wrap
 * open, one operation and close.
 */
#include "store/catalogfile.h"

#include "base/disksync.h"
#include "store/catalogindex.h"
#include "store/filelock.h"
#include "store/recordbatch.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr qint64 kRecord = TScheda::RecordSize;
// Sequential reads fetch this many records (about 850 KB) per system call;
// appends hand as many to the system at once.
constexpr qint64 kBatch = 256;

bool syncToDisk(QFile &file)
{
    return DiskSync::flush(file);
}

// Shared by every CatalogFile; setSyncFunction swaps it, and passing null puts syncToDisk back.
CatalogFile::SyncFunction g_sync = syncToDisk;
} // namespace

CatalogFile::SyncFunction CatalogFile::setSyncFunction(SyncFunction sync)
{
    // The previous function is returned so the caller can restore it later.
    const SyncFunction previous = g_sync;
    g_sync = sync ? sync : syncToDisk;
    return previous;
}

CatalogFile::CatalogFile(const QString &path)
    : m_file(path)
{}

CatalogFile::~CatalogFile()
{
    close();
}

QString CatalogFile::errorString() const
{
    switch (m_failure) {
    case Failure::None:
        return {};
    case Failure::NotOpen:
        return QStringLiteral("catalog not open");
    case Failure::NotFound:
    case Failure::System:
        return m_error;
    case Failure::ReadOnly:
        return QStringLiteral("catalog opened for reading only");
    case Failure::Busy:
        return QStringLiteral("catalog locked by another program");
    case Failure::OutOfRange:
        return QStringLiteral("position outside the catalog");
    case Failure::PastEnd:
        return QStringLiteral("read past the last record");
    case Failure::NotOnDisk:
        return QStringLiteral("the disk did not take the written bytes");
    }
    return {};
}

bool CatalogFile::fail(Failure failure, const QString &systemError)
{
    m_failure = failure;
    m_error = systemError;
    return false;
}

bool CatalogFile::open(Access access)
{
    // close() resets the read-ahead buffer, and the lines below reset index and error, so one
    // object can be opened again and again.
    close();
    m_index = 0;
    m_failure = Failure::None;
    m_error.clear();
    m_access = access;
    if (m_file.fileName().isEmpty())
        return fail(Failure::NotFound);
    // Unbuffered: reads go through our own read-ahead, writes straight to the
    // operating system so that an append lands where the lock says.
    QIODevice::OpenMode mode = QIODevice::Unbuffered;
    // Read and ReadExisting both open read-only with ExistingOnly, so neither creates a file; only
    // ReadWrite opens in a mode where QFile may create one.
    mode |= access == Access::ReadWrite ? QIODevice::ReadWrite : QIODevice::ReadOnly | QIODevice::ExistingOnly;
    if (!m_file.open(mode)) {
        const QFileInfo info(m_file.fileName());
        const bool missing = !info.exists() && !info.isSymLink();
        // Nothing to read, and nothing to create either. A folder that is
        // gone too (a removable disk pulled out) is a failure all the same.
        if (access == Access::Read && missing && info.absoluteDir().exists()) {
            m_open = true;
            return true;
        }
        return fail(missing ? Failure::NotFound : Failure::System, m_file.errorString());
    }
    m_open = true;
    return true;
}

void CatalogFile::close()
{
    if (m_file.isOpen())
        m_file.close();
    m_open = false;
    // Emptying the window makes the next next() go to the file.
    m_buffered = 0;
    m_bufferFirst = 0;
}

qint64 CatalogFile::recordCount() const
{
    // Whole records only: a file of two and a half records' bytes gives 2 here and half a record's
    // bytes from trailingBytes().
    return m_file.isOpen() ? m_file.size() / kRecord : 0;
}

qint64 CatalogFile::trailingBytes() const
{
    return m_file.isOpen() ? m_file.size() % kRecord : 0;
}

bool CatalogFile::seek(qint64 k)
{
    if (!m_open)
        return fail(Failure::NotOpen);
    // k equal to recordCount() is allowed; it places the index at the end, where write() then adds
    // a record.
    if (k < 0 || k > recordCount())
        return fail(Failure::OutOfRange);
    m_index = k;
    return true;
}

bool CatalogFile::read(TScheda *record)
{
    const TScheda *found = next();
    if (!found)
        return false;
    *record = *found;
    return true;
}

const TScheda *CatalogFile::next()
{
    if (!m_open) {
        fail(Failure::NotOpen);
        return nullptr;
    }
    // Refills only when the wanted index lies outside the buffered window, which runs from
    // m_bufferFirst for m_buffered records.
    if (m_index < m_bufferFirst || m_index >= m_bufferFirst + m_buffered) {
        // Emptied before the fetch so that a failed fetch leaves no stale window behind.
        m_buffered = 0;
        if (m_buffer.empty())
            m_buffer.resize(kBatch);
        m_bufferFirst = m_index;
        m_buffered = fetch(m_index, m_buffer.data(), kBatch);
        if (m_buffered == 0)
            return nullptr;
    }
    // The pointer points into the buffer and holds only until the next refill, write or close.
    return &m_buffer[std::size_t(m_index++ - m_bufferFirst)];
}

qint64 CatalogFile::readMany(TScheda *records, qint64 count)
{
    if (!m_open) {
        fail(Failure::NotOpen);
        return -1;
    }
    // Bypasses the read-ahead buffer: records go straight into the caller's array.
    const qint64 n = fetch(m_index, records, count);
    if (n == 0)
        return -1;
    m_index += n;
    return n;
}

qint64 CatalogFile::fetch(qint64 index, TScheda *into, qint64 count)
{
    if (!exists()) {
        fail(Failure::PastEnd);
        return 0;
    }
    // Under the shared lock, so that a record another process is
    // overwriting is read either before or after the write, never half way
    // through it.
    if (!lockForRead())
        return 0;
    // Measured under the lock, so the count matches what can be read at this moment.
    const qint64 available = recordCount() - index;
    if (available <= 0) {
        unlockRead();
        fail(Failure::PastEnd);
        return 0;
    }
    if (!m_file.seek(index * kRecord)) {
        unlockRead();
        fail(Failure::System, m_file.errorString());
        return 0;
    }
    // Asks for at most the records present: at index 250 of 300 with a count of 256, it reads 50.
    const qint64 n = RecordBatch::read(m_file, into, std::min(available, count));
    unlockRead();
    if (n == 0) {
        // The file shrank under us, or the system refused the read.
        if (m_file.error() != QFileDevice::NoError)
            fail(Failure::System, m_file.errorString());
        else
            fail(Failure::PastEnd);
    }
    return n;
}

bool CatalogFile::write(const TScheda &record)
{
    if (!m_open)
        return fail(Failure::NotOpen);
    if (m_access != Access::ReadWrite)
        return fail(Failure::ReadOnly);
    // The index first, then the lock, as every use of the index takes them.
    CatalogIndex::Write indexed = CatalogIndex::beginWrite(m_file.fileName());
    if (!lockForWrite())
        return false;
    // The index hears of the file before the change and of the record, and below, only on success,
    // of the position written.
    indexed.before(m_file);
    indexed.add(record);
    // The record written may lie inside the buffered window, so the buffer is dropped.
    m_buffered = 0;
    const qint64 oldSize = m_file.size();
    const QByteArray bytes = record.toBytes();
    // Writes at m_index: over an existing record, or at the end when the index equals the count.
    bool ok = m_file.seek(m_index * kRecord) && m_file.write(bytes) == bytes.size();
    Failure why = Failure::System;
    // Taken now, before resize or sync can replace the file's error text.
    QString systemError = m_file.errorString();
    if (ok && !g_sync(m_file)) {
        ok = false;
        why = Failure::NotOnDisk;
    }
    if (!ok && m_file.size() > oldSize) {
        // Whatever reached the file past its old end goes again: half a
        // record must not stay behind, nor a whole one reported as not
        // saved. A record overwritten in place keeps the file's size.
        m_file.resize(oldSize);
        g_sync(m_file);
    }
    if (ok)
        indexed.written(m_file, m_index);
    unlock();
    if (!ok)
        return fail(why, systemError);
    // Advances like a read, so successive writes fill consecutive records.
    ++m_index;
    return true;
}

qint64 CatalogFile::append(const TScheda &record)
{
    bool given = false;
    // The source hands over the one record once, then answers false to end the stream.
    const Appended result = appendAll([&](TScheda *out) {
        if (given)
            return false;
        *out = record;
        given = true;
        return true;
    });
    // Gives the one-based position only when exactly one record went in; anything else gives -1.
    return result.outcome == Appended::Outcome::Appended && result.count == 1 ? result.firstPosition : -1;
}

CatalogFile::Appended CatalogFile::appendAll(const RecordSource &next, qint64 total, const Progress &progress)
{
    Appended result;
    if (!m_open) {
        fail(Failure::NotOpen);
        return result;
    }
    if (m_access != Access::ReadWrite) {
        fail(Failure::ReadOnly);
        return result;
    }
    CatalogIndex::Write indexed = CatalogIndex::beginWrite(m_file.fileName());
    if (!lockForWrite())
        return result;
    indexed.before(m_file);
    m_buffered = 0;

    // Under the lock the size is the true end: nobody else can extend the
    // file until we are done. The fragment after the last whole record is
    // written over, so its bytes are kept to put back on a failure.
    const qint64 oldSize = m_file.size();
    // Rounded down to a record boundary: with two and a half records' bytes, start is two records
    // in, and the new records overwrite the half-record fragment.
    const qint64 start = oldSize / kRecord * kRecord;
    QByteArray fragment;
    if (start < oldSize
        && (!m_file.seek(start) || (fragment = m_file.read(oldSize - start)).size() != oldSize - start)) {
        fail(Failure::System, m_file.errorString());
        unlock();
        return result;
    }
    // One-based: in that example the first new record is position 3.
    result.firstPosition = start / kRecord + 1;

    bool ok = m_file.seek(start);
    bool cancelled = false;
    Failure why = Failure::System;
    QByteArray chunk;
    TScheda record;
    bool more = true;
    qint64 written = 0;
    while (ok && more && !cancelled) {
        chunk.resize(0);
        // more turns false when the source runs dry; each pass collects at most kBatch records for
        // a single write call, and an empty last chunk writes zero bytes, which counts as success.
        for (qint64 k = 0; k < kBatch && (more = next(&record)); ++k) {
            chunk += record.toBytes();
            indexed.add(record);
            ++written;
        }
        ok = m_file.write(chunk) == chunk.size();
        // progress gets the count written so far and a total never below it, so a total that is
        // zero or too small still gives a sensible fraction.
        if (ok && progress && !progress(written, std::max(total, written)))
            cancelled = true;
    }
    QString systemError = m_file.errorString();
    // A cancelled append is not synced, because its bytes are rolled back below.
    if (ok && !cancelled && !g_sync(m_file)) {
        ok = false;
        why = Failure::NotOnDisk;
    }
    if (ok && !cancelled) {
        indexed.written(m_file, start / kRecord);
        unlock();
        // The index is left just after the last new record.
        m_index = start / kRecord + written;
        result.outcome = Appended::Outcome::Appended;
        result.count = written;
        return result;
    }

    // Failure and cancellation both roll back before the lock is released, so no other process
    // reads the partial records.
    result.restored = restore(start, fragment, oldSize);
    unlock();
    if (cancelled) {
        result.outcome = Appended::Outcome::Cancelled;
        // A cancel that rolled back cleanly records no failure; one that could not roll back
        // leaves a System failure.
        if (!result.restored)
            fail(Failure::System, m_file.errorString());
        return result;
    }
    fail(why, systemError);
    result.outcome = Appended::Outcome::Failed;
    return result;
}

bool CatalogFile::restore(qint64 start, const QByteArray &fragment, qint64 oldSize)
{
    // Clears the error left by the failed write so that the text reported afterwards comes from
    // the restore steps.
    m_file.unsetError();
    // First the size, then the fragment bytes the records were written over.
    bool restored = m_file.resize(start);
    if (restored && !fragment.isEmpty())
        restored = m_file.seek(start) && m_file.write(fragment) == fragment.size();
    restored = restored && m_file.size() == oldSize;
    // Handed to the disk if it will take it; the bytes are back either way.
    g_sync(m_file);
    return restored;
}

bool CatalogFile::lockForWrite()
{
    return takeLock(FileLock::lockExclusive);
}

bool CatalogFile::lockForRead()
{
    // With no shared-read object the plain shared lock is taken, and unlockRead() releases it
    // through unlock().
    if (!m_sharedRead)
        return takeLock(FileLock::lockShared);
    QString why;
    // The same mapping as takeLock: Busy becomes Failure::Busy, and Failed becomes a System
    // failure with its reason.
    switch (m_sharedRead->acquire(m_file, m_lockTimeoutMs, &why)) {
    case FileLock::Result::Locked:
        return true;
    case FileLock::Result::Busy:
        return fail(Failure::Busy);
    case FileLock::Result::Failed:
        break;
    }
    return fail(Failure::System, why);
}

void CatalogFile::unlockRead()
{
    if (m_sharedRead)
        m_sharedRead->release(m_file);
    else
        unlock();
}

// lock is one of FileLock's lock functions; any result other than Locked sets the failure and
// returns false.
bool CatalogFile::takeLock(FileLock::Result (*lock)(QFile &, int, QString *))
{
    QString why;
    switch (lock(m_file, m_lockTimeoutMs, &why)) {
    case FileLock::Result::Locked:
        return true;
    case FileLock::Result::Busy:
        return fail(Failure::Busy);
    case FileLock::Result::Failed:
        break;
    }
    return fail(Failure::System, why);
}

void CatalogFile::unlock()
{
    FileLock::unlock(m_file);
}

namespace Catalog {

namespace {
bool done(CatalogFile &file, bool ok, QString *error)
{
    // The error text is copied while the file still holds it; the file is then always closed.
    if (!ok && error)
        *error = file.errorString();
    file.close();
    return ok;
}
} // namespace

bool readAt(const QString &path, qint64 position, TScheda *record, QString *error)
{
    CatalogFile file(path);
    if (!file.open(CatalogFile::Access::Read))
        return done(file, false, error);
    // Checked after open, so a position below 1 returns without done(); the destructor still
    // closes the file.
    if (position < 1) {
        if (error)
            *error = QStringLiteral("position %1 is not valid").arg(position);
        return false;
    }
    // The position is one-based, the file's index zero-based.
    return done(file, file.seek(position - 1) && file.read(record), error);
}

bool updateAt(const QString &path, qint64 position, const TScheda &record, QString *error)
{
    CatalogFile file(path);
    if (!file.open(CatalogFile::Access::ReadWrite))
        return done(file, false, error);
    if (position < 1) {
        if (error)
            *error = QStringLiteral("position %1 is not valid").arg(position);
        return false;
    }
    return done(file, file.seek(position - 1) && file.write(record), error);
}

qint64 append(const QString &path, const TScheda &record, QString *error)
{
    CatalogFile file(path);
    qint64 position = -1;
    if (file.open(CatalogFile::Access::ReadWrite))
        position = file.append(record);
    // Only a positive position counts as success, so -1 from append fills in the error text.
    done(file, position > 0, error);
    return position;
}

bool scan(const QString &path, const std::function<bool(qint64, const TScheda &)> &visit, QString *error)
{
    CatalogFile file(path);
    if (!file.open(CatalogFile::Access::Read))
        return done(file, false, error);
    const qint64 total = file.recordCount();
    // Stops at the count taken at open; records appended during the scan are not visited.
    while (file.currentIndex() < total) {
        const TScheda *record = file.next();
        if (!record)
            return done(file, false, error);
        // visit gets the one-based position, since next() has already advanced the index;
        // returning false ends the scan, which still counts as a success.
        if (!visit(file.currentIndex(), *record))
            break;
    }
    return done(file, true, error);
}

qint64 count(const QString &path, QString *error)
{
    CatalogFile file(path);
    if (!file.open(CatalogFile::Access::Read)) {
        done(file, false, error);
        return -1;
    }
    // Counts whole records only; a trailing fragment is left out.
    const qint64 n = file.recordCount();
    file.close();
    return n;
}

} // namespace Catalog
