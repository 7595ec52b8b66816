#pragma once

#include "editor/slotpicture.h"
#include "ui/pictureview.h"

// A photo slot of the editor (and the hidden controls that keep their
// placeholders): the picture shown, and, while it is unchanged since it was
// read from or written to a photo file, that file (see SlotPicture).
class PhotoView final : public PictureView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PhotoView)

public:
    explicit PhotoView(QWidget *parent = nullptr);

    const SlotPicture &slot() const { return m_slot; }
    // The picture at its own size (see SlotPicture::fullImage()).
    QImage fullPicture() const { return m_slot.fullImage(); }
    // The picture at its own size, or, when its photo file has changed or
    // gone since it was shown, the picture as shown: never nothing.
    QImage bestPicture() const
    {
        const QImage full = fullPicture();
        return full.isNull() ? picture() : full;
    }
    // A picture from anywhere but a photo file: it has no origin.
    void setPicture(const QImage &image) override;
    void setSlot(const SlotPicture &slot);
    // The picture stays; only the file it matches changes.
    void setOrigin(const QString &origin) { m_slot.origin = origin; }

private:
    // The picture shown is also m_slot.image.
    SlotPicture m_slot;
};
