#include "store/filestamp.h"

#include <QFile>
#include <QFileDevice>

#include <chrono>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace {

#ifdef Q_OS_WIN

// FILETIME counts 100 ns from 1601; the stamp counts ns from 1970.
qint64 epochNs(LONGLONG fileTime)
{
    return (fileTime - 116444736000000000LL) * 100;
}

FileStamp fromHandle(HANDLE h)
{
    FileStamp stamp;
    BY_HANDLE_FILE_INFORMATION info{};
    FILE_BASIC_INFO basic{};
    if (h == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(h, &info)
        || !GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic))
        return stamp;
    stamp.exists = true;
    stamp.size = (qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    stamp.modifiedNs = epochNs(basic.LastWriteTime.QuadPart);
    stamp.changedNs = epochNs(basic.ChangeTime.QuadPart);
    stamp.device = info.dwVolumeSerialNumber;
    stamp.inode = (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return stamp;
}

#else

FileStamp fromStat(const struct stat &st)
{
    FileStamp stamp;
    stamp.exists = true;
    stamp.size = st.st_size;
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    stamp.changedNs = qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
    stamp.device = quint64(st.st_dev);
    stamp.inode = quint64(st.st_ino);
    return stamp;
}

#endif

} // namespace

FileStamp FileStamp::of(const QString &path)
{
#ifdef Q_OS_WIN
    // Only the attributes are asked for, and every kind of sharing allowed,
    // so a file another program holds open is still looked at.
    HANDLE h = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return {};
    const FileStamp stamp = fromHandle(h);
    CloseHandle(h);
    return stamp;
#else
    struct stat st
    {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return fromStat(st);
#endif
}

FileStamp FileStamp::of(const QFileDevice &file)
{
    if (!file.isOpen() || file.handle() < 0)
        return {};
#ifdef Q_OS_WIN
    return fromHandle(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle())));
#else
    struct stat st
    {};
    if (::fstat(file.handle(), &st) != 0)
        return {};
    return fromStat(st);
#endif
}

qint64 FileStamp::nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool FileStamp::settledAt(qint64 momentNs) const
{
    if (!exists)
        return true;
    // The change time moves with every write too, but a write that leaves
    // the contents' time where it was is not the race this guards against.
    return momentNs - modifiedNs > CoarseNs;
}

bool FileStamp::hasFineTimes() const
{
    constexpr qint64 second = 1'000'000'000;
    return modifiedNs % second != 0;
}
