/*
 * Pushes bytes already written to a file down to the storage device. flush syncs an open Qt file
 * through its descriptor, and flushPath first opens a file by its path for writers that used their
 * own handle.
 */
#include "base/disksync.h"

#include <QFile>
#include <QFileDevice>
#include <QString>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace DiskSync {

bool flush(QFileDevice &file)
{
    // A closed device, or one without an operating-system descriptor, cannot be synced and fails.
    if (!file.isOpen() || file.handle() < 0)
        return false;
#ifdef Q_OS_WIN
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()))) != 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

bool flushPath(const QString &path)
{
    QFile file(path);
    // Windows flushes only through a handle that may write.
#ifdef Q_OS_WIN
    const QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::ExistingOnly;
#else
    const QIODevice::OpenMode mode = QIODevice::ReadOnly;
#endif
    return file.open(mode) && flush(file);
}

} // namespace DiskSync
