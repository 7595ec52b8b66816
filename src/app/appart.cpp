/*
 * Paints the application's artwork as pixmaps: the login's padlock card, a heading with an icon,
 * the information dialog's product card and the maker's picture. Each function starts from
 * Artwork::canvas(size), paints on it with antialiasing and returns it, so the functions share no
 * state and can be called in any order. Paragraphs go through drawWrapped, which returns the
 * height it used, so callers stack text by moving y down by that height plus a gap. Colours come
 * from Palette and the constants below; fonts come from Fonts::verdana.
 */
#include "app/appart.h"

#include "ui/artwork.h"
#include "base/maker.h"
#include "ui/palette.h"
#include "ui/fonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// The drawing's own colours.
constexpr QRgb kPadlockCard = qRgba(255, 255, 255, 235); // the login's padlock card
constexpr QRgb kText = 0x2b2b2b;                         // its lines, and the product card's
constexpr QRgb kPasswordBand = 0xfff4c2;                 // the first-access password band
constexpr QRgb kPasswordText = 0x8a4b00;
constexpr QRgb kProductBorder = 0x84add0; // the information dialog's product card
constexpr QRgb kProductCard = qRgba(255, 255, 255, 225);
constexpr QRgb kMakerBottom = 0x0e2a47; // the maker's picture
constexpr QRgb kMakerGold = 0xd9b36b;
constexpr QRgb kMakerName = 0xffd75e;
constexpr QRgb kMakerText = 0xd6e4f2;
constexpr QRgb kMakerSmall = 0xaec3d8;

// Measures the text inside area with the same flags, then draws it into a box with area's left,
// top and width but the measured height. It returns that height so the caller can place the next
// paragraph; area's own height only bounds the measuring.
qreal drawWrapped(QPainter &painter, const QRectF &area, const QString &text, int flags = Qt::TextWordWrap)
{
    const QRectF bounds = painter.boundingRect(area, flags, text);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), bounds.height()), flags, text);
    return bounds.height();
}

} // namespace

namespace AppArt {

QPixmap padlockCard(QSize size, const QString &headingText, const QStringList &lines, const QString &highlight)
{
    QPixmap pix = Artwork::canvas(size);
    QPainter painter(&pix);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QRectF card = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(Palette::FrameBlue), 1.2));
    painter.setBrush(QColor::fromRgba(kPadlockCard));
    painter.drawRoundedRect(card, 8, 8);

    // The padlock is at most 96 pixels high and keeps a 64:80 shape: a 200-pixel card gives 96 x
    // 76 (96 * 64 / 80 = 76.8, cut to 76), and a 100-pixel card gives 70 x 56.
    const int lockHeight = std::min(size.height() - 30, 96);
    const QSize lock(lockHeight * 64 / 80, lockHeight);
    painter.drawPixmap(QPointF(card.left() + 14, card.top() + 14),
                       Artwork::pixmap(QStringLiteral(":/app/padlock.svg"), lock));

    // The text column starts 16 pixels right of the padlock and ends 12 pixels inside the card's
    // right edge; with a 76-pixel padlock, left = 1 + 14 + 76 + 16 = 107.
    const qreal left = card.left() + 14 + lock.width() + 16;
    const qreal width = card.right() - 12 - left;
    qreal y = card.top() + 10;
    painter.setFont(Fonts::verdana(22, true));
    painter.setPen(QColor(Palette::HeadingBlue));
    painter.drawText(QRectF(left, y, width, 30), Qt::AlignLeft | Qt::AlignVCenter, headingText);
    // The heading's 30-pixel box plus a 6-pixel gap.
    y += 36;
    painter.setFont(Fonts::verdana(11));
    painter.setPen(QColor(kText));
    // Each line wraps inside the column, and the next line starts 5 pixels below the measured
    // height of the one before.
    for (const QString &line : lines)
        y += drawWrapped(painter, QRectF(left, y, width, 200), line) + 5;

    // An empty highlight paints no band at all.
    if (!highlight.isEmpty()) {
        // The first-access password on a band across the bottom of the card.
        const QRectF band(card.left() + 10, card.bottom() - 34, card.width() - 20, 26);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(kPasswordBand));
        painter.drawRoundedRect(band, 5, 5);
        painter.setFont(Fonts::verdana(11, true));
        painter.setPen(QColor(kPasswordText));
        painter.drawText(band, Qt::AlignCenter, highlight);
    }
    return pix;
}

