#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The look the login and change-password screens share: a fixed window on
// the steel-blue gradient, a framed band holding the padlock card, Verdana
// captions, masked boxes with the yellow rectangle that shows the focus, and
// plain buttons.
namespace PasswordFrame {

struct Layout
{
    QSize window;
    QRect panel; // panContainer, in the window
    QRect band;  // shpSfondo, in the panel
    QRect logo;  // imgLogo, in the panel
};

// Makes `window` fixed at layout.window, fills it with the gradient and the
// band with the padlock card, and returns the panel the controls go in.
QWidget *build(QWidget *window, const Layout &layout, const QString &title, const QStringList &lines,
               const QString &note = {});

QLabel *caption(const QString &name, const QString &text, const QRect &geometry, QWidget *panel);
// The yellow rectangle behind a box, hidden until the box takes the focus.
QWidget *highlight(const QString &name, const QRect &geometry, QWidget *panel);
QLineEdit *passwordBox(const QString &name, const QRect &geometry, QWidget *panel);
QPushButton *button(const QString &name, const QString &text, const QRect &geometry, bool bold, QWidget *panel);

// On showing: centred on the screen and active, so that typing goes to it at
// once even where no window manager activates a newly shown window.
void placeOnShow(QWidget *window);

} // namespace PasswordFrame
