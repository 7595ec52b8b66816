/*
 * Builds the parts the password screens share. build fixes the window's size, lays the gradient
 * background, the panel and its band with the padlock card, and returns the panel. Each other
 * helper makes one named control as a child of that panel at a given geometry. Callers build
 * first, then add captions, highlights, boxes and buttons to the returned panel, and call
 * placeOnShow when the window is shown.
 */
#include "app/passwordframe.h"

#include "app/appart.h"
#include "ui/fonts.h"
#include "ui/gradientwidget.h"
#include "ui/palette.h"
#include "ui/windowplacement.h"
#include "ui/screenparts.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace PasswordFrame {

QWidget *build(QWidget *window, const Layout &layout, const QString &title, const QStringList &lines,
               const QString &note)
{
    window->setWindowIcon(QIcon(QStringLiteral(":/icons/velmira.svg")));
    WindowPlacement::makeFixed(window, layout.window);

    GradientWidget *background = ScreenParts::windowGradient(window);
    // The background is sized to the window once, here, so it relies on the window keeping the
    // fixed size set just above.
    background->setGeometry(window->rect());

    auto *panel = new QWidget(background);
    panel->setObjectName(QStringLiteral("panContainer"));
    panel->setGeometry(layout.panel);

    // The upper area has the windows' gradient too.
    GradientWidget *shpSfondo = ScreenParts::windowGradient(panel);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    shpSfondo->setBorder(QColor(Palette::FrameBlue));
    shpSfondo->setGeometry(layout.band);

    auto *imgLogo = new QLabel(panel);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(layout.logo);
    // The card is drawn at the label's current size, so setGeometry must come first; drawn before
    // it, the pixmap would take the label's default size instead.
    imgLogo->setPixmap(AppArt::padlockCard(imgLogo->size(), title, lines, note));
    return panel;
}

QLabel *caption(const QString &name, const QString &text, const QRect &geometry, QWidget *panel)
{
    auto *label = new QLabel(text, panel);
    label->setObjectName(name);
    label->setFont(Fonts::verdana(12, true));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::css(Palette::LabelNavy)));
    label->setGeometry(geometry);
    return label;
}

QWidget *highlight(const QString &name, const QRect &geometry, QWidget *panel)
{
    auto *rectangle = new QWidget(panel);
    rectangle->setObjectName(name);
    rectangle->setGeometry(geometry);
    rectangle->setStyleSheet(
        QStringLiteral("background-color: %1; border-radius: 3px;").arg(Palette::css(Palette::FocusYellow)));
    // Without WA_StyledBackground a plain QWidget ignores the background-color of its style sheet,
    // and the rectangle would not show at all.
    rectangle->setAttribute(Qt::WA_StyledBackground);
    rectangle->hide();
    return rectangle;
}

QLineEdit *passwordBox(const QString &name, const QRect &geometry, QWidget *panel)
{
    auto *box = new QLineEdit(panel);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    box->setFont(Fonts::verdana(14, true));
    box->setGeometry(geometry);
    ScreenParts::BoxStyle style;
    style.border = Palette::BoxBorder;
    box->setStyleSheet(ScreenParts::lineEditStyle(style));
    return box;
}

QPushButton *button(const QString &name, const QString &text, const QRect &geometry, bool bold, QWidget *panel)
{
    auto *button = new QPushButton(text, panel);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setFont(Fonts::verdana(12, bold));
    return button;
}

void placeOnShow(QWidget *window)
{
    WindowPlacement::centreOnScreen(window);
    window->activateWindow();
}

} // namespace PasswordFrame
