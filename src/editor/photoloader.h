#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Reads photo files for every screen that shows one (photo slots, zoom,
// print, slideshow). Photo files may come from anywhere (a phone, another
// program, a damaged copy), so reading is guarded: a file whose header
// announces more pixels than any camera makes is refused before a byte of
// its pixels is decoded, and Qt's per-image allocation limit is raised just
// enough for real camera photos (a 50-megapixel picture takes about 200 MB
// once decoded, above Qt's default limit of 128 MB).
class PhotoLoader final
{
public:
    enum class Status {
        Loaded,     // image holds the picture
        Missing,    // no such file
        Unreadable, // not a picture, damaged or cut short, or the decoder failed
        TooLarge    // the header announces more than kMaxPixels
    };

    struct Result
    {
        Status status = Status::Missing;
        QImage image;
        // The picture's own size as its header gives it; also set for a
        // picture decoded smaller than its own size.
        QSize fullSize;

        bool ok() const { return status == Status::Loaded; }
    };

    // 120 megapixels: well above any camera photo (an 8160 x 6120 phone photo
    // is 50 megapixels), far below what would exhaust memory.
    static constexpr qint64 kMaxPixels = 120'000'000;

    // Reads the picture at its own size, or, when `fitInto` is a valid size,
    // decoded straight at the size that fits into it with proportions kept
    // (never larger than its own size). Decoding at the shown size is much
    // cheaper for large JPEGs, which scale while decoding.
    static Result load(const QString &path, QSize fitInto = {});
};
