/*
 * Attaches a filter object to a window as its child, so the guard lives and dies with the window.
 * When the window's state changes to minimised, the guard queues a restore that runs after the
 * change has finished.
 */
#include "ui/minimiseguard.h"

#include <QEvent>
#include <QWidget>

MinimiseGuard::MinimiseGuard(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("MinimiseGuard"));
    window->installEventFilter(this);
}

void MinimiseGuard::install(QWidget *window)
{
    // A null window, or one that already has a direct-child guard, is left as it is.
    if (!window || window->findChild<MinimiseGuard *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new MinimiseGuard(window);
}

bool MinimiseGuard::eventFilter(QObject *watched, QEvent *event)
{
    // Restored once the window system has finished minimising: undoing it
    // from inside the state change would be overridden by it.
    if (watched == m_window && event->type() == QEvent::WindowStateChange
        && (m_window->windowState() & Qt::WindowMinimized))
        QMetaObject::invokeMethod(this, &MinimiseGuard::restore, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void MinimiseGuard::restore()
{
    // By the time the queued call runs, the window may already be restored or hidden, and either
    // case leaves it alone.
    if (!(m_window->windowState() & Qt::WindowMinimized) || !m_window->isVisible())
        return;
    // Only the minimised flag is cleared, so a maximised window comes back maximised.
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->raise();
    m_window->activateWindow();
}
