#pragma once

#include <QString>
#include <QtGlobal>

class QFileDevice;

// What the file system says about a file, enough to tell whether it is still
// the file, with the same bytes, that was read before: which file it is
// (device and inode; volume serial number and file index on Windows), its
// size, and when its contents and its entry last changed, to the nanosecond
// where the file system keeps them.
//
// Equal stamps do not prove equal contents on their own: a file system keeps
// its times to some granularity (two seconds on FAT), and a write within the
// same tick leaves the times as they were. settledAt() says when that cannot
// have happened.
struct FileStamp
{
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0; // contents, since the epoch
    qint64 changedNs = 0;  // contents or entry (Unix ctime); the same as modifiedNs where there is none
    quint64 device = 0;
    quint64 inode = 0;

    // The stamp of the file at `path`; exists is false when there is none.
    static FileStamp of(const QString &path);
    // The stamp of an open file, through its handle.
    static FileStamp of(const QFileDevice &file);

    // Now, on this computer's clock, in nanoseconds since the epoch.
    static qint64 nowNs();

    // Coarse file systems keep modification times to two seconds.
    static constexpr qint64 CoarseNs = 2'000'000'000;

    // Whether a write after `momentNs` would have moved the modification
    // time away from this stamp's: it lies more than CoarseNs before that
    // moment. Times from a file server are compared with this computer's
    // clock.
    bool settledAt(qint64 momentNs) const;

    // Whether the file system keeps times finer than a second: the
    // modification time has a fraction of a second.
    bool hasFineTimes() const;

    bool sameFile(const FileStamp &other) const
    {
        return exists && other.exists && device == other.device && inode == other.inode;
    }

    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};
