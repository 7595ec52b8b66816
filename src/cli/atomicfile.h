#pragma once

#include <QString>

// A file written beside its target under a temporary name and renamed over
// the target only once it is complete and on disk, so a failure never leaves
// a half-written file (nor spoils an older one of the same name). Writers
// that need a file name of their own (libraries that open the file
// themselves) write to tempPath().
class AtomicFile final
{
public:
    explicit AtomicFile(const QString &target);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    QString target() const { return m_target; }
    QString tempPath() const { return m_temp; }

    // Flushes the temporary file to disk and renames it over the target.
    bool commit();
    // Removes the temporary file; also done by the destructor unless
    // committed.
    void discard();

    QString errorString() const { return m_error; }

private:
    QString m_target;
    QString m_temp;
    QString m_error;
    bool m_done = false;
};
