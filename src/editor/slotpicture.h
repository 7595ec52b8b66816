#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// What a photo slot holds: the picture and, while it is unchanged since it
// was read from (or written to) a photo file, that file's path. Saving leaves
// such a file alone instead of encoding the decoded JPEG again, which would
// lose quality at every save. The placeholder shown for a photo file that
// could not be read carries that file's path too, so the photo is not
// replaced by the placeholder.
//
// A photo shown unchanged from its file may have been decoded only at the
// size it is shown (much quicker for camera photos); `fullSize` then gives
// the picture's own size, and fullImage() reads the whole picture again from
// the file when it is needed (zoom, save to another file, print, writing it
// to another photo file).
struct SlotPicture
{
    QImage image;
    QString origin;
    QSize fullSize = {};

    bool isReduced() const { return !origin.isEmpty() && fullSize.isValid() && fullSize != image.size(); }

    // The picture at its own size. When it has to be read again and that
    // fails (the file was changed or removed meanwhile), returns a null
    // image.
    QImage fullImage() const;
};
