#include "cli/cataloglock.h"

#include "store/filelock.h"

CatalogLock::CatalogLock(const QString &path)
    : m_file(path)
{}

CatalogLock::~CatalogLock()
{
    release();
}

bool CatalogLock::flushToDisk()
{
    return FileLock::syncToDisk(m_file);
}

bool CatalogLock::acquire()
{
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)) {
        m_error = m_file.errorString();
        return false;
    }
    // A command on the terminal waits for a workstation that is saving as
    // long as it takes; the user can always interrupt it.
    if (FileLock::lockExclusive(m_file, -1, &m_error) != FileLock::Result::Locked) {
        m_file.close();
        return false;
    }
    m_locked = true;
    return true;
}

void CatalogLock::release()
{
    if (m_locked) {
        FileLock::unlock(m_file);
        m_locked = false;
    }
    if (m_file.isOpen())
        m_file.close();
}
