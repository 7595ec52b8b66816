/*
 * Counts the handles reading one catalog in this process, so the shared POSIX lock is taken by the
 * first of them and dropped by the last. On Windows each handle simply locks and unlocks by
 * itself.
 */
#include "store/sharedreadlock.h"

FileLock::Result SharedReadLock::acquire(QFile &file, int timeoutMs, QString *error)
{
#ifdef Q_OS_WIN
    return FileLock::lockShared(file, timeoutMs, error);
#else
    const std::lock_guard lock(m_mutex);
    // The process already holds the lock, so a further reader only counts; it neither waits nor
    // touches the file.
    if (m_holders > 0) {
        ++m_holders;
        return FileLock::Result::Locked;
    }
    const FileLock::Result result = FileLock::lockShared(file, timeoutMs, error);
    if (result == FileLock::Result::Locked)
        ++m_holders;
    return result;
#endif
}

void SharedReadLock::release(QFile &file)
{
#ifdef Q_OS_WIN
    FileLock::unlock(file);
#else
    const std::lock_guard lock(m_mutex);
    // Any handle of the file lets the process's lock go.
    if (m_holders > 0 && --m_holders == 0)
        FileLock::unlock(file);
#endif
}
