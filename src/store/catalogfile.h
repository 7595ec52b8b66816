#pragma once

#include "base/progress.h"
#include "store/filelock.h"
#include "store/filestamp.h"
#include "store/sharedreadlock.h"
#include "store/tscheda.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// A catalog file: TScheda records one after another, no header. Positions are
// 1-based; position p lies at byte (p - 1) * 3376. A trailing fragment shorter
// than a record is not counted.
//
// Every operation reports failure by returning false (or -1); failure() says
// what went wrong, for the front ends to word, and errorString() describes it
// for diagnostics (the system's own words where the system refused).
// Screens turn any failure into one message (CatalogAccessMessage).
//
// Records are read under a shared lock and written under an exclusive one,
// both operating-system locks on the whole file (FileLock), so that another
// process or workstation never sees a record half old and half new. Every
// write also brings the catalog's CatalogIndex up to date, under the same
// lock.
class CatalogFile final
{
public:
    enum class Access {
        // Reading and writing; a missing file is created empty. For the
        // steps that save cards.
        ReadWrite,
        // Reading only, so a catalog on a read-only medium or share can be
        // read; a missing file reads as an empty catalog and is not created.
        // (A missing folder is a failure: the medium is gone.)
        Read,
        // Reading only; a missing file is a failure (Failure::NotFound).
        ReadExisting,
    };

    enum class Failure {
        None,
        NotOpen,    // no successful open() before the operation
        NotFound,   // the file is not there (Access::ReadExisting)
        ReadOnly,   // a write on a file opened for reading
        Busy,       // another program held the lock for the whole wait
        OutOfRange, // a position before the first record or beyond the last
        PastEnd,    // a read after the last record
        System,     // the system refused; errorString() says why
        NotOnDisk,  // the bytes were written but the disk did not take them
    };

    // How an append of several records ended.
    struct Appended
    {
        enum class Outcome {
            Appended,
            Cancelled, // the progress function said stop: nothing was added
            Failed,    // failure() says why; nothing was added
        };
        Outcome outcome = Outcome::Failed;
        qint64 firstPosition = 0; // where the first record went (Appended)
        qint64 count = 0;         // how many records were added
        // False only when, after a failure, the file could not be put back
        // as it was: it may then hold part of what was being appended.
        bool restored = true;
    };

    // Fills the next record to append; false when there is none left.
    using RecordSource = std::function<bool(TScheda *record)>;

    explicit CatalogFile(const QString &path);
    ~CatalogFile();
    CatalogFile(const CatalogFile &) = delete;
    CatalogFile &operator=(const CatalogFile &) = delete;

    // Opens before record 1. See Access for what a missing file does.
    bool open(Access access = Access::ReadWrite);
    void close();
    bool isOpen() const { return m_open; }
    // False when Access::Read found no file: the catalog reads as empty.
    bool exists() const { return m_file.isOpen(); }

    // Which file is open, its size and times, read from the file system now;
    // exists is false when no file is open.
    FileStamp stamp() const { return FileStamp::of(m_file); }

    // File size div 3376, read from the file system each time, so records
    // appended by another process count.
    qint64 recordCount() const;
    // Bytes after the last whole record.
    qint64 trailingBytes() const;
    // k records lie before the current position afterwards (0 <= k <= count).
    bool seek(qint64 k);
    // Reads the record after the current position and advances by one.
    // Reading at the end is a failure.
    bool read(TScheda *record);
    // The same without a copy: the record lies in the read-ahead buffer and
    // stays valid until the next call on this file. nullptr on failure.
    const TScheda *next();
    // Reads up to `count` records after the current position straight into
    // `records`, under one shared lock, and advances past them. Returns how
    // many were read (fewer at the end of the file), or -1 on a failure,
    // reading at the end included.
    qint64 readMany(TScheda *records, qint64 count);
    // Writes the record after the current position (overwriting it, or
    // extending the file at the end) and advances by one. On return the
    // bytes have been handed to the operating system and flushed to disk.
    bool write(const TScheda &record);
    // Appends one record; returns its position, or -1. The same as
    // appendAll() with one record.
    qint64 append(const TScheda &record);
    // Appends every record `next` gives at the true end of the file (after
    // the last whole record, over a trailing fragment), all under one
    // exclusive lock, so nobody else appends in between and two processes
    // appending at once never write over each other. The bytes are on the
    // disk before it reports success. All or nothing: a failure part-way,
    // or `progress` returning false, puts the file back exactly as it was,
    // fragment bytes included. The current position ends after the last
    // record added. `progress` hears the records written so far against
    // `total`, the number the caller expects to append.
    Appended appendAll(const RecordSource &next, qint64 total = 0, const Progress &progress = {});

