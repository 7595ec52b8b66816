#include "reports/chartimage.h"

#include "base/atomicfile.h"

#include <QImageWriter>

namespace ChartImage {

Saved savePng(const QImage &image, const QString &path)
{
    Saved saved;
    if (image.isNull())
        return saved;
    AtomicFile out(path);
    if (!out.open()) {
        saved.systemError = out.errorString();
        return saved;
    }
    QImageWriter writer(&out.file(), "png");
    if (!writer.write(image)) {
        saved.systemError = writer.errorString();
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
