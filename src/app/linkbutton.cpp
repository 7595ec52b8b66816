/*
 * A button drawn as nothing but its text, left-aligned and vertically centred in m_color, using an
 * underlined font from Fonts::tahoma(14). setColor repaints at once, and sizeHint is the measured
 * text plus a small margin.
 */
#include "app/linkbutton.h"
#include "ui/fonts.h"

#include <QPainter>

LinkButton::LinkButton(const QString &name, const QString &text, QWidget *parent)
    : QAbstractButton(parent)
    , m_color(restColor())
{
    setObjectName(name);
    setText(text);
    setCursor(Qt::PointingHandCursor);
    // With no focus policy, a click does not take keyboard focus away from the dialog's other
    // controls.
    setFocusPolicy(Qt::NoFocus);
    QFont linkFont = Fonts::tahoma(14);
    linkFont.setUnderline(true);
    setFont(linkFont);
}

void LinkButton::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QSize LinkButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Four pixels wider and two taller than the text.
    return {metrics.horizontalAdvance(text()) + 4, metrics.height() + 2};
}

void LinkButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(m_color);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
}
