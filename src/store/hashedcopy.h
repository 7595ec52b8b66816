#pragma once

#include "store/filehash.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QFile;

// The one way files are copied where the copy must be trusted (velmira-cli
// backup and "Copia su chiavetta", the safety copies and their restore):
// the source is read once, from its start to its end, each chunk hashed and
// written to the copy on its way. The copy is checked either as it is
// written (each chunk read back at once and compared with what was read,
// while both are still in the processor's cache) or later, by reading it
// back with hashOf() and comparing hashes. The hash is the caller's choice.
namespace HashedCopy {

enum class Pumped { Done, Failed, Stopped, CopyDiffers };

struct Result
{
    Pumped pumped = Pumped::Failed;
    QByteArray hash; // raw digest of the bytes read, when Done
    qint64 bytes = 0;
    QString systemError; // the system's words, when Failed
};

// Hears each chunk read; false stops the work.
using Advance = std::function<bool(qint64 bytes)>;
// Sees each chunk read, in order (a catalog's records, say).
using Look = std::function<void(const char *data, qint64 size)>;

enum class ReadBack { Later, AsWritten };

// Reads `in` from its start into `out` (when given; the copy is flushed),
// hashing. With ReadBack::AsWritten every chunk written is read back from
// the copy and compared: CopyDiffers when it is not what was read.
Result pump(QFile &in, QFile *out, FileHash::Kind kind, const Advance &advance = {}, const Look &look = {},
            ReadBack readBack = ReadBack::Later);

// The hash of the file at `path`.
Result hashOf(const QString &path, FileHash::Kind kind, const Advance &advance = {});

} // namespace HashedCopy
