/*
 * Paints a vertical gradient from the top colour to the bottom one over the full height, then a
 * border on top, but only once setBorder has given a valid colour and a positive width.
 */
#include "ui/gradientwidget.h"

#include <QLinearGradient>
#include <QPainter>

GradientWidget::GradientWidget(const QColor &top, const QColor &bottom, QWidget *parent)
    : QWidget(parent)
    , m_top(top)
    , m_bottom(bottom)
{}

void GradientWidget::setBorder(const QColor &color, int width)
{
    m_border = color;
    m_borderWidth = width;
    update();
}

void GradientWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, m_top);
    gradient.setColorAt(1, m_bottom);
    painter.fillRect(rect(), gradient);
    if (m_border.isValid() && m_borderWidth > 0) {
        QPen pen(m_border, m_borderWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // The stroke is centred on the rectangle's edge, so the rectangle is inset by half the
        // width to keep it inside. An odd width gives up one more pixel on the right and bottom:
        // width 3 insets by 1 at the top left and by 2 at the bottom right.
        const int half = m_borderWidth / 2;
        painter.drawRect(
            rect().adjusted(half, half, -half - (m_borderWidth % 2 ? 1 : 0), -half - (m_borderWidth % 2 ? 1 : 0)));
    }
}
