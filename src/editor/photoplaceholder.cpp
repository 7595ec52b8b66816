/*
 * Draws the two placeholder pictures with QPainter at the fixed PhotoPlaceholder size.
 * drawGround() lays down the shared panel, dashed frame and card shadow, and returns the card
 * rectangle; front() and back() then paint their own card on top of it. Every shape is placed from
 * that rectangle or from parts derived from it, so changing the card height in drawGround() moves
 * everything with it. Each call paints a new RGB32 image from scratch, with no alpha.
 */
#include "editor/photoplaceholder.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// The drawing's own colours.
constexpr QRgb kGroundTop = 0xf4f7fb; // the soft panel behind the card
constexpr QRgb kGroundBottom = 0xdbe5ef;
constexpr QRgb kDashedFrame = 0x9fb4c9;
constexpr QRgb kCardShadow = qRgba(0, 0, 0, 45);
constexpr QRgb kFrontBorder = 0xf2c94c; // the front: yellow border, pale face
constexpr QRgb kFrontOutline = 0xb38b1d;
constexpr QRgb kFrontFace = 0xfbf6e4;
constexpr QRgb kNameBar = 0xc9b98a;
constexpr QRgb kEnergyDot = 0xd9534f;
constexpr QRgb kSkyTop = 0x8ec5ef; // the picture window
constexpr QRgb kSkyBottom = 0xd6ecfa;
constexpr QRgb kWindowFrame = 0x9c8a55;
constexpr QRgb kGold = 0xffd45c; // the sun, and the star of the back
constexpr QRgb kHills = 0x6aa56a;
constexpr QRgb kTextLines = 0xd8cca6;
constexpr QRgb kBackTop = 0x2f5fa8; // the back: deep blue with a lattice
constexpr QRgb kBackBottom = 0x173a73;
constexpr QRgb kBackOutline = 0x0f2a55;
constexpr QRgb kLattice = qRgba(255, 255, 255, 38);
constexpr QRgb kInnerFrame = 0x9cc3f0;
constexpr QRgb kDiamond = 0x3f7fd0;
constexpr QRgb kDiamondEdge = 0xe8f1ff;

// The common ground of both pictures: a soft panel with a dashed frame, and
// the outline of a card standing in the middle. Returns the card's rectangle.
QRectF drawGround(QPainter &painter)
{
    // The panel covers the whole image, so every pixel of the new QImage, whose memory starts
    // uninitialised, gets painted.
    const QRectF all(0, 0, PhotoPlaceholder::Width, PhotoPlaceholder::Height);
    QLinearGradient ground(all.topLeft(), all.bottomLeft());
    ground.setColorAt(0, QColor(kGroundTop));
    ground.setColorAt(1, QColor(kGroundBottom));
    painter.fillRect(all, ground);

    QPen dashed(QColor(kDashedFrame), 2, Qt::DashLine);
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    // Inset by 8 px so that the 2 px dashed pen and the rounded corners stay inside the image.
    painter.drawRoundedRect(all.adjusted(8, 8, -8, -8), 10, 10);

    // Trading cards are 63 x 88 mm.
    const qreal h = 214;
    // Keeps the card's 63:88 proportions. Example: h = 214 gives w = 214 * 63 / 88 ≈ 153.2, so in
    // 366 x 260 the card sits at about (106.4, 23), leaving 23 px above and below.
    const qreal w = h * 63.0 / 88.0;
    const QRectF card((all.width() - w) / 2, (all.height() - h) / 2, w, h);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kCardShadow));
    // The shadow is drawn 4 px down and right before the card, so the card covers most of it and
    // only a rim shows at the bottom right. NoPen stays set for the caller, which sets its own
    // pen.
    painter.drawRoundedRect(card.translated(4, 4), 9, 9);
    return card;
}

} // namespace

