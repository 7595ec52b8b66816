/*
 * Renders pixmaps at a device pixel ratio: pixmap rasterises an SVG resource and caches it by
 * resource, size and ratio, while title, strip, banner and badgeBanner paint on a transparent
 * canvas in logical coordinates. badgeBanner uses pixmap for its icon, so repeated banners render
 * the SVG once.
 */
#include "ui/artwork.h"
#include "ui/palette.h"
#include "ui/fonts.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace Artwork {

qreal ratio()
{
    // Falls back to 1.0 when no QGuiApplication exists yet.
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

QPixmap canvas(QSize size, qreal devicePixelRatio)
{
    // The buffer holds size times the ratio in device pixels, and setting the ratio lets painters
    // work in logical units: 100x40 at 1.5 gives a 150x60 buffer.
    QPixmap pix(size * devicePixelRatio);
    pix.setDevicePixelRatio(devicePixelRatio);
    pix.fill(Qt::transparent);
    return pix;
}

QPixmap pixmap(const QString &svgResource, QSize size, qreal dpr)
{
    // Entries stay for the program's lifetime; the key joins resource, width, height and ratio so
    // each combination renders once.
    static QHash<QString, QPixmap> cache;
    const QString key = svgResource + u'|' + QString::number(size.width()) + u'x' + QString::number(size.height())
        + u'@' + QString::number(dpr);
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;

    // The ratio is set only after painting, so here the painter works in device pixels and the
    // target is scaled by dpr.
    QPixmap pix(size * dpr);
    pix.fill(Qt::transparent);
    QSvgRenderer renderer(svgResource);
    // An invalid or missing resource yields a transparent pixmap, cached like any other.
    if (renderer.isValid()) {
        QPainter painter(&pix);
        painter.setRenderHint(QPainter::Antialiasing);
        // Keep the drawing's proportions, centred in the target.
        const QSizeF drawn = QSizeF(renderer.defaultSize()).scaled(QSizeF(size) * dpr, Qt::KeepAspectRatio);
        const QPointF origin((pix.width() - drawn.width()) / 2.0, (pix.height() - drawn.height()) / 2.0);
        renderer.render(&painter, QRectF(origin, drawn));
    }
    pix.setDevicePixelRatio(dpr);
    cache.insert(key, pix);
    return pix;
}

} // namespace Artwork

#include <QColor>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainterPath>

namespace Artwork {

namespace {

// The drawings' own colours, beside those of the palette.
constexpr QRgb kTitleGold = 0xffe46b;   // top of the title's fill
constexpr QRgb kBadgeBorder = 0x84adce; // the badge banner's card
constexpr QRgb kBadgeTop = 0x5b9be0;    // top of the badge's gradient

} // namespace

QPixmap title(QSize size, const QString &text)
{
    QPixmap pix = canvas(size);
    QPainter painter(&pix);
    painter.setRenderHint(QPainter::Antialiasing);
    // The font is sized at 78% of the height and the baseline sits at 80%: a 50-pixel title gets
    // size 39 and a baseline at 40.
    QFont font = Fonts::verdana(int(size.height() * 0.78), true);
    font.setLetterSpacing(QFont::PercentageSpacing, 104);
    QPainterPath path;
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text);
    path.addText((size.width() - width) / 2.0, size.height() * 0.80, font, text);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, QColor(kTitleGold));
    fill.setColorAt(1, QColor(Palette::Amber));
    // The 5-pixel outline is stroked first and the gradient fill painted over it, so only the
    // outer half of the stroke shows around the letters.
    painter.setPen(QPen(QColor(Palette::HeadingBlue), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(path);
    return pix;
}

QPixmap strip(QSize size, const QString &text, const QColor &color)
{
    QPixmap pix = canvas(size);
    QPainter painter(&pix);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Never below 9: a 12-pixel strip would give 6, raised to 9.
    const QFont font = Fonts::verdana(std::max(9, int(size.height() * 0.56)), true);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    return pix;
}

QPixmap banner(QSize size, const QString &heading, const QStringList &lines, const QColor &accent)
{
    QPixmap pix = canvas(size);
    QPainter painter(&pix);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(accent.darker(120), 1.5));
    painter.setBrush(QColor(Palette::White));
    painter.drawRoundedRect(card, 8, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    // A narrow rounded bar over the card's left edge forms the coloured band.
    painter.drawRoundedRect(QRectF(card.left(), card.top(), 10, card.height()), 5, 5);

    const QFont head = Fonts::verdana(16, true);
    const QFont body = Fonts::verdana(12);
    const qreal left = card.left() + 24;
    const qreal width = card.width() - 36;
    qreal y = card.top() + 12;
    painter.setFont(head);
    painter.setPen(accent.darker(130));
    painter.drawText(QRectF(left, y, width, 22), Qt::AlignLeft | Qt::AlignVCenter, heading);
    y += 30;
    painter.setFont(body);
    painter.setPen(QColor(Palette::BodyText));
    for (const QString &line : lines) {
        // The 400-high box only bounds the measurement; each line then moves y down by its wrapped
        // height plus 6.
        const QRectF bounds = painter.boundingRect(QRectF(left, y, width, 400), Qt::TextWordWrap, line);
        painter.drawText(QRectF(left, y, width, bounds.height()), Qt::TextWordWrap, line);
        y += bounds.height() + 6;
    }
    return pix;
}

QPixmap badgeBanner(QSize size, const QString &svgResource, const QString &heading, const QStringList &lines)
{
    QPixmap pix = canvas(size);
    QPainter painter(&pix);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(kBadgeBorder), 1.5));
    painter.setBrush(QColor(Palette::White));
    painter.drawRoundedRect(card, 9, 9);

    const qreal diameter = 64;
    // The 64-pixel disc sits 16 from the card's left, centred vertically.
    const QRectF disc(card.left() + 16, card.center().y() - diameter / 2, diameter, diameter);
    QLinearGradient fill(disc.topLeft(), disc.bottomLeft());
    fill.setColorAt(0, QColor(kBadgeTop));
    fill.setColorAt(1, QColor(Palette::ButtonBlue));
    painter.setPen(QPen(QColor(Palette::ButtonDark), 1.2));
    painter.setBrush(fill);
    painter.drawEllipse(disc);
    // The icon takes 62% of the disc, int(39.68) = 39 pixels, centred on it.
    const int icon = int(diameter * 0.62);
    painter.drawPixmap(QPointF(disc.center().x() - icon / 2.0, disc.center().y() - icon / 2.0),
                       pixmap(svgResource, QSize(icon, icon)));

    const qreal left = disc.right() + 16;
    // Text runs from 16 past the disc to 10 short of the card's right edge.
    const qreal width = card.right() - left - 10;
    painter.setFont(Fonts::verdana(15, true));
    painter.setPen(QColor(Palette::HeadingBlue));
    painter.drawText(QRectF(left, card.top() + 8, width, 22), Qt::AlignLeft | Qt::AlignVCenter, heading);

    painter.setFont(Fonts::verdana(11));
    painter.setPen(QColor(Palette::BodyText));
    qreal y = card.top() + 36;
    for (const QString &line : lines) {
        // Each line is elided to the width and placed 18 below the last, so only as many show as
        // the height allows.
        painter.drawText(QRectF(left, y, width, 17), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(line, Qt::ElideRight, int(width)));
        y += 18;
    }
    return pix;
}

} // namespace Artwork
