/*
 * Builds the bar and its label as children of the parent and watches every registered widget
 * through one event filter. setHint and addBackground turn on mouse tracking, so that moves arrive
 * without a held button. The filter looks in the hint table first, so a widget registered both
 * ways shows its hint.
 */
#include "ui/hintline.h"

#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/screenparts.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>

HintLine::HintLine(QWidget *parent, const QRect &geometry, QRgb color, const QString &text)
    : QObject(parent)
    , m_bar(new QFrame(parent))
{
    m_bar->setObjectName(QStringLiteral("shpInfo"));
    m_bar->setStyleSheet(
        QStringLiteral("QFrame#shpInfo { background: %1; border-radius: 4px; }").arg(Palette::css(color)));
    m_bar->setGeometry(geometry);
    m_label = new QLabel(text, m_bar);
    m_label->setObjectName(QStringLiteral("panInfo"));
    m_label->setFont(Fonts::tahoma(12));
    m_label->setStyleSheet(ScreenParts::labelStyle(Palette::White));
    // The text is inset 12 pixels on each side and fills the bar's full height.
    m_label->setGeometry(12, 0, m_bar->width() - 24, m_bar->height());
    // The bar and the label are background too, so moving over the line itself empties it.
    addBackground(m_bar);
    addBackground(m_label);
}

void HintLine::setHint(QWidget *control, const QString &hint)
{
    m_hints.insert(control, hint);
    control->setMouseTracking(true);
    control->setAttribute(Qt::WA_NoMousePropagation);
    control->installEventFilter(this);
}

void HintLine::addBackground(QWidget *widget)
{
    m_background.insert(widget);
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

bool HintLine::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        // Enter or a move shows a control's hint. On the background only a move clears the line,
        // an Enter alone does not.
        if (const auto it = m_hints.constFind(watched); it != m_hints.constEnd())
            m_label->setText(*it);
        else if (event->type() == QEvent::MouseMove && m_background.contains(watched))
            m_label->clear();
    }
    // The event is never consumed, so the watched widget still handles it.
    return QObject::eventFilter(watched, event);
}
