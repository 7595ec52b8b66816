#pragma once

#include "store/filelock.h"

#include <mutex>

class QFile;

// The shared lock on a catalog for several handles of the same file that
// this program reads through at once, on threads of their own.
//
// Where locks belong to the handle (Linux, Windows) each handle takes and
// lets go of its own. Where only classic POSIX record locks exist, the lock
// belongs to the process: when one handle let its shared lock go, another
// thread still reading through another handle would read unguarded while a
// writer elsewhere may write. There the handles that share one
// SharedReadLock keep the system's lock from the first that needs it until
// the last is done, and must stay open until then, since closing any handle
// of a file lets the process's locks on it go too.
class SharedReadLock final
{
public:
    FileLock::Result acquire(QFile &file, int timeoutMs, QString *error);
    void release(QFile &file);

private:
    std::mutex m_mutex;
    int m_holders = 0;
};
