#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// The export sinks gather their output in memory and hand it to the file a
// chunk at a time: few system calls, and memory bounded whatever the
// catalog's size.
namespace ChunkedWrite {

inline constexpr qsizetype Chunk = 1 << 20;

// Writes `buffer` to `out` once it holds a chunk, or at once when `force`;
// then empties it, keeping its allocation for the next chunk. On a short
// write returns false and sets `error` to the device's reason.
bool flush(QIODevice &out, QByteArray &buffer, bool force, QString *error);

} // namespace ChunkedWrite
