/*
 * Rereads a reduced picture from its origin, and refuses it if the file's picture size has since
 * changed.
 */
#include "editor/slotpicture.h"

#include "editor/photoloader.h"

QImage SlotPicture::fullImage() const
{
    if (!isReduced())
        return image;
    const PhotoLoader::Result read = PhotoLoader::load(origin);
    if (!read.ok() || read.image.size() != fullSize)
        return {};
    return read.image;
}
