/*
 * Keeps a glow widget as a sibling beneath one line edit: the constructor places and stacks it,
 * the event filter moves it with the box and shows or hides it with the box's focus, and
 * paintEvent draws the fading outline and yellow fill.
 */
#include "ui/focusglow.h"
#include "ui/palette.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

FocusGlow::FocusGlow(QLineEdit *box)
    : QWidget(box->parentWidget())
    , m_box(box)
{
    // Mouse events pass through to what lies beneath, and the glow never takes focus from the box.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    follow();
    stackUnder(box);
    setVisible(box->hasFocus());
    box->installEventFilter(this);
}

void FocusGlow::follow()
{
    setGeometry(m_box->geometry().adjusted(-Margin, -Margin, Margin, Margin));
}

bool FocusGlow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box) {
        switch (event->type()) {
        case QEvent::FocusIn:
            follow();
            show();
            break;
        case QEvent::FocusOut:
            hide();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            follow();
            break;
        default:
            break;
        }
    }
    // Events are passed on, never consumed, so the box handles them as usual.
    return QWidget::eventFilter(watched, event);
}

void FocusGlow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor yellow(Palette::FocusYellow);
    const QColor white(Palette::White);
    // Outermost ring white, innermost yellow, blended in between.
    for (int ring = 0; ring < Margin; ++ring) {
        // Ring 0, the outermost, gets t = 0, white; ring 3 gets t = 1, yellow. Margin must stay
        // above 1, or this divides by zero.
        const qreal t = qreal(ring) / qreal(Margin - 1);
        const QColor c = QColor::fromRgbF(white.redF() + (yellow.redF() - white.redF()) * t,
                                          white.greenF() + (yellow.greenF() - white.greenF()) * t,
                                          white.blueF() + (yellow.blueF() - white.blueF()) * t);
        painter.setPen(c);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(ring, ring, -ring - 1, -ring - 1));
    }
    painter.fillRect(rect().adjusted(Margin, Margin, -Margin, -Margin), yellow);
}
