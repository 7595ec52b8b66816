#pragma once

class QFileDevice;
class QString;

// Handing written bytes to the disk itself (fsync, FlushFileBuffers), not
// only to the operating system's cache: what is reported saved survives a
// power cut or a stick pulled out right after.
namespace DiskSync {

// The file must be open (for writing, on Windows).
bool flush(QFileDevice &file);

// The same for a file written through another handle (a library that opens
// the file itself), by its path.
bool flushPath(const QString &path);

} // namespace DiskSync
