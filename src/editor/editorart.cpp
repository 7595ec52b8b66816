/*
 * Paints editor artwork onto blank canvases from Artwork::canvas: a glossy rounded button with a
 * glyph and a shadowed caption, a pill-shaped banner with a gold inner line, and a round numbered
 * badge. Each function owns its QPainter only for the length of the call and returns the finished
 * pixmap. They share the colour constants below and inset the outline by one pixel, so the
 * antialiased pen stays inside the pixmap.
 */
#include "editor/editorart.h"

#include "ui/artwork.h"
#include "ui/palette.h"
#include "ui/fonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace EditorArt {

namespace {

// The drawing's own colours.
constexpr QRgb kButtonShine = qRgba(255, 255, 255, 45); // the wide buttons
constexpr QRgb kCaptionShadow = qRgba(0, 0, 0, 80);
constexpr QRgb kBannerTop = 0x3b6fb0; // the catalog name banner
constexpr QRgb kBannerBottom = 0x163b6e;
constexpr QRgb kBannerOutline = 0x0f2d57;
constexpr QRgb kBannerGold = 0xf2c94c;
constexpr QRgb kBannerShine = qRgba(255, 255, 255, 38);
constexpr QRgb kBadgeTop = 0xf7d774; // the photo slots' number badges
constexpr QRgb kBadgeBottom = 0xe0a526;
constexpr QRgb kBadgeOutline = 0xa86512;
constexpr QRgb kBadgeNumber = 0x5a3408;

} // namespace

QPixmap wideButton(QSize size, const QString &glyphResource, const QString &caption, const QColor &color)
{
    QPixmap pix = Artwork::canvas(size);
    QPainter painter(&pix);
    painter.setRenderHint(QPainter::Antialiasing);
    // One pixel in on every side, because a pen is centred on the path and would otherwise be
    // clipped at the pixmap's edge.
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1);
    // A vertical gradient: lighter at the top, the base colour halfway down, darker at the bottom.
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, color.lighter(135));
    fill.setColorAt(0.5, color);
    fill.setColorAt(1, color.darker(115));
    painter.setPen(QPen(color.darker(140), 1.2));
    painter.setBrush(fill);
    painter.drawRoundedRect(r, 7, 7);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kButtonShine));
    // The shine covers the top 42% of the button and is inset 3 px at the sides and 2 px from the
    // top.
    painter.drawRoundedRect(QRectF(r.left() + 3, r.top() + 2, r.width() - 6, r.height() * 0.42), 5, 5);

    // The glyph is square, 72% of the inner height, centred vertically and 8 px in from the left.
    // Example: a 40 px tall button has an inner height of 38, which gives a 27 px glyph.
    const int glyph = int(r.height() * 0.72);
    const QPixmap icon = Artwork::pixmap(glyphResource, QSize(glyph, glyph));
    const int gx = int(r.left()) + 8;
    painter.drawPixmap(gx, int(r.top() + (r.height() - glyph) / 2), icon);

    // The caption size is 38% of the inner height but never below 10. The caption is centred in
    // the space to the right of the glyph.
    painter.setFont(Fonts::verdana(std::max(10, int(r.height() * 0.38)), true));
    const QRectF textRect(gx + glyph + 4, r.top(), r.right() - gx - glyph - 8, r.height());
    // Drawn twice: first a translucent dark copy one pixel down and right as a shadow, then white
    // text on top.
    painter.setPen(QColor::fromRgba(kCaptionShadow));
    painter.drawText(textRect.translated(1, 1), Qt::AlignCenter, caption);
    painter.setPen(QColor(Palette::White));
    painter.drawText(textRect, Qt::AlignCenter, caption);
    return pix;
}

QPixmap nameBanner(QSize size)
{
    QPixmap pix = Artwork::canvas(size);
    QPainter painter(&pix);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(kBannerTop));
    fill.setColorAt(0.5, QColor(Palette::PositionBlue));
    fill.setColorAt(1, QColor(kBannerBottom));
    painter.setPen(QPen(QColor(kBannerOutline), 1.5));
    painter.setBrush(fill);
    // A corner radius of half the height turns both ends into semicircles.
    painter.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    // A thin gold line inside the edge, and a soft shine on top.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(kBannerGold), 1.2));
    // The gold line sits 3 px inside the outline, and its radius shrinks to match so the two lines
    // stay parallel.
    painter.drawRoundedRect(r.adjusted(3, 3, -3, -3), (r.height() - 6) / 2, (r.height() - 6) / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kBannerShine));
    painter.drawRoundedRect(QRectF(r.left() + 12, r.top() + 4, r.width() - 24, r.height() * 0.38), 8, 8);
    return pix;
}

QPixmap badge(QSize size, int number)
{
    QPixmap pix = Artwork::canvas(size);
    QPainter painter(&pix);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(kBadgeTop));
    fill.setColorAt(1, QColor(kBadgeBottom));
    painter.setPen(QPen(QColor(kBadgeOutline), 1.2));
    painter.setBrush(fill);
    painter.drawEllipse(r);
    // The number's font is 60% of the inner height. A size that is not square gives an oval rather
    // than a circle.
    painter.setFont(Fonts::verdana(int(r.height() * 0.6), true));
    painter.setPen(QColor(kBadgeNumber));
    painter.drawText(r, Qt::AlignCenter, QString::number(number));
    return pix;
}

} // namespace EditorArt
