/*
 * Keeps the original image plus a cached pixmap scaled to the widget's size in device pixels.
 * setPicture drops the cache, and painting rebuilds it only when the fitted size changes.
 */
#include "ui/pictureview.h"

#include <QPainter>

PictureView::PictureView(QWidget *parent)
    : QWidget(parent)
{}

void PictureView::setPicture(const QImage &image)
{
    m_image = image;
    m_scaled = {};
    update();
}

void PictureView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    const qreal dpr = devicePixelRatioF();
    // Fitting in device pixels keeps the picture sharp on scaled screens: a 200×100 widget at
    // ratio 2 fits the image into 400×200.
    const QSize box = size() * dpr;
    const QSize fitted = m_image.size().scaled(box, Qt::KeepAspectRatio);
    if (m_scaled.isNull() || m_scaled.size() != fitted) {
        m_scaled = QPixmap::fromImage(m_image.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_scaled.setDevicePixelRatio(dpr);
    }
    QPainter painter(this);
    const QSizeF shown = QSizeF(m_scaled.size()) / dpr;
    painter.drawPixmap(QPointF((width() - shown.width()) / 2.0, (height() - shown.height()) / 2.0), m_scaled);
}
