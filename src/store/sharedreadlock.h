#pragma once

#include "store/filelock.h"

#include <mutex>

class QFile;

// The shared lock on a catalog for several handles of the same file that
// this program reads through at once, on threads of their own.
//
// A POSIX record lock belongs to the process, not to the handle: when one
// handle lets its shared lock go, the process no longer holds one at all, and
// another thread still reading through another handle would read unguarded,
// while a writer elsewhere may write. Handles that share one SharedReadLock
// take the system's lock when the first of them needs it and let it go when
// the last is done. (On Windows locks belong to the handle: each simply takes
// its own.) The handles must stay open until the last is done, since closing
// any handle of a file lets the process's locks on it go too.
class SharedReadLock final
{
public:
    FileLock::Result acquire(QFile &file, int timeoutMs, QString *error);
    void release(QFile &file);

private:
    std::mutex m_mutex;
    int m_holders = 0;
};
