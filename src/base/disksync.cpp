#include "base/disksync.h"

#include <QFile>
#include <QFileDevice>
#include <QString>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace DiskSync {

bool flush(QFileDevice &file)
{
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

bool flushFolder(const QString &folder)
{
#ifdef Q_OS_WIN
    // NTFS makes a rename durable with the file (MOVEFILE_WRITE_THROUGH).
    Q_UNUSED(folder);
    return true;
#else
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
#endif
}

} // namespace DiskSync
