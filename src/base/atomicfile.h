#pragma once

#include <QFile>
#include <QString>

// Replaces a file all at once: the new content is written beside the target
// under a temporary name, put on the disk and only then renamed over the
// target. A failure at any point (a full disk, a read-only medium, a write
// refused half-way) removes the temporary file and leaves the target exactly
// as it was, or absent if it was absent.
//
//   AtomicFile out(path);
//   if (!out.open())
//       return fail(out.errorString());
//   out.file().write(bytes);
//   if (!out.commit())
//       return fail(out.errorString());
//
// A target that is a symbolic link is replaced where the link points, and a
// target that exists keeps its permissions.
class AtomicFile final
{
public:
    explicit AtomicFile(const QString &target);
    // Discards the temporary file unless committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Creates the temporary file and opens it for writing through file().
    bool open();
    // Creates the temporary file empty and leaves it closed, for a writer
    // that opens tempPath() on its own (a library that takes a file name).
    bool prepare();

    QFile &file() { return m_file; }
    // The file that is replaced.
    QString target() const { return m_target; }
    // Valid after open() or prepare().
    QString tempPath() const { return m_temp; }

    // Writes out what file() still buffers and checks that every write went
    // through, hands the bytes to the disk, then renames the temporary file
    // over the target. False on any failure, with the target untouched.
    bool commit();
    // Removes the temporary file; the target stays as it was.
    void discard();

    // The system's words for the last failure.
    QString errorString() const { return m_error; }

private:
    bool create();
    bool fail(const QString &why);

    QString m_target;
    QString m_temp;
    QFile m_file;
    bool m_created = false;
    QString m_error;
};