QImage PhotoPlaceholder::front()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = drawGround(painter);

    // Yellow border, pale face.
    painter.setBrush(QColor(kFrontBorder));
    painter.setPen(QPen(QColor(kFrontOutline), 1.5));
    painter.drawRoundedRect(card, 9, 9);
    // With the example card, the face is about 137.2 x 198, with its top at 31 and its bottom at
    // 229.
    const QRectF face = card.adjusted(8, 8, -8, -8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kFrontFace));
    painter.drawRoundedRect(face, 4, 4);

    // Name bar, picture window with a landscape, text lines.
    painter.setBrush(QColor(kNameBar));
    painter.drawRoundedRect(QRectF(face.left() + 6, face.top() + 6, face.width() * 0.55, 7), 3, 3);
    painter.setBrush(QColor(kEnergyDot));
    painter.drawEllipse(QPointF(face.right() - 12, face.top() + 9.5), 5, 5);

    // With the example card, the window's top is at 51, its height is 198 * 0.44 ≈ 87.1, and its
    // bottom is at about 138.1.
    const QRectF window(face.left() + 6, face.top() + 20, face.width() - 12, face.height() * 0.44);
    QLinearGradient sky(window.topLeft(), window.bottomLeft());
    sky.setColorAt(0, QColor(kSkyTop));
    sky.setColorAt(1, QColor(kSkyBottom));
    painter.setBrush(sky);
    painter.setPen(QPen(QColor(kWindowFrame), 1.5));
    painter.drawRect(window);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kGold));
    painter.drawEllipse(QPointF(window.right() - 22, window.top() + 18), 9, 9);
    // The path starts and ends at the window's bottom corners, so the filled hills reach its
    // bottom edge. The peaks sit at 35% and 75% of the width.
    QPainterPath hills;
    hills.moveTo(window.bottomLeft());
    hills.lineTo(window.left(), window.bottom() - 16);
    hills.lineTo(window.left() + window.width() * 0.35, window.top() + window.height() * 0.42);
    hills.lineTo(window.left() + window.width() * 0.55, window.bottom() - 22);
    hills.lineTo(window.left() + window.width() * 0.75, window.top() + window.height() * 0.55);
    hills.lineTo(window.right(), window.bottom() - 12);
    hills.lineTo(window.bottomRight());
    hills.closeSubpath();
    painter.setBrush(QColor(kHills));
    painter.drawPath(hills);

    painter.setBrush(QColor(kTextLines));
    // The four bars start 12 px below the window and are 14 px apart. With the example numbers the
    // first is at about 150.1 and the last ends at about 198.1, inside the face, which ends at
    // 229.
    qreal y = window.bottom() + 12;
    const qreal lengths[] = {0.9, 0.75, 0.9, 0.6};
    for (const qreal length : lengths) {
        painter.drawRoundedRect(QRectF(face.left() + 8, y, (face.width() - 16) * length, 6), 3, 3);
        y += 14;
    }
    return image;
}

QImage PhotoPlaceholder::back()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = drawGround(painter);

    // Runs from the top-left corner to the bottom-right corner, so the shading is diagonal.
    QLinearGradient deep(card.topLeft(), card.bottomRight());
    deep.setColorAt(0, QColor(kBackTop));
    deep.setColorAt(1, QColor(kBackBottom));
    painter.setBrush(deep);
    painter.setPen(QPen(QColor(kBackOutline), 1.5));
    painter.drawRoundedRect(card, 9, 9);

    // A lattice of thin diagonal lines inside a light inner frame.
    const QRectF inner = card.adjusted(9, 9, -9, -9);
    // save() and restore() scope the clip and the lattice pen, so the inner frame drawn afterwards
    // is not cut at the clip edge.
    painter.save();
    painter.setClipRect(inner);
    painter.setPen(QPen(QColor::fromRgba(kLattice), 1));
    // Each line spans inner.height() both across and down, so it runs at 45°. Starting
    // inner.height() left of the inner rectangle lets the first lines reach its left edge. Each
    // step draws both diagonals 12 px apart, and the clip trims whatever falls outside.
    for (qreal x = inner.left() - inner.height(); x < inner.right(); x += 12) {
        painter.drawLine(QPointF(x, inner.top()), QPointF(x + inner.height(), inner.bottom()));
        painter.drawLine(QPointF(x + inner.height(), inner.top()), QPointF(x, inner.bottom()));
    }
    painter.restore();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(kInnerFrame), 2));
    painter.drawRoundedRect(inner, 5, 5);

    // A diamond with a four-pointed star in the middle.
    const QPointF c = card.center();
    // The diamond is 68 wide and 92 tall around the card's centre, well inside the inner frame
    // (about 135.2 x 196 with the example card).
    QPainterPath diamond;
    diamond.moveTo(c.x(), c.y() - 46);
    diamond.lineTo(c.x() + 34, c.y());
    diamond.lineTo(c.x(), c.y() + 46);
    diamond.lineTo(c.x() - 34, c.y());
    diamond.closeSubpath();
    painter.setBrush(QColor(kDiamond));
    painter.setPen(QPen(QColor(kDiamondEdge), 2.5));
    painter.drawPath(diamond);
    QPainterPath star;
    // The four tips sit r from the centre on the axes, and the inner corners sit at (±k, ±k),
    // which gives four long, thin points.
    const qreal r = 20;
    const qreal k = 5;
    star.moveTo(c.x(), c.y() - r);
    star.lineTo(c.x() + k, c.y() - k);
    star.lineTo(c.x() + r, c.y());
    star.lineTo(c.x() + k, c.y() + k);
    star.lineTo(c.x(), c.y() + r);
    star.lineTo(c.x() - k, c.y() + k);
    star.lineTo(c.x() - r, c.y());
    star.lineTo(c.x() - k, c.y() - k);
    star.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kGold));
    painter.drawPath(star);
    return image;
}
