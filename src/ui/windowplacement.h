#pragma once

#include <QSize>

class QWidget;

// Placement of the fixed-size screens and dialogs.
namespace WindowPlacement {

// A window of a fixed client size with a title bar but no title-bar buttons.
void makeFixed(QWidget *window, QSize clientSize);

// Centres the window on the screen it is on (or the primary screen).
void centreOnScreen(QWidget *window);

} // namespace WindowPlacement
