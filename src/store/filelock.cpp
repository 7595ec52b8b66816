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

namespace {
FileLock::Result lockWhole(QFile &file, bool exclusive, int timeoutMs, QString *error)
{
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    const QDeadlineTimer deadline = deadlineFor(timeoutMs);
    for (;;) {
        OVERLAPPED overlapped{};
        if (LockFileEx(h, flags, 0, MAXDWORD, MAXDWORD, &overlapped))
            return FileLock::Result::Locked;
        const DWORD code = GetLastError();
        if (code != ERROR_LOCK_VIOLATION) {
            // The system's own words, as on other systems.
            if (error)
                *error = qt_error_string(int(code));
            return FileLock::Result::Failed;
        }
        if (deadline.hasExpired())
            return FileLock::Result::Busy;
        QThread::msleep(kRetryMs);
    }
}
} // namespace

void FileLock::unlock(QFile &file)
{
    OVERLAPPED overlapped{};
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    UnlockFileEx(h, 0, MAXDWORD, MAXDWORD, &overlapped);
}

#else

namespace {
FileLock::Result lockWhole(QFile &file, bool exclusive, int timeoutMs, QString *error)
{
    const QDeadlineTimer deadline = deadlineFor(timeoutMs);
    for (;;) {
        struct flock lock
        {};
        lock.l_type = exclusive ? F_WRLCK : F_RDLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0;
        lock.l_len = 0; // the whole file, however far it grows
        if (::fcntl(file.handle(), F_SETLK, &lock) == 0)
            return FileLock::Result::Locked;
        const int code = errno;
        if (code == EINTR)
            continue;
        // A file system without locks is read as it always was.
        if (!exclusive && (code == ENOLCK || code == EOPNOTSUPP))
            return FileLock::Result::Locked;
        if (code != EACCES && code != EAGAIN) {
            if (error)
                *error = QString::fromLocal8Bit(std::strerror(code));
            return FileLock::Result::Failed;
        }
        if (deadline.hasExpired())
            return FileLock::Result::Busy;
        QThread::msleep(kRetryMs);
    }
}
} // namespace

void FileLock::unlock(QFile &file)
{
    struct flock lock
    {};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    ::fcntl(file.handle(), F_SETLK, &lock);
}

#endif

FileLock::Result FileLock::lockExclusive(QFile &file, int timeoutMs, QString *error)
{
    return lockWhole(file, true, timeoutMs, error);
}

FileLock::Result FileLock::lockShared(QFile &file, int timeoutMs, QString *error)
{
    return lockWhole(file, false, timeoutMs, error);
}
