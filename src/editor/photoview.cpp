/*
 * Keeps the shown picture and m_slot.image the same by storing the slot before showing it.
 */
#include "editor/photoview.h"

PhotoView::PhotoView(QWidget *parent)
    : PictureView(parent)
{}

void PhotoView::setPicture(const QImage &image)
{
    setSlot({image, {}});
}

void PhotoView::setSlot(const SlotPicture &slot)
{
    m_slot = slot;
    PictureView::setPicture(slot.image);
}
