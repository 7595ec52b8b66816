/*
 * Sets the screens' window flags and positions. setTitleButtons() writes the complete flag set and
 * installs MinimiseGuard; makeFixed() calls it with no buttons and fixes the size;
 * centreOnScreen() moves a window to the middle of its screen's available area.
 */
#include "ui/windowplacement.h"

#include "ui/minimiseguard.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace WindowPlacement {

void setTitleButtons(QWidget *window, TitleButtons buttons)
{
    // A QDialog keeps the Dialog type, so it still behaves as a dialog once the other flags are
    // set.
    Qt::WindowFlags flags = qobject_cast<QDialog *>(window) ? Qt::Dialog : Qt::Window;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (buttons != TitleButtons::None)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (buttons == TitleButtons::MaximizeClose)
        flags |= Qt::WindowMaximizeButtonHint;
    window->setWindowFlags(flags);
    MinimiseGuard::install(window);
}

void makeFixed(QWidget *window, QSize clientSize)
{
    setTitleButtons(window, TitleButtons::None);
    window->setFixedSize(clientSize);
}

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(0, 0), window->size());
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace WindowPlacement
