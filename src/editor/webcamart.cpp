/*
 * Paints the two fixed-size pictures of the webcam screen into RGB32 images with QPainter, one
 * function per picture. Each starts with drawGround over the whole image, then a soft shadow
 * ellipse, then its shapes from back to front, because each later fill covers the earlier ones
 * where they overlap. drawLens is shared by both pictures and scales every part of the lens from a
 * single radius. Each helper sets its own pen and brush before drawing, so it does not depend on
 * what the previous step left on the painter.
 */
#include "editor/webcamart.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// The drawing's own colours.
constexpr QRgb kGroundTop = 0xf4f7fb; // the ground of both drawings
constexpr QRgb kGroundBottom = 0xd3dfeb;
constexpr QRgb kDashedFrame = 0x9fb4c9;
constexpr QRgb kLensRing = 0x2b2f36; // a lens
constexpr QRgb kLensInner = 0x596270;
constexpr QRgb kGlassLight = 0x6fa8dc;
constexpr QRgb kGlassMid = 0x1d3f66;
constexpr QRgb kGlassDark = 0x0b1726;
constexpr QRgb kGlint = qRgba(255, 255, 255, 170);
constexpr QRgb kShadow = qRgba(0, 0, 0, 40);
constexpr QRgb kMetalTop = 0xe9edf2; // the webcam: foot, neck and round head
constexpr QRgb kMetalBottom = 0x9aa6b4;
constexpr QRgb kOutline = 0x7d8896;
constexpr QRgb kNeck = 0xb7c1cc;
constexpr QRgb kShellLight = 0xffffff;
constexpr QRgb kShellMid = 0xd9e1ea;
constexpr QRgb kShellDark = 0xa9b6c4;
constexpr QRgb kPilotLight = 0x3cc46b;
constexpr QRgb kPilotGlint = qRgba(255, 255, 255, 140);
constexpr QRgb kHumpOutline = 0x1c1f24; // the photo camera: hump, shutter, body, flash
constexpr QRgb kHump = 0x3a3f47;
constexpr QRgb kShutter = 0xd9534f;
constexpr QRgb kSilverTop = 0xf1f3f6;
constexpr QRgb kSilverMid = 0xc3cad3;
constexpr QRgb kSilverBottom = 0x8e98a5;
constexpr QRgb kGrip = 0x2f343b;
constexpr QRgb kFlash = 0xfff6cf;

// A soft blue-grey ground with a dashed frame, common to both drawings.
void drawGround(QPainter &painter)
{
    // The whole image is filled first because a Format_RGB32 QImage starts with uninitialised
    // pixels, and any area left uncovered would show leftover memory.
    const QRectF all(0, 0, WebcamArt::Width, WebcamArt::Height);
    QLinearGradient ground(all.topLeft(), all.bottomLeft());
    ground.setColorAt(0, QColor(kGroundTop));
    ground.setColorAt(1, QColor(kGroundBottom));
    painter.fillRect(all, ground);
    painter.setPen(QPen(QColor(kDashedFrame), 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // The 8 px inset keeps the 2 px dashed pen inside the image: on 366 x 274 the frame runs from
    // (8, 8) to (358, 266).
    painter.drawRoundedRect(all.adjusted(8, 8, -8, -8), 10, 10);
}

// A lens: dark rings around a blue glass with a highlight.
void drawLens(QPainter &painter, QPointF centre, qreal radius)
{
    // The lens is built from rings of shrinking radius: the ring at r, the inner ring at 0.78 r,
    // the glass at 0.6 r and a glint at 0.14 r. For r = 42 these are 42, 32.76, 25.2 and 5.88.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kLensRing));
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(QColor(kLensInner));
    painter.drawEllipse(centre, radius * 0.78, radius * 0.78);
    // The gradient's centre sits up and to the left by 0.2 r, so the light side of the glass faces
    // the top-left, the same side as the glint.
    QRadialGradient glass(centre - QPointF(radius * 0.2, radius * 0.2), radius * 0.7);
    glass.setColorAt(0, QColor(kGlassLight));
    glass.setColorAt(0.6, QColor(kGlassMid));
    glass.setColorAt(1, QColor(kGlassDark));
    painter.setBrush(glass);
    painter.drawEllipse(centre, radius * 0.6, radius * 0.6);
    painter.setBrush(QColor::fromRgba(kGlint));
    painter.drawEllipse(centre - QPointF(radius * 0.22, radius * 0.22), radius * 0.14, radius * 0.14);
}

// The shadow is always 18 px tall and as wide as `width`: 150 gives a 150 x 18 ellipse. The pen is
// cleared so the shadow has no outline.
void drawShadow(QPainter &painter, QPointF centre, qreal width)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kShadow));
    painter.drawEllipse(centre, width / 2, 9);
}

} // namespace

