#pragma once

#include "ui/palette.h"

#include <QRect>
#include <QRgb>
#include <QString>

#include <optional>

class BackgroundTask;
class GradientWidget;
class QLabel;
class QPixmap;
class QProgressBar;
class QPushButton;
class QTableView;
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

// The windows' background: a vertical gradient from steel blue at the top to
// white at the bottom. The caller places it.
GradientWidget *windowGradient(QWidget *parent);

// Fills `window` with the gradient and returns the fixed panel centred in it;
// the panel stays centred as the window is resized.
QWidget *centredPanel(QWidget *window, QSize panelSize);

QWidget *whiteBox(const QString &name, const QRect &geometry, QWidget *parent);

QLabel *picture(const QString &name, const QPixmap &pixmap, const QRect &geometry, QWidget *parent);

// The white top band: product title on the left, the screen's subject on the
// right of it. The help icon is placed by the screen.
void header(QWidget *panel, const QString &subject);

// A hidden label: it shows a value the screen keeps in a member of its own.
QLabel *hiddenLabel(const QString &name, QWidget *parent);

// A window-wide dark blue gradient behind the panels of a fixed-size dialog.
QWidget *fixedBackground(QWidget *window);

// fixedBackground() with the white bordered panel ("panContainer") of the
// tool dialogs (import, stick copy, restore, statistics) centred on it; the
// window has its fixed size already.
QWidget *dialogPanel(QWidget *window, QSize panelSize);

// The hidden progress bar of a dialog's long work, following `task`.
QProgressBar *progressBar(const QString &name, const QRect &geometry, BackgroundTask *task, QWidget *parent);

// An icon, a heading and a line under it, across the top of a panel.
void heading(QWidget *panel, const QString &svgResource, const QString &title, const QString &subtitle);

// The blue push button of the dialogs' panels, 120 x 36.
QPushButton *button(const QString &name, const QString &caption, QWidget *parent);
QString buttonStyleSheet();

// Style sheet for a label: colour and Verdana at a size in pixels.
QString textStyle(QRgb color, int pixels, bool bold = false);

// A bold blue caption over a control of the tool dialogs' panels.
QLabel *caption(const QString &text, const QRect &geometry, QWidget *parent);

// A read-only list of the tool dialogs (import, restore): whole rows chosen
// one at a time, no row numbers, fixed-height rows, left-aligned headers.
QTableView *listTable(const QString &name, const QRect &geometry, QWidget *parent);

// Style sheet for the tables of the dialogs' panels (import, restore):
// white rows alternating with light blue, headers in bold Verdana.
QString tableStyle();

// Style sheet for a label of its own font: its colour, over whatever lies
// behind it.
QString labelStyle(QRgb color);

// Style sheet for a frame (or a widget with a styled background) named
// `name`: a ground of `ground` (white; `alpha` below 255 lets what is behind
// show through), a 1-pixel border and rounded corners. Its children keep
// their own look.
QString frameStyle(const QString &name, QRgb border, int radius = 0, QRgb ground = Palette::White, int alpha = 255);

// The one look of the screens' single-line edit boxes: a ground, a 1-pixel
// border, text colour, corner radius and inner padding, and what changes
// while the box has the keyboard focus.
struct BoxStyle
{
    QRgb border = Palette::SkyBlue;
    QRgb ground = Palette::White;
    QRgb text = Palette::Black;
    int radius = 0;
    int paddingV = 0;
    int paddingH = 3;
    std::optional<QRgb> focusGround;
    std::optional<QRgb> focusBorder;
};
QString lineEditStyle(const BoxStyle &style);
// The greyed box of a path the user picks with a button, not by typing.
BoxStyle readOnlyBox();

} // namespace ScreenParts
