#include "editor/photoview.h"

#include <QPainter>

PhotoView::PhotoView(QWidget *parent)
    : QWidget(parent)
{}

void PhotoView::setPicture(const QImage &image, const QString &origin)
{
    setSlot({image, origin});
}

void PhotoView::setSlot(const SlotPicture &slot)
{
    m_slot = slot;
    m_scaled = {};
    update();
}

void PhotoView::paintEvent(QPaintEvent *)
{
    if (m_slot.image.isNull())
        return;
    const qreal dpr = devicePixelRatioF();
    const QSize box = size() * dpr;
    const QSize fitted = m_slot.image.size().scaled(box, Qt::KeepAspectRatio);
    // Scaling a camera photo takes a while: do it once per picture and size.
    if (m_scaled.isNull() || m_scaled.size() != fitted) {
        m_scaled = QPixmap::fromImage(m_slot.image.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_scaled.setDevicePixelRatio(dpr);
    }
    QPainter painter(this);
    const QSizeF shown = QSizeF(m_scaled.size()) / dpr;
    painter.drawPixmap(QPointF((width() - shown.width()) / 2.0, (height() - shown.height()) / 2.0), m_scaled);
}
