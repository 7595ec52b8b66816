/*
 * Wires a dialog's link, its icon and its close button. A click on either link control restores
 * lnkWeb's colour and calls the subclass's openLink(). An event filter on both controls turns
 * lnkWeb to the held colour on a press and back on the release. connectLink must run after the
 * subclass has created lnkWeb and btnChiudi, because it uses both.
 */
#include "app/linkdialog.h"

#include "app/linkbutton.h"

#include <QEvent>
#include <QPushButton>

LinkDialog::LinkDialog(const AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{}

void LinkDialog::connectLink(QAbstractButton *icon)
{
    m_icon = icon;
    connect(btnChiudi, &QPushButton::clicked, this, &LinkDialog::btnChiudiClick);
    for (QAbstractButton *link : {static_cast<QAbstractButton *>(lnkWeb), icon}) {
        // Press and release are watched on the controls themselves: the
        // colour comes back on release wherever the mouse has gone meanwhile.
        link->installEventFilter(this);
        connect(link, &QAbstractButton::clicked, this, &LinkDialog::lnkWebClick);
    }
}

void LinkDialog::btnChiudiClick()
{
    accept();
}

void LinkDialog::lnkWebClick()
{
    // The colour is reset here too, before the target opens.
    lnkWeb->setColor(LinkButton::restColor());
    openLink();
}

void LinkDialog::lnkWebMouseDown()
{
    lnkWeb->setColor(LinkButton::heldColor());
}

void LinkDialog::lnkWebMouseUp()
{
    lnkWeb->setColor(LinkButton::restColor());
}

bool LinkDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The m_icon check keeps events from matching before connectLink has set the icon.
    if (watched == lnkWeb || (m_icon && watched == m_icon)) {
        if (event->type() == QEvent::MouseButtonPress)
            lnkWebMouseDown();
        else if (event->type() == QEvent::MouseButtonRelease)
            lnkWebMouseUp();
    }
    // The filter only watches; each event is passed on, so the controls still receive their
    // presses and emit clicked.
    return QDialog::eventFilter(watched, event);
}
