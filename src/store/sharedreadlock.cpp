#include "store/sharedreadlock.h"

FileLock::Result SharedReadLock::acquire(QFile &file, int timeoutMs, QString *error)
{
    // Where each handle holds its own lock, each simply takes its own.
    const FileLock::Result own = FileLock::lockShared(file, timeoutMs, error);
    if (own != FileLock::Result::Locked || FileLock::locksBelongToHandle())
        return own;
    // Where the process holds it, the first holder's lock serves all.
    const std::lock_guard lock(m_mutex);
    ++m_holders;
    return own;
}

void SharedReadLock::release(QFile &file)
{
    if (FileLock::locksBelongToHandle()) {
        FileLock::unlock(file);
        return;
    }
    const std::lock_guard lock(m_mutex);
    // Any handle of the file lets the process's lock go.
    if (m_holders > 0 && --m_holders == 0)
        FileLock::unlock(file);
}
