#pragma once

#include "store/filelock.h"
#include "store/tscheda.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <vector>

// A catalog file: TScheda records one after another, no header. Positions are
// 1-based; position p lies at byte (p - 1) * 3376. A trailing fragment shorter
// than a record is not counted.
//
// Every operation reports failure by returning false (or -1); errorString()
// says why. Screens turn any failure into accessFailureMessage().
class CatalogFile final
{
public:
    explicit CatalogFile(const QString &path);
    ~CatalogFile();
    CatalogFile(const CatalogFile &) = delete;
    CatalogFile &operator=(const CatalogFile &) = delete;

    // Opens for reading and writing, before record 1; a missing file is
    // created empty.
    bool open();
    void close();
    bool isOpen() const { return m_file.isOpen(); }

    // File size div 3376, read from the file system each time, so records
    // appended by another process count.
    qint64 recordCount() const;
    // k records lie before the current position afterwards (0 <= k <= count).
    bool seek(qint64 k);
    // Reads the record after the current position and advances by one.
    // Reading at the end is a failure.
    bool read(TScheda *record);
    // The same without a copy: the record lies in the read-ahead buffer and
    // stays valid until the next call on this file. nullptr on failure.
    const TScheda *next();
    // Writes the record after the current position (overwriting it, or
    // extending the file at the end) and advances by one. On return the
    // bytes have been handed to the operating system and flushed to disk.
    bool write(const TScheda &record);
    // Appends at the true end of the file under an exclusive lock, so two
    // processes appending at once never write over each other. Returns the
    // new record's position, or -1. The current position ends after it.
    // A failure after the bytes were written (the flush to disk) takes them
    // back off the end, so the record is either saved or not there at all.
    qint64 append(const TScheda &record);

    // How long a write waits for a lock held by another program (a stale
    // network client, say) before it gives up and fails.
    static constexpr int LockTimeoutMs = 3000;

    // Hands the written bytes to the disk. Replaceable so that tests can
    // make the flush fail after a write went through; returns the previous
    // function, and nullptr puts the real one back.
    using SyncFunction = bool (*)(QFile &file);
    static SyncFunction setSyncFunction(SyncFunction sync);

    qint64 currentIndex() const { return m_index; }
    bool atEnd() const { return m_index >= recordCount(); }

    QString errorString() const { return m_error; }
    QString path() const { return m_file.fileName(); }

    // The one message shown when a catalog cannot be used.
    static QString accessFailureMessage();

private:
    bool fail(const QString &what);
    bool writeAt(qint64 index, const QByteArray &bytes);
    bool lockForWrite();
    // A shared lock for reading: no other process writes while records are
    // read, so a record being overwritten is never read half old, half new.
    bool lockForRead();
    bool takeLock(FileLock::Result (*lock)(QFile &, int, QString *));
    void unlock();

    QFile m_file;
    qint64 m_index = 0;
    // Read-ahead: m_buffered records starting at index m_bufferFirst, read
    // straight from disk into record objects.
    std::vector<TScheda> m_buffer;
    qint64 m_bufferFirst = 0;
    qint64 m_buffered = 0;
    QString m_error;
};

// The five ways screens use a catalog file: each opens the file, does its
// work and closes it again within one user action.
namespace Catalog {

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
