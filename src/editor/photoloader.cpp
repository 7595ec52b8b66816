#include "editor/photoloader.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

// Bytes per pixel of the widest format a photo decodes to (32-bit RGB),
// in megabytes for QImageReader's allocation limit.
int allocationLimitMb()
{
    return int(PhotoLoader::kMaxPixels * 4 / (1024 * 1024)) + 1;
}

} // namespace

PhotoLoader::Result PhotoLoader::load(const QString &path, QSize fitInto)
{
    Result result;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return result;

    QImageReader reader(path);
    reader.setAllocationLimit(allocationLimitMb());
    const QSize size = reader.size();
    result.fullSize = size;
    if (!reader.canRead() || !size.isValid() || size.isEmpty()) {
        result.status = Status::Unreadable;
        return result;
    }
    if (qint64(size.width()) * size.height() > kMaxPixels) {
        result.status = Status::TooLarge;
        return result;
    }
    if (fitInto.isValid() && !fitInto.isEmpty()) {
        const QSize fitted = size.scaled(fitInto, Qt::KeepAspectRatio);
        if (fitted.width() < size.width() && fitted.height() < size.height())
            reader.setScaledSize(fitted.expandedTo(QSize(1, 1)));
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        result.status = Status::Unreadable;
        return result;
    }
    result.status = Status::Loaded;
    result.image = std::move(image);
    return result;
}
