#include "output/waitingpicture.h"

#include "ui/fonts.h"
#include "ui/palette.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace WaitingPicture {

namespace {

// The drawing's own colours, beside those of the palette.
constexpr QRgb kShade = qRgba(0, 0, 0, 40); // the banner's shadow
constexpr QRgb kPaperBottom = 0xe6eff8;     // bottom of the banner's ground
constexpr QRgb kFrameOutline = 0x2f5f8a;    // the three photo frames
constexpr QRgb kFrontFrame = 0xffd54f;
constexpr QRgb kMiddleFrame = 0xb9d3ea;
constexpr QRgb kBackFrame = 0xd9e6f2;
constexpr QRgb kSecondLine = 0x5a6b7c;

QImage banner(const QString &title, const QString &line)
{
    QImage picture(677, 184, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The banner: a white card with a steel-blue border and a soft shade.
    const QRectF card(6, 6, 665, 172);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(kShade));
    p.drawRoundedRect(card.translated(3, 4), 18, 18);
    QLinearGradient paper(card.topLeft(), card.bottomLeft());
    paper.setColorAt(0, QColor(Palette::White));
    paper.setColorAt(1, QColor(kPaperBottom));
    p.setBrush(paper);
    p.setPen(QPen(QColor(Palette::SteelBlue), 3));
    p.drawRoundedRect(card, 18, 18);

    // On the left, a stack of three photo frames with a play mark.
    const QColor blue(Palette::SteelBlue);
    for (int i = 2; i >= 0; --i) {
        const QRectF frame(40 + i * 14, 42 + i * 10, 92, 74);
        p.setPen(QPen(QColor(kFrameOutline), 2));
        p.setBrush(QColor(i == 0 ? kFrontFrame : i == 1 ? kMiddleFrame : kBackFrame));
        p.drawRoundedRect(frame, 6, 6);
    }
    QPainterPath play;
    play.moveTo(76, 60);
    play.lineTo(76, 98);
    play.lineTo(108, 79);
    play.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawPath(play);

    // The two lines of text.
    p.setFont(Fonts::verdana(46, true));
    p.setPen(QColor(Palette::HeadingBlue));
    p.drawText(QRectF(190, 30, 460, 70), Qt::AlignLeft | Qt::AlignVCenter, title);

    // The second line as large as fits beside the frames.
    const QRectF lineBox(192, 100, 460, 46);
    QFont waiting = Fonts::verdana(28);
    waiting.setItalic(true);
    for (int pixels = 28; pixels > 12; --pixels) {
        waiting.setPixelSize(pixels);
        if (QFontMetricsF(waiting).horizontalAdvance(line) <= lineBox.width())
            break;
    }
    p.setFont(waiting);
    p.setPen(QColor(kSecondLine));
    p.drawText(lineBox, Qt::AlignLeft | Qt::AlignVCenter, line);

    // A thin amber rule between them.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(Palette::Amber));
    p.drawRoundedRect(QRectF(192, 98, 300, 4), 2, 2);
    return picture;
}

} // namespace

QImage image()
{
    return banner(QStringLiteral("Avvio Slide Show"), QStringLiteral("Attendere..."));
}

QImage noPhotos()
{
    return banner(QStringLiteral("Slide Show"), QStringLiteral("Nessuna foto in questo archivio"));
}

} // namespace WaitingPicture
