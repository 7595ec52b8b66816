#include "store/filestamp.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <QDateTime>
#else
#include <sys/stat.h>
#endif

namespace {

#ifndef Q_OS_WIN
FileStamp fromStat(const struct stat &info)
{
    return {qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}
#endif

} // namespace

FileStamp FileStamp::of(const QString &path)
{
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    // Qt reads the time to the millisecond; the size says the rest.
    return {info.size(), info.lastModified().toMSecsSinceEpoch() * 1000000};
#else
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return fromStat(info);
#endif
}

FileStamp FileStamp::of(const QFile &file)
{
#ifdef Q_OS_WIN
    return of(file.fileName());
#else
    struct stat info {};
    if (file.handle() < 0 || ::fstat(file.handle(), &info) != 0)
        return {};
    return fromStat(info);
#endif
}
