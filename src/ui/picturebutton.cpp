/*
 * Draws a button in one of two looks. When an SVG or a pixmap is set, the picture fills the
 * button, and the SVG wins when both are set. When neither is set, it draws a glossy rounded shape
 * carrying the caption. The factory functions set the object name, fixed size and picture or
 * caption in one call, and each setter repaints.
 */
#include "ui/picturebutton.h"

#include "ui/artwork.h"
#include "ui/palette.h"
#include "ui/fonts.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The buttons' own shades.
constexpr QRgb kHoverShine = qRgba(255, 255, 255, 40); // an icon under the mouse
constexpr QRgb kCaptionShadow = qRgba(0, 0, 0, 70);

} // namespace

PictureButton::PictureButton(QWidget *parent)
    : QAbstractButton(parent)
    , m_color(Palette::ButtonBlue)
{
    setCursor(Qt::PointingHandCursor);
    // The button never takes the keyboard focus, so it is used with the mouse only.
    setFocusPolicy(Qt::NoFocus);
}

PictureButton *PictureButton::icon(const QString &name, const QString &svgResource, QSize size, QWidget *parent)
{
    auto *button = new PictureButton(parent);
    button->setObjectName(name);
    button->setSvg(svgResource);
    button->setFixedSize(size);
    return button;
}

PictureButton *PictureButton::captioned(const QString &name, const QString &caption, QSize size, QWidget *parent,
                                        const QColor &color)
{
    auto *button = new PictureButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setButtonColor(color);
    button->setFixedSize(size);
    return button;
}

void PictureButton::setSvg(const QString &svgResource)
{
    m_svg = svgResource;
    update();
}

void PictureButton::setButtonColor(const QColor &color)
{
    m_color = color;
    update();
}

void PictureButton::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    update();
}

QSize PictureButton::sizeHint() const
{
    return {48, 48};
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool pressed = isDown();
    const bool hovered = underMouse() && isEnabled();

    // A disabled button is drawn faded, so that it does not invite a click.
    if (!isEnabled())
        painter.setOpacity(0.45);

    if (!m_svg.isEmpty() || !m_pixmap.isNull()) {
        // While held, the picture shrinks by one pixel on each side, so it looks pushed in.
        const QRect target = pressed ? rect().adjusted(1, 1, -1, -1) : rect();
        // The SVG is asked for at the target size and the device pixel ratio on every paint.
        if (!m_svg.isEmpty())
            painter.drawPixmap(target, Artwork::pixmap(m_svg, target.size(), devicePixelRatioF()));
        else
            painter.drawPixmap(target, m_pixmap);
        // The shine covers the whole button, not the shrunk target, and is left off while the
        // button is held.
        if (hovered && !pressed) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgba(kHoverShine));
            painter.drawRoundedRect(rect(), 4, 4);
        }
        return;
    }

    // A glossy rounded button with its caption in white capitals.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    // The radius is half the inner height, capped at 12. A 20-pixel button has an 18-pixel inner
    // rectangle and gets 9, and a 30-pixel one gets 12.
    const qreal radius = std::min<qreal>(r.height() / 2.0, 12.0);
    // A disabled button keeps its hue with a quarter of the saturation and value 150, a greyed
    // version of its colour.
    const QColor colour = isEnabled() ? m_color : QColor::fromHsv(m_color.hsvHue(), m_color.hsvSaturation() / 4, 150);
    QColor base = pressed ? colour.darker(125) : (hovered ? colour.lighter(115) : colour);
    // A light top half, a sharp step between 0.48 and 0.52, and a darker bottom give the glossy
    // look.
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, base.lighter(140));
    fill.setColorAt(0.48, base.lighter(110));
    fill.setColorAt(0.52, base);
    fill.setColorAt(1, base.darker(115));
    painter.setPen(QPen(base.darker(150), 1.2));
    painter.setBrush(fill);
    painter.drawRoundedRect(r, radius, radius);

    // The caption is 36% of the inner height, at least 11 pixels: a 40-pixel button gives 38 ×
    // 0.36 = 13.68, which becomes 13.
    painter.setFont(Fonts::verdana(std::max(11, int(r.height() * 0.36)), true));
    const QRectF textRect = r.translated(0, pressed ? 1 : 0);
    // The shadow is drawn first, one pixel down and right, and the white text goes over it.
    painter.setPen(QColor::fromRgba(kCaptionShadow));
    painter.drawText(textRect.translated(1, 1), Qt::AlignCenter, text());
    painter.setPen(QColor(Palette::White));
    painter.drawText(textRect, Qt::AlignCenter, text());
}
