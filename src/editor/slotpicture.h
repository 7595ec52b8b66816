#pragma once

#include <QImage>
#include <QString>

// What a photo slot holds: the picture at its own pixel size and, while it
// is unchanged since it was read from (or written to) a photo file, that
// file's path. Saving leaves such a file alone instead of encoding the
// decoded JPEG again, which would lose quality at every save.
struct SlotPicture
{
    QImage image;
    QString origin;
};
