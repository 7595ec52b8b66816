#include "cli/cataloglock.h"

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

CatalogLock::CatalogLock(const QString &path)
    : m_file(path)
{}

CatalogLock::~CatalogLock()
{
    release();
}

bool CatalogLock::flushToDisk()
{
#ifdef Q_OS_WIN
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(m_file.handle()))) != 0;
#else
    return ::fsync(m_file.handle()) == 0;
#endif
}

#ifdef Q_OS_WIN

bool CatalogLock::acquire()
{
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)) {
        m_error = m_file.errorString();
        return false;
    }
    OVERLAPPED overlapped{};
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(m_file.handle()));
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &overlapped)) {
        m_error = QStringLiteral("archivio bloccato da un altro programma");
        m_file.close();
        return false;
    }
    m_locked = true;
    return true;
}

void CatalogLock::release()
{
    if (m_locked) {
        OVERLAPPED overlapped{};
        HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(m_file.handle()));
        UnlockFileEx(h, 0, MAXDWORD, MAXDWORD, &overlapped);
        m_locked = false;
    }
    if (m_file.isOpen())
        m_file.close();
}

#else

bool CatalogLock::acquire()
{
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)) {
        m_error = m_file.errorString();
        return false;
    }
    struct flock lock
    {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0; // the whole file, however far it grows
    while (::fcntl(m_file.handle(), F_SETLKW, &lock) == -1) {
        if (errno != EINTR) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            m_file.close();
            return false;
        }
    }
    m_locked = true;
    return true;
}

void CatalogLock::release()
{
    if (m_locked) {
        struct flock lock
        {};
        lock.l_type = F_UNLCK;
        lock.l_whence = SEEK_SET;
        ::fcntl(m_file.handle(), F_SETLK, &lock);
        m_locked = false;
    }
    if (m_file.isOpen())
        m_file.close();
}

#endif
