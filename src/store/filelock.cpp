#include "store/filelock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <atomic>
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

bool FileLock::locksBelongToHandle()
{
    return true;
}

#else

namespace {
// Open-file-description locks belong to the open handle, as on Windows: a
// second handle of the same catalog in this process (another thread reading
// or writing it) waits for the first like another program would, and
// closing it leaves the first handle's lock in place. Classic record locks
// belong to the process instead, so they serve only where the system has
// no others (before Linux 3.15, or a system without them).
#ifdef F_OFD_SETLK
std::atomic<bool> g_perHandle{true};

int setLock(int fd, struct flock *lock)
{
    if (g_perHandle.load(std::memory_order_relaxed)) {
        lock->l_pid = 0;
        if (::fcntl(fd, F_OFD_SETLK, lock) == 0)
            return 0;
        if (errno != EINVAL)
            return -1;
        g_perHandle.store(false, std::memory_order_relaxed);
    }
    return ::fcntl(fd, F_SETLK, lock);
}
#else
int setLock(int fd, struct flock *lock)
{
    return ::fcntl(fd, F_SETLK, lock);
}
#endif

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
        if (setLock(file.handle(), &lock) == 0)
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
    setLock(file.handle(), &lock);
}

bool FileLock::locksBelongToHandle()
{
#ifdef F_OFD_SETLK
    return g_perHandle.load(std::memory_order_relaxed);
#else
    return false;
#endif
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