QImage WebcamArt::webcam()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawGround(painter);

    // The head centre is (183, 112). The foot (y 214 to 232) and the neck (y 176 to 218) overlap
    // each other and the head, so no gaps show between the parts.
    const QPointF head(Width / 2.0, 112);
    drawShadow(painter, QPointF(head.x(), 236), 150);

    // Foot and neck.
    QLinearGradient metal(QPointF(0, 200), QPointF(0, 236));
    metal.setColorAt(0, QColor(kMetalTop));
    metal.setColorAt(1, QColor(kMetalBottom));
    painter.setPen(QPen(QColor(kOutline), 1.2));
    painter.setBrush(metal);
    painter.drawRoundedRect(QRectF(head.x() - 62, 214, 124, 18), 9, 9);
    painter.setBrush(QColor(kNeck));
    // The neck is drawn after the foot and before the head, so its ends are hidden under both.
    painter.drawRoundedRect(QRectF(head.x() - 9, 176, 18, 42), 4, 4);

    // The round head with its lens and the green light.
    QRadialGradient shell(head - QPointF(22, 26), 90);
    shell.setColorAt(0, QColor(kShellLight));
    shell.setColorAt(0.7, QColor(kShellMid));
    shell.setColorAt(1, QColor(kShellDark));
    painter.setPen(QPen(QColor(kOutline), 1.5));
    painter.setBrush(shell);
    painter.drawEllipse(head, 74, 70);
    drawLens(painter, head, 42);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kPilotLight));
    // The pilot light sits 56 px below the centre, inside the head's 70 px vertical radius but
    // outside the lens's 42 px radius.
    painter.drawEllipse(QPointF(head.x(), head.y() + 56), 4.5, 4.5);
    painter.setBrush(QColor::fromRgba(kPilotGlint));
    painter.drawEllipse(QPointF(head.x() - 1.2, head.y() + 54.8), 1.6, 1.6);
    return image;
}

QImage WebcamArt::photoCamera()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawGround(painter);

    // The body spans x 73 to 293, so its centre x is 183, which is Width / 2. Its shadow lies at y
    // 234.
    const QRectF body(73, 82, 220, 138);
    drawShadow(painter, QPointF(body.center().x(), body.bottom() + 14), 210);

    // Top: the viewfinder hump and the shutter button.
    painter.setPen(QPen(QColor(kHumpOutline), 1.5));
    painter.setBrush(QColor(kHump));
    QPainterPath hump;
    // The hump's base starts 2 px below the body top and is drawn before the body, so the body
    // covers its lower edge. It is 96 px wide at the base, narrowing to 68 px at 24 px above.
    hump.moveTo(body.center().x() - 48, body.top() + 2);
    hump.lineTo(body.center().x() - 34, body.top() - 24);
    hump.lineTo(body.center().x() + 34, body.top() - 24);
    hump.lineTo(body.center().x() + 48, body.top() + 2);
    hump.closeSubpath();
    painter.drawPath(hump);
    painter.setBrush(QColor(kShutter));
    // The shutter ends 2 px below the body top, and that strip is covered when the body is drawn
    // over it.
    painter.drawRoundedRect(QRectF(body.left() + 22, body.top() - 12, 34, 14), 4, 4);

    // Body: dark grip band over a silver top.
    QLinearGradient silver(body.topLeft(), body.bottomLeft());
    silver.setColorAt(0, QColor(kSilverTop));
    silver.setColorAt(0.3, QColor(kSilverMid));
    silver.setColorAt(1, QColor(kSilverBottom));
    painter.setBrush(silver);
    painter.drawRoundedRect(body, 16, 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kGrip));
    // The grip band is inset 1 px on each side so the body outline stays visible. It spans y 118
    // to 198, which lies clear of the 16 px rounded corners, so its square corners never stick out
    // past the body.
    painter.drawRect(QRectF(body.left() + 1, body.top() + 36, body.width() - 2, body.height() - 58));

    // Flash window and the lens.
    painter.setBrush(QColor(kFlash));
    painter.setPen(QPen(QColor(kOutline), 1));
    painter.drawRoundedRect(QRectF(body.right() - 52, body.top() + 10, 36, 18), 3, 3);
    // The lens is centred at (183, 157) with a radius of 56, so it spans y 101 to 213, inside the
    // body's 82 to 220.
    drawLens(painter, QPointF(body.center().x(), body.center().y() + 6), 56);
    return image;
}
