#include "editor/webcamart.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// A soft blue-grey ground with a dashed frame, common to both drawings.
void drawGround(QPainter &painter)
{
    const QRectF all(0, 0, WebcamArt::Width, WebcamArt::Height);
    QLinearGradient ground(all.topLeft(), all.bottomLeft());
    ground.setColorAt(0, QColor(0xf4f7fb));
    ground.setColorAt(1, QColor(0xd3dfeb));
    painter.fillRect(all, ground);
    painter.setPen(QPen(QColor(0x9fb4c9), 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(all.adjusted(8, 8, -8, -8), 10, 10);
}

// A lens: dark rings around a blue glass with a highlight.
void drawLens(QPainter &painter, QPointF centre, qreal radius)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2b2f36));
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(QColor(0x596270));
    painter.drawEllipse(centre, radius * 0.78, radius * 0.78);
    QRadialGradient glass(centre - QPointF(radius * 0.2, radius * 0.2), radius * 0.7);
    glass.setColorAt(0, QColor(0x6fa8dc));
    glass.setColorAt(0.6, QColor(0x1d3f66));
    glass.setColorAt(1, QColor(0x0b1726));
    painter.setBrush(glass);
    painter.drawEllipse(centre, radius * 0.6, radius * 0.6);
    painter.setBrush(QColor(255, 255, 255, 170));
    painter.drawEllipse(centre - QPointF(radius * 0.22, radius * 0.22), radius * 0.14, radius * 0.14);
}

void drawShadow(QPainter &painter, QPointF centre, qreal width)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(centre, width / 2, 9);
}

} // namespace

QImage WebcamArt::webcam()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawGround(painter);

    const QPointF head(Width / 2.0, 112);
    drawShadow(painter, QPointF(head.x(), 236), 150);

    // Foot and neck.
    QLinearGradient metal(QPointF(0, 200), QPointF(0, 236));
    metal.setColorAt(0, QColor(0xe9edf2));
    metal.setColorAt(1, QColor(0x9aa6b4));
    painter.setPen(QPen(QColor(0x7d8896), 1.2));
    painter.setBrush(metal);
    painter.drawRoundedRect(QRectF(head.x() - 62, 214, 124, 18), 9, 9);
    painter.setBrush(QColor(0xb7c1cc));
    painter.drawRoundedRect(QRectF(head.x() - 9, 176, 18, 42), 4, 4);

    // The round head with its lens and the green light.
    QRadialGradient shell(head - QPointF(22, 26), 90);
    shell.setColorAt(0, QColor(0xffffff));
    shell.setColorAt(0.7, QColor(0xd9e1ea));
    shell.setColorAt(1, QColor(0xa9b6c4));
    painter.setPen(QPen(QColor(0x7d8896), 1.5));
    painter.setBrush(shell);
    painter.drawEllipse(head, 74, 70);
    drawLens(painter, head, 42);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x3cc46b));
    painter.drawEllipse(QPointF(head.x(), head.y() + 56), 4.5, 4.5);
    painter.setBrush(QColor(255, 255, 255, 140));
    painter.drawEllipse(QPointF(head.x() - 1.2, head.y() + 54.8), 1.6, 1.6);
    return image;
}

QImage WebcamArt::photoCamera()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawGround(painter);

    const QRectF body(73, 82, 220, 138);
    drawShadow(painter, QPointF(body.center().x(), body.bottom() + 14), 210);

    // Top: the viewfinder hump and the shutter button.
    painter.setPen(QPen(QColor(0x1c1f24), 1.5));
    painter.setBrush(QColor(0x3a3f47));
    QPainterPath hump;
    hump.moveTo(body.center().x() - 48, body.top() + 2);
    hump.lineTo(body.center().x() - 34, body.top() - 24);
    hump.lineTo(body.center().x() + 34, body.top() - 24);
    hump.lineTo(body.center().x() + 48, body.top() + 2);
    hump.closeSubpath();
    painter.drawPath(hump);
    painter.setBrush(QColor(0xd9534f));
    painter.drawRoundedRect(QRectF(body.left() + 22, body.top() - 12, 34, 14), 4, 4);

    // Body: dark grip band over a silver top.
    QLinearGradient silver(body.topLeft(), body.bottomLeft());
    silver.setColorAt(0, QColor(0xf1f3f6));
    silver.setColorAt(0.3, QColor(0xc3cad3));
    silver.setColorAt(1, QColor(0x8e98a5));
    painter.setBrush(silver);
    painter.drawRoundedRect(body, 16, 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2f343b));
    painter.drawRect(QRectF(body.left() + 1, body.top() + 36, body.width() - 2, body.height() - 58));

    // Flash window and the lens.
    painter.setBrush(QColor(0xfff6cf));
    painter.setPen(QPen(QColor(0x7d8896), 1));
    painter.drawRoundedRect(QRectF(body.right() - 52, body.top() + 10, 36, 18), 3, 3);
    drawLens(painter, QPointF(body.center().x(), body.center().y() + 6), 56);
    return image;
}
