#pragma once

#include <QRect>
#include <QRgb>
#include <QString>

class QLabel;
class QPixmap;
class QPushButton;
class QWidget;

// Building blocks of the screens, with the colours of ui/palette.h and the
// pixel fonts of ui/fonts.h.
//
// Full-screen windows (launcher, catalogs, editor): centredPanel() fills the
// window with the steel-blue gradient and centres a fixed panel in it;
// header() puts the product title band on top; whiteBox() and picture() fill
// the panel.
//
// Fixed-size dialogs with panels (find, for-sale): fixedBackground() paints
// the window, heading() tops each panel, button() makes their push buttons.
namespace ScreenParts {

// Fills `window` with the gradient and returns the fixed panel centred in it;
// the panel stays centred as the window is resized.
QWidget *centredPanel(QWidget *window, QSize panelSize);

QWidget *whiteBox(const QString &name, const QRect &geometry, QWidget *parent);

QLabel *picture(const QString &name, const QPixmap &pixmap, const QRect &geometry, QWidget *parent);

// The white top band: product title on the left, the screen's subject on the
// right of it. The help icon is placed by the screen.
void header(QWidget *panel, const QString &subject);

// A hidden label that only keeps a value for the screen.
QLabel *hiddenLabel(const QString &name, QWidget *parent);

// A window-wide dark blue gradient behind the panels of a fixed-size dialog.
QWidget *fixedBackground(QWidget *window);

// An icon, a heading and a line under it, across the top of a panel.
void heading(QWidget *panel, const QString &svgResource, const QString &title, const QString &subtitle);

// The blue push button of the dialogs' panels, 120 x 36.
QPushButton *button(const QString &name, const QString &caption, QWidget *parent);
QString buttonStyleSheet();

// Style sheet for a label: colour and Verdana at a size in pixels.
QString textStyle(QRgb color, int pixels, bool bold = false);

} // namespace ScreenParts
