#include "store/filelock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {
// Between two attempts at a lock another program holds. Short, so that a
// writer waiting behind another that saves card after card still finds the
// moment between two of its saves.
constexpr int kRetryMs = 1;

QDeadlineTimer deadlineFor(int timeoutMs)
{
    return timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
}
} // namespace

#ifdef Q_OS_WIN

FileLock::Result FileLock::lockExclusive(QFile &file, int timeoutMs, QString *error)
{
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    const QDeadlineTimer deadline = deadlineFor(timeoutMs);
    for (;;) {
        OVERLAPPED overlapped{};
        if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &overlapped))
            return Result::Locked;
        if (GetLastError() != ERROR_LOCK_VIOLATION) {
            if (error)
                *error = QStringLiteral("blocco dell'archivio non riuscito");
            return Result::Failed;
        }
        if (deadline.hasExpired())
            return Result::Busy;
        QThread::msleep(kRetryMs);
    }
}

FileLock::Result FileLock::lockShared(QFile &file, int timeoutMs, QString *error)
{
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    const QDeadlineTimer deadline = deadlineFor(timeoutMs);
    for (;;) {
        OVERLAPPED overlapped{};
        if (LockFileEx(h, LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &overlapped))
            return Result::Locked;
        if (GetLastError() != ERROR_LOCK_VIOLATION) {
            if (error)
                *error = QStringLiteral("blocco dell'archivio non riuscito");
            return Result::Failed;
        }
        if (deadline.hasExpired())
            return Result::Busy;
        QThread::msleep(kRetryMs);
    }
}

void FileLock::unlock(QFile &file)
{
    OVERLAPPED overlapped{};
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    UnlockFileEx(h, 0, MAXDWORD, MAXDWORD, &overlapped);
}

bool FileLock::syncToDisk(QFile &file)
{
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()))) != 0;
}

#else

FileLock::Result FileLock::lockExclusive(QFile &file, int timeoutMs, QString *error)
{
    const QDeadlineTimer deadline = deadlineFor(timeoutMs);
    for (;;) {
        struct flock lock
        {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0;
        lock.l_len = 0; // the whole file, however far it grows
        if (::fcntl(file.handle(), F_SETLK, &lock) == 0)
            return Result::Locked;
        const int code = errno;
        if (code == EINTR)
            continue;
        if (code != EACCES && code != EAGAIN) {
            if (error)
                *error = QString::fromLocal8Bit(std::strerror(code));
            return Result::Failed;
        }
        if (deadline.hasExpired())
            return Result::Busy;
        QThread::msleep(kRetryMs);
    }
}

FileLock::Result FileLock::lockShared(QFile &file, int timeoutMs, QString *error)
{
    const QDeadlineTimer deadline = deadlineFor(timeoutMs);
    for (;;) {
        struct flock lock
        {};
        lock.l_type = F_RDLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0;
        lock.l_len = 0;
        if (::fcntl(file.handle(), F_SETLK, &lock) == 0)
            return Result::Locked;
        const int code = errno;
        if (code == EINTR)
            continue;
        if (code == ENOLCK || code == EOPNOTSUPP)
            return Result::Locked;
        if (code != EACCES && code != EAGAIN) {
            if (error)
                *error = QString::fromLocal8Bit(std::strerror(code));
            return Result::Failed;
        }
        if (deadline.hasExpired())
            return Result::Busy;
        QThread::msleep(kRetryMs);
    }
}

void FileLock::unlock(QFile &file)
{
    struct flock lock
    {};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    ::fcntl(file.handle(), F_SETLK, &lock);
}

bool FileLock::syncToDisk(QFile &file)
{
    return ::fsync(file.handle()) == 0;
}

#endif
