#pragma once

#include <QFile>
#include <QString>

// The exclusive lock the application takes on a catalog file while it
// writes a record: an operating-system lock on the whole file (POSIX record
// lock, LockFileEx on Windows), so it holds across processes and across
// workstations sharing the folder. Whoever holds it may read a catalog that
// no one can change meanwhile, or write records no one else writes over.
//
// The file is opened once and read and written through file() while the
// lock is held: a POSIX lock ends as soon as the process closes any handle
// of the file.
class CatalogLock final
{
public:
    explicit CatalogLock(const QString &path);
    ~CatalogLock();
    CatalogLock(const CatalogLock &) = delete;
    CatalogLock &operator=(const CatalogLock &) = delete;

    // Opens the existing file for reading and writing and waits for the
    // lock. False (errorString() says why) when either fails.
    bool acquire();
    void release();

    QFile &file() { return m_file; }
    // Hands what was written to the disk itself.
    bool flushToDisk();
    QString errorString() const { return m_error; }

private:
    QFile m_file;
    bool m_locked = false;
    QString m_error;
};
