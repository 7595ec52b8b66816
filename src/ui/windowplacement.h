#pragma once

#include <QSize>

class QWidget;

// Placement and title bars of the screens.
namespace WindowPlacement {

// The buttons a screen's title bar offers.
enum class TitleButtons {
    None,          // fixed-size screens: they close through their own buttons
    Close,         // maximized modal screens that close from the title bar
    MaximizeClose, // resizable modal windows
};

// Sets exactly these title-bar buttons, for a dialog or a window of its own,
// and keeps the window from staying minimised (see MinimiseGuard). The flags
// are all given, so no window manager adds the buttons that Qt otherwise
// leaves to its defaults. Call before the window is shown.
void setTitleButtons(QWidget *window, TitleButtons buttons);

// A window of a fixed client size with a title bar but no title-bar buttons.
void makeFixed(QWidget *window, QSize clientSize);

// Centres the window on the screen it is on (or the primary screen).
void centreOnScreen(QWidget *window);

} // namespace WindowPlacement