QPixmap heading(QSize size, const QString &svgResource, const QString &text, const QColor &color)
{
    QPixmap pix = Artwork::canvas(size);
    QPainter painter(&pix);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The icon is a square that is 8 pixels shorter than the heading and sits at (4, 4), which
    // leaves a 4-pixel margin above and below it.
    const int side = size.height() - 8;
    painter.drawPixmap(QPoint(4, 4), Artwork::pixmap(svgResource, QSize(side, side)));
    // The font starts at 42% of the height, cut to an integer, and never goes below 12: a 50-pixel
    // heading starts at 21 pixels.
    int pixels = std::max(12, int(size.height() * 0.42));
    QFont f = Fonts::verdana(pixels, true);
    const int room = size.width() - side - 24;
    // The font shrinks one pixel at a time until the text fits the room to the right of the icon.
    // At 12 pixels it stops, even if the text is still wider. With a 400 x 50 heading, room = 400
    // - 42 - 24 = 334.
    while (pixels > 12 && QFontMetrics(f).horizontalAdvance(text) > room)
        f.setPixelSize(--pixels);
    painter.setFont(f);
    painter.setPen(color);
    painter.drawText(QRect(side + 18, 0, room, size.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    return pix;
}

QPixmap productCard(QSize size)
{
    QPixmap pix = Artwork::canvas(size);
    QPainter painter(&pix);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF card = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(kProductBorder), 1.2));
    painter.setBrush(QColor::fromRgba(kProductCard));
    painter.drawRoundedRect(card, 10, 10);

    const QSize icon(86, 92);
    // The items are stacked at fixed offsets from the top. The icon spans top + 18 to top + 110,
    // and the 58-pixel title spans top + 116 to top + 174. The text starts at top + 186.
    painter.drawPixmap(QPointF((size.width() - icon.width()) / 2.0, card.top() + 18),
                       Artwork::pixmap(QStringLiteral(":/icons/velmira.svg"), icon));
    const QSize titleSize(int(card.width()) - 80, 58);
    painter.drawPixmap(QPointF((size.width() - titleSize.width()) / 2.0, card.top() + 116), Artwork::title(titleSize));

    const qreal left = card.left() + 26;
    const qreal width = card.width() - 52;
    qreal y = card.top() + 186;
    painter.setPen(QColor(Palette::HeadingBlue));
    painter.setFont(Fonts::verdana(13, true));
    // The version line is in bold and centred, and it is followed by a 12-pixel gap. The two
    // paragraphs below it are followed by gaps of 14 and 18 pixels.
    y += drawWrapped(painter, QRectF(left, y, width, 40),
                     QStringLiteral("Versione ") + QLatin1StringView(VELMIRA_VERSION),
                     Qt::AlignHCenter | Qt::TextWordWrap)
        + 12;
    painter.setPen(QColor(kText));
    painter.setFont(Fonts::verdana(13));
    y += drawWrapped(painter, QRectF(left, y, width, 200),
                     QStringLiteral("Il software per i collezionisti di carte Pokémon: cataloga la tua collezione "
                                    "in schede digitali con le foto del fronte e del retro, cerca, stampa ed "
                                    "esporta le tue carte."),
                     Qt::AlignHCenter | Qt::TextWordWrap)
        + 14;
    y += drawWrapped(painter, QRectF(left, y, width, 200),
                     QStringLiteral("Tutti i dati restano nella cartella del programma: copiala per avere una "
                                    "copia di sicurezza completa."),
                     Qt::AlignHCenter | Qt::TextWordWrap)
        + 18;
    painter.setPen(QColor(Palette::Grey));
    painter.setFont(Fonts::verdana(11));
    // The maker's line sits at the foot of the card, just above the mail link.
    y = std::max(y, card.bottom() - 44);
    // The max puts the line at bottom - 44 when the paragraphs end higher up. When they end lower,
    // the line follows right after them, so the two never overlap. The text ends with the prompt,
    // and the address itself is not painted here.
    drawWrapped(painter, QRectF(left, y, width, 60),
                Maker::copyrightLine() + QStringLiteral("\nTutti i diritti riservati. Per informazioni scrivi a:"),
                Qt::AlignHCenter | Qt::TextWordWrap);
    return pix;
}

