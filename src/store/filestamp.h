#pragma once

#include <QString>

class QFile;

// A file's size and modification time to the nanosecond: what tells the
// safety copies that a file changed, without reading it. Two saves within
// the same millisecond still differ here, where the file system keeps
// nanoseconds (Windows keeps tenths of microseconds).
struct FileStamp
{
    qint64 size = -1; // -1: no such file
    qint64 modifiedNs = 0;

    bool exists() const { return size >= 0; }
    friend bool operator==(const FileStamp &, const FileStamp &) = default;

    static FileStamp of(const QString &path);
    // Of an open file, e.g. one read under its lock.
    static FileStamp of(const QFile &file);
};
