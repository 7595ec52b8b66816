#pragma once

#include <QString>

class QFile;

// The operating-system locks that guard a catalog: an exclusive lock on the
// whole file while records are written, a shared one while they are read
// (POSIX record locks, LockFileEx on Windows), so they hold across processes
// and across workstations sharing the folder. POSIX record locks rather than
// flock(): they are honoured over NFS and SMB mounts too, where shared
// catalogs usually sit.
//
// The lock belongs to the open handle of `file` (open-file-description locks
// on Linux), so two handles of one catalog in this process exclude each other
// as two programs do. Where the system has only classic record locks, the
// lock belongs to the process and ends as soon as it closes any handle of
// the same file (see locksBelongToHandle). Both kinds exclude each other, so
// either works against the other on a shared folder.
namespace FileLock {

enum class Result { Locked, Busy, Failed };

// Takes the lock on an open file, trying again without blocking until
// `timeoutMs` has passed (a negative timeout waits as long as it takes).
// Never blocks inside the system call, so a lock left behind by a program
// that hangs cannot freeze the caller beyond the timeout. `error` (if given)
// says why on Failed.
Result lockExclusive(QFile &file, int timeoutMs, QString *error = nullptr);
// The same for reading: any number of readers hold it at once, but not while
// a writer holds the exclusive lock. On a file system without locks it
// reports Locked, so that reading works there as it always did.
Result lockShared(QFile &file, int timeoutMs, QString *error = nullptr);
void unlock(QFile &file);
// True where each handle holds its own lock; false where the process holds
// it for all its handles (classic POSIX record locks), known for certain
// after the first lock was taken.
bool locksBelongToHandle();

} // namespace FileLock