QPixmap makerPicture(QSize size)
{
    QPixmap pix = Artwork::canvas(size);
    QPainter painter(&pix);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF card = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1);
    // The fill runs diagonally from HeadingBlue at the top left to kMakerBottom at the bottom
    // right, inside a 2-pixel gold border.
    QLinearGradient fill(card.topLeft(), card.bottomRight());
    fill.setColorAt(0, QColor(Palette::HeadingBlue));
    fill.setColorAt(1, QColor(kMakerBottom));
    painter.setPen(QPen(QColor(kMakerGold), 2));
    painter.setBrush(fill);
    painter.drawRoundedRect(card, 14, 14);

    // Soft rings behind the emblem.
    painter.setPen(Qt::NoPen);
    // Four circles share a centre 150 pixels in from the left. Their radii are 150, 120, 90 and
    // 60, and their alphas are 10, 16, 22 and 28. Each smaller one is painted over the larger
    // ones, so the white builds up toward the centre.
    for (int i = 0; i < 4; ++i) {
        QColor ring(Palette::White);
        ring.setAlpha(10 + i * 6);
        painter.setBrush(ring);
        const qreal r = 150 - i * 30;
        painter.drawEllipse(QPointF(card.left() + 150, card.center().y()), r, r);
    }
    const QSize icon(150, 160);
    // The 150-pixel-wide icon starts at left + 75, so its centre is at left + 150, the same centre
    // as the rings. It is also centred vertically.
    painter.drawPixmap(QPointF(card.left() + 75, card.center().y() - icon.height() / 2.0),
                       Artwork::pixmap(QStringLiteral(":/icons/velmira.svg"), icon));

    // The text column starts at left + 300, just past the widest ring's diameter, and stops 24
    // pixels inside the right edge.
    const qreal left = card.left() + 300;
    const qreal width = card.right() - 24 - left;
    painter.setPen(QColor(kMakerName));
    painter.setFont(Fonts::verdana(34, true));
    painter.drawText(QRectF(left, card.top() + 90, width, 50), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Velmira"));
    painter.setPen(QColor(Palette::White));
    painter.setFont(Fonts::verdana(17, true));
    painter.drawText(QRectF(left, card.top() + 146, width, 28), Qt::AlignLeft | Qt::AlignVCenter, Maker::name());
    painter.setFont(Fonts::verdana(13));
    painter.setPen(QColor(kMakerText));
    // The returned height is not used, because nothing below the description is placed relative to
    // it.
    drawWrapped(painter, QRectF(left, card.top() + 186, width, 90),
                QStringLiteral("Software per collezionisti di carte Pokémon: schede, foto, ricerche e stampe, "
                               "tutto in una cartella portatile."));
    painter.setPen(QColor(kMakerGold));
    painter.setFont(Fonts::verdana(12, true));
    painter.drawText(QRectF(left, card.bottom() - 60, width, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     Maker::copyrightLine());
    painter.setPen(QColor(kMakerSmall));
    painter.setFont(Fonts::verdana(11));
    painter.drawText(QRectF(left, card.bottom() - 36, width, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Tutti i diritti riservati"));
    return pix;
}

} // namespace AppArt
