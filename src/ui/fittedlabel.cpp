/*
 * Draws a one-line label whose text, when wider than the room left after margin and indent, is
 * painted from the left as its elided beginning, with the full text offered as a tooltip. room
 * feeds isCut, which drives shownText, painting and the tooltip.
 */
#include "ui/fittedlabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

FittedLabel::FittedLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{}

int FittedLabel::room() const
{
    // Margin and indent count on both sides; a negative indent counts as 0.
    return contentsRect().width() - 2 * margin() - 2 * std::max(indent(), 0);
}

bool FittedLabel::isCut() const
{
    return fontMetrics().horizontalAdvance(text()) > room();
}

QString FittedLabel::shownText() const
{
    return isCut() ? fontMetrics().elidedText(text(), Qt::ElideRight, room()) : text();
}

bool FittedLabel::event(QEvent *event)
{
    // The whole text, only while part of it is hidden; a tooltip of the
    // label's own still shows as usual.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (isCut())
            QToolTip::showText(help->globalPos(), text(), this);
        else
            QToolTip::hideText();
        // Handled here either way, so the default tooltip handling does not run.
        return true;
    }
    return QLabel::event(event);
}

void FittedLabel::paintEvent(QPaintEvent *event)
{
    if (!isCut()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // The horizontal alignment becomes left so the kept beginning starts at the edge; the vertical
    // one is kept.
    style()->drawItemText(&painter, area, int(Qt::AlignLeft | vertical) | Qt::TextSingleLine, palette(), isEnabled(),
                          shownText(), foregroundRole());
}
