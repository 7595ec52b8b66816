/*
 * Lets callers fill a temporary file beside the target, named from the target and the process id.
 * commit syncs it and renames it over the target. The destructor removes the temporary unless
 * commit or discard has already run.
 */
#include "cli/atomicfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

AtomicFile::AtomicFile(const QString &target)
    : m_target(target)
{
    const QFileInfo info(target);
    // Same folder as the target, so the final rename never crosses devices.
    m_temp = info.absolutePath() + QStringLiteral("/.") + info.fileName()
        + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
    // Removes any file already at the temporary name, so the writer starts from nothing.
    QFile::remove(m_temp);
}

AtomicFile::~AtomicFile()
{
    if (!m_done)
        discard();
}

void AtomicFile::discard()
{
    QFile::remove(m_temp);
    m_done = true;
}

bool AtomicFile::commit()
{
    // Marked done first: whether commit succeeds or fails, the destructor does not remove anything
    // afterwards.
    m_done = true;
#ifdef Q_OS_WIN
    // On Windows a single write-through move replaces the target. On failure the temporary is
    // deleted and the target is left as it was.
    if (!MoveFileExW(reinterpret_cast<const wchar_t *>(m_temp.utf16()),
                     reinterpret_cast<const wchar_t *>(m_target.utf16()),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        m_error = QStringLiteral("impossibile sostituire %1").arg(m_target);
        QFile::remove(m_temp);
        return false;
    }
    return true;
#else
    const QByteArray temp = QFile::encodeName(m_temp);
    // On other systems the temporary is reopened read-only so it can be fsync'd before the rename.
    // A failed open, sync or rename reports the errno text.
    const int fd = ::open(temp.constData(), O_RDONLY);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced || ::rename(temp.constData(), QFile::encodeName(m_target).constData()) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(m_temp);
        return false;
    }
    return true;
#endif
}
