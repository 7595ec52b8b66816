/*
 * Hands a sink's gathered bytes to its device only once a whole chunk has built up, or when
 * forced.
 */
#include "output/chunkedwrite.h"

namespace ChunkedWrite {

bool flush(QIODevice &out, QByteArray &buffer, bool force, QString *error)
{
    if (buffer.size() < Chunk && !force)
        return true;
    if (out.write(buffer) != buffer.size()) {
        *error = out.errorString();
        return false;
    }
    buffer.resize(0);
    return true;
}

} // namespace ChunkedWrite
