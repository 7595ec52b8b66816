/*
 * Paints the picture for a card with no photo: a dashed, rounded white card outline on a light
 * ground the size of a photo slot, with a short note wrapped in its middle.
 */
#include "output/reportart.h"

#include "editor/photoplaceholder.h"
#include "ui/fonts.h"
#include "ui/palette.h"

#include <QPainter>

namespace ReportArt {

namespace {

// The drawing's own colours.
constexpr QRgb kGround = 0xeef2f6;
constexpr QRgb kOutline = 0x9db4cc;
constexpr QRgb kNote = 0x6b839c;

} // namespace

QImage missingPhoto()
{
    QImage image(PhotoPlaceholder::Width, PhotoPlaceholder::Height, QImage::Format_RGB32);
    image.fill(QColor(kGround));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The left edge is half the image width less 70, so the 140-wide outline sits centred across;
    // it starts 30 pixels from the top and is 196 high.
    const QRectF card(image.width() / 2.0 - 70, 30, 140, 196);
    painter.setPen(QPen(QColor(kOutline), 3, Qt::DashLine));
    painter.setBrush(QColor(Palette::White));
    painter.drawRoundedRect(card, 10, 10);
    painter.setFont(Fonts::pixels(QStringLiteral("DejaVu Sans"), 15, true));
    painter.setPen(QColor(kNote));
    painter.drawText(card, Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("Foto non\ndisponibile"));
    painter.end();
    return image;
}

} // namespace ReportArt
