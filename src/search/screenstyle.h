#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The look shared by the search screens: colours, button style and the
// heading of a panel.
namespace ScreenStyle {

QString buttonStyleSheet();
QPushButton *button(const QString &name, const QString &caption, QWidget *parent);
// An icon, a heading and a line under it, across the top of a panel.
void heading(QWidget *panel, const QString &svgResource, const QString &title, const QString &subtitle);
// A window-wide gradient behind the panels of a fixed-size screen.
QWidget *background(QWidget *window);

} // namespace ScreenStyle
