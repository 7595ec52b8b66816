#pragma once

#include <QString>

#include <memory>

// Real file-system failures for tests that run as root, where permissions
// never refuse anything: a tiny tmpfs that fills up, and a read-only bind
// mount of a folder or of a single file onto itself.
//
// Each mount is unmounted by its destructor, also when the test fails
// half-way. The first mount moves the test process into a mount namespace of
// its own (when the system allows it), so that even a crashing test leaves
// nothing mounted behind on the machine.
//
//   QString why;
//   auto ro = ScratchMount::readOnlyBind(folder, &why);
//   if (!ro)
//       QSKIP(qPrintable(why));
class ScratchMount final
{
public:
    ~ScratchMount();
    ScratchMount(const ScratchMount &) = delete;
    ScratchMount &operator=(const ScratchMount &) = delete;

    // Mounts a tmpfs of `bytes` bytes (at least one page) on the existing,
    // empty folder `where`. `inodes` > 0 limits the number of files and
    // folders it can hold. nullptr on failure, with the reason (in English,
    // for QSKIP) in `why`.
    static std::unique_ptr<ScratchMount> tmpfs(const QString &where, qint64 bytes, QString *why, int inodes = 0);

    // Binds `path` (a folder or a file) read-only onto itself: its content
    // stays visible, but nothing under it can be changed, not even by root.
    static std::unique_ptr<ScratchMount> readOnlyBind(const QString &path, QString *why);

    // Writes a filler file into `folder` until the file system refuses more
    // bytes; returns the bytes written. For a tiny tmpfs this makes the next
    // write fail with "no space left on device".
    static qint64 fillUp(const QString &folder, const QString &fileName = QStringLiteral("riempitivo.bin"));

    // Creates empty files in `folder` until the file system has no file
    // entry (inode) left; returns how many it made. Creating any file there
    // then fails, however much space is free.
    static int exhaustInodes(const QString &folder);

    QString path() const { return m_path; }

private:
    explicit ScratchMount(const QString &path);

    QString m_path;
};
