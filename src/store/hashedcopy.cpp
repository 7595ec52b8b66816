#include "store/hashedcopy.h"

#include <QFile>

#include <cstring>

namespace {

// Small enough that a chunk read, hashed, written, read back and compared
// stays in the processor's cache all along; large enough that the system
// calls cost nothing beside the bytes.
constexpr qint64 kChunk = 1 << 18;

} // namespace

namespace HashedCopy {

Result pump(QFile &in, QFile *out, FileHash::Kind kind, const Advance &advance, const Look &look, ReadBack readBack)
{
    Result result;
    if (!in.seek(0)) {
        result.systemError = in.errorString();
        return result;
    }
    // The copy read back through a handle of its own, so reading never
    // moves where the next chunk is written.
    QFile back;
    QByteArray again;
    if (out && readBack == ReadBack::AsWritten) {
        back.setFileName(out->fileName());
        if (!out->flush() || !back.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            result.systemError = back.errorString();
            return result;
        }
        again.resize(kChunk);
    }
    FileHash hash(kind);
    QByteArray chunk(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(chunk.data(), kChunk);
        if (n < 0) {
            result.systemError = in.errorString();
            return result;
        }
        if (n == 0)
            break;
        hash.add(QByteArrayView(chunk.constData(), n));
        if (look)
            look(chunk.constData(), n);
        if (out && (out->write(chunk.constData(), n) != n || (back.isOpen() && !out->flush()))) {
            result.systemError = out->errorString();
            return result;
        }
        if (back.isOpen()) {
            const qint64 read = back.read(again.data(), n);
            if (read < 0) {
                result.systemError = back.errorString();
                return result;
            }
            if (read != n || std::memcmp(again.constData(), chunk.constData(), size_t(n)) != 0) {
                result.pumped = Pumped::CopyDiffers;
                return result;
            }
        }
        result.bytes += n;
        if (advance && !advance(n)) {
            result.pumped = Pumped::Stopped;
            return result;
        }
    }
    if (out && !out->flush()) {
        result.systemError = out->errorString();
        return result;
    }
    // Nothing after the end: the copy holds exactly what was read.
    if (back.isOpen() && back.read(again.data(), 1) != 0) {
        result.pumped = Pumped::CopyDiffers;
        return result;
    }
    result.hash = hash.result();
    result.pumped = Pumped::Done;
    return result;
}

Result hashOf(const QString &path, FileHash::Kind kind, const Advance &advance)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        Result failed;
        failed.systemError = file.errorString();
        return failed;
    }
    return pump(file, nullptr, kind, advance);
}

} // namespace HashedCopy
