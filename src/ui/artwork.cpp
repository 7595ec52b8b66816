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
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

QPixmap canvas(QSize size, qreal devicePixelRatio)
{
    QPixmap pix(size * devicePixelRatio);
    pix.setDevicePixelRatio(devicePixelRatio);
    pix.fill(Qt::transparent);
    return pix;
}

QPixmap pixmap(const QString &svgResource, QSize size, qreal dpr)
{
    static QHash<QString, QPixmap> cache;
    const QString key = svgResource + u'|' + QString::number(size.width()) + u'x' + QString::number(size.height())
        + u'@' + QString::number(dpr);
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;

    QPixmap pix(size * dpr);
    pix.fill(Qt::transparent);
    QSvgRenderer renderer(svgResource);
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

QPixmap title(QSize size, const QString &text)
{
    QPixmap pix = canvas(size);
    QPainter painter(&pix);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = Fonts::verdana(int(size.height() * 0.78), true);
    font.setLetterSpacing(QFont::PercentageSpacing, 104);
    QPainterPath path;
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text);
    path.addText((size.width() - width) / 2.0, size.height() * 0.80, font, text);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, QColor(0xffe46b));
    fill.setColorAt(1, QColor(Palette::Amber));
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
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card, 8, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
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
    painter.setPen(QColor(0x333333));
    for (const QString &line : lines) {
        const QRectF bounds = painter.boundingRect(QRectF(left, y, width, 400), Qt::TextWordWrap, line);
        painter.drawText(QRectF(left, y, width, bounds.height()), Qt::TextWordWrap, line);
        y += bounds.height() + 6;
    }
    return pix;
}

} // namespace Artwork
