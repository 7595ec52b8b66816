#include "editor/photoloader.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cstring>

namespace {

// Bytes per pixel of the widest format a photo decodes to (32-bit RGB),
// in megabytes for QImageReader's allocation limit.
int allocationLimitMb()
{
    return int(PhotoLoader::kMaxPixels * 4 / (1024 * 1024)) + 1;
}

quint16 bigEndian16(const uchar *at)
{
    return quint16((at[0] << 8) | at[1]);
}

// Photos are JPEG (cameras, the webcam screen), BMP (scanners, older
// programs) or PNG (screenshots). Formats whose header does not tell the
// size of what they decode (an animated GIF whose canvas is larger than its
// first frame, an SVG drawn at any size) are not photos: reading them would
// get round the size check below.
bool isPhotoFormat(const QByteArray &format)
{
    return format == "jpeg" || format == "jpg" || format == "bmp" || format == "png";
}

// Whether a JPEG file holds its whole picture. The decoder fills in grey for
// a picture that breaks off (a copy that stopped half-way, a file cut by a
// full disk) and calls that a success; saving the card would then keep the
// damaged half picture for good. Walks the markers up to the end-of-image
// marker of the main picture; the segments before the pixels are skipped by
// their lengths, so a thumbnail inside the Exif data does not count, and
// anything after the picture (the video of a "motion photo") is ignored.
bool jpegIsComplete(QFile &file)
{
    const qint64 size = file.size();
    const uchar *data = file.map(0, size);
    if (!data)
        return true; // cannot look: leave it to the decoder
    const uchar *const end = data + size;
    const uchar *p = data + 2; // after SOI
    bool complete = false;
    while (p + 1 < end) {
        if (p[0] != 0xff) {
            ++p;
            continue;
        }
        const uchar marker = p[1];
        if (marker == 0xff) { // fill byte
            ++p;
            continue;
        }
        if (marker == 0xd9) { // EOI
            complete = true;
            break;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) { // no length
            p += 2;
            continue;
        }
        if (p + 3 >= end)
            break;
        const quint16 length = bigEndian16(p + 2);
        if (length < 2)
            break;
        p += 2 + length;
        if (marker == 0xda) {
            // Entropy-coded data: runs until a marker other than a stuffed
            // zero or a restart marker.
            while (p < end) {
                const void *ff = std::memchr(p, 0xff, size_t(end - p));
                if (!ff) {
                    p = end;
                    break;
                }
                p = static_cast<const uchar *>(ff);
                if (p + 1 >= end) {
                    p = end;
                    break;
                }
                const uchar next = p[1];
                if (next == 0x00 || (next >= 0xd0 && next <= 0xd7) || next == 0xff) {
                    p += next == 0xff ? 1 : 2;
                    continue;
                }
                break;
            }
        }
    }
    file.unmap(const_cast<uchar *>(data));
    return complete;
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
    if (!reader.canRead() || !isPhotoFormat(reader.format()) || !size.isValid() || size.isEmpty()) {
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
    if (reader.format() == "jpeg") {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !jpegIsComplete(file)) {
            result.status = Status::Unreadable;
            return result;
        }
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
