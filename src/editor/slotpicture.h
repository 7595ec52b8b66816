#pragma once

#include <QImage>
#include <QString>

// What a photo slot holds: the picture at its own pixel size and, while it
// is unchanged since it was read from (or written to) a photo file, that
// file's path. Saving leaves such a file alone instead of encoding the
// decoded JPEG again, which would lose quality at every save. The
// placeholder shown for a photo file that could not be read carries that
// file's path too, so the photo is not replaced by the placeholder.
struct SlotPicture
{
    QImage image;
    QString origin;
};
