#pragma once

#include "editor/slotpicture.h"

#include <QPixmap>
#include <QWidget>

// An image control: holds one picture at its own pixel size and shows it
// scaled to fit, proportions kept, centred. Used for the editor's photo slots
// and for the hidden controls that keep their placeholders.
class PhotoView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PhotoView)

public:
    explicit PhotoView(QWidget *parent = nullptr);

    const SlotPicture &slot() const { return m_slot; }
    // The picture as shown; for a photo decoded only at the shown size, that
    // smaller decode.
    QImage picture() const { return m_slot.image; }
    // The picture at its own size (see SlotPicture::fullImage()).
    QImage fullPicture() const { return m_slot.fullImage(); }
    // The picture at its own size, or, when its photo file has changed or
    // gone since it was shown, the picture as shown: never nothing.
    QImage bestPicture() const
    {
        const QImage full = fullPicture();
        return full.isNull() ? picture() : full;
    }
    // A picture that comes from anywhere but its own photo file has no
    // origin (see SlotPicture).
    void setPicture(const QImage &image, const QString &origin = {});
    void setSlot(const SlotPicture &slot);
    // The picture stays; only the file it matches changes.
    void setOrigin(const QString &origin) { m_slot.origin = origin; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SlotPicture m_slot;
    QPixmap m_scaled;
};
