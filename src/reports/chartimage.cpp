#include "reports/chartimage.h"

#include "base/atomicfile.h"

#include <QBuffer>
#include <QImageWriter>

namespace ChartImage {

Saved savePng(const QImage &image, const QString &path)
{
    Saved saved;
    if (image.isNull())
        return saved;
    // Encoded in memory first: a disk that refuses the bytes is then told
    // by the file, in the system's words, and not by the encoder half way
    // through its picture (where Qt's PNG writer also loses its memory).
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        saved.systemError = writer.errorString();
        return saved;
    }
    AtomicFile out(path);
    if (!out.open()) {
        saved.systemError = out.errorString();
        return saved;
    }
    if (out.file().write(png) != png.size()) {
        saved.systemError = out.file().errorString();
        return saved;
    }
    if (!out.commit()) {
        saved.systemError = out.errorString();
        return saved;
    }
    saved.ok = true;
    return saved;
}

} // namespace ChartImage