    // How long an operation waits for a lock held by another program (a
    // stale network client, say) before it gives up with Failure::Busy.
    static constexpr int LockTimeoutMs = 3000;
    // Another wait for this file; a negative one waits as long as it takes.
    void setLockTimeout(int ms) { m_lockTimeoutMs = ms; }
    // Reads of this handle take the shared lock through `lock`, shared with
    // other handles of the same file read at the same time on other threads
    // (see SharedReadLock); nullptr: this handle locks on its own again.
    void shareReadLock(std::shared_ptr<SharedReadLock> lock) { m_sharedRead = std::move(lock); }

    // Hands the written bytes to the disk. Replaceable so that tests can
    // make the flush fail after a write went through; returns the previous
    // function, and nullptr puts the real one back.
    using SyncFunction = bool (*)(QFile &file);
    static SyncFunction setSyncFunction(SyncFunction sync);

    qint64 currentIndex() const { return m_index; }
    bool atEnd() const { return m_index >= recordCount(); }

    Failure failure() const { return m_failure; }
    // What the system said about the last failure (System, NotFound), if
    // anything: the words a front end may quote.
    QString systemError() const { return m_error; }
    // The system's words, or a plain description of the failure, for
    // diagnostics.
    QString errorString() const;
    QString path() const { return m_file.fileName(); }

private:
    bool fail(Failure failure, const QString &systemError = {});
    bool lockForWrite();
    // A shared lock for reading: no other process writes while records are
    // read, so a record being overwritten is never read half old, half new.
    bool lockForRead();
    void unlockRead();
    bool takeLock(FileLock::Result (*lock)(QFile &, int, QString *));
    // Reads up to `count` records from record `index` on into `into`, under
    // the shared lock; 0 on a failure.
    qint64 fetch(qint64 index, TScheda *into, qint64 count);
    void unlock();
    // Puts the bytes from `start` on back to `fragment` and the size to
    // `oldSize`, after a failed or cancelled append.
    bool restore(qint64 start, const QByteArray &fragment, qint64 oldSize);

    QFile m_file;
    Access m_access = Access::ReadWrite;
    bool m_open = false;
    int m_lockTimeoutMs = LockTimeoutMs;
    std::shared_ptr<SharedReadLock> m_sharedRead;
    qint64 m_index = 0;
    // Read-ahead: m_buffered records starting at index m_bufferFirst, read
    // straight from disk into record objects.
    std::vector<TScheda> m_buffer;
    qint64 m_bufferFirst = 0;
    qint64 m_buffered = 0;
    Failure m_failure = Failure::None;
    QString m_error;
};

// The five ways screens use a catalog file: each opens the file, does its
// work and closes it again within one user action. Reading opens the file
// read-only, and a missing file reads as an empty catalog without being
// created; only the two writes open it for writing (and create it when it
// is missing, so a card saved into a catalog deleted meanwhile is kept).
namespace Catalog {

// `error`, when given, receives CatalogFile::errorString() on a failure.

// Reads the record at position p (1-based).
bool readAt(const QString &path, qint64 position, TScheda *record, QString *error = nullptr);
// Overwrites the record at position p.
bool updateAt(const QString &path, qint64 position, const TScheda &record, QString *error = nullptr);
// Appends; returns the new record's position, or -1.
qint64 append(const QString &path, const TScheda &record, QString *error = nullptr);
// Visits every record in order with its position; the visitor returns false
// to stop early. Returns false on a read failure.
bool scan(const QString &path, const std::function<bool(qint64 position, const TScheda &record)> &visit,
          QString *error = nullptr);
// Number of records, or -1.
qint64 count(const QString &path, QString *error = nullptr);

} // namespace Catalog
