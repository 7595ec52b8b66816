/*
 * Builds the shared widgets of the search screens at fixed pixel positions: blue gradient push
 * buttons, a panel heading made of an icon, a title, a subtitle and an orange rule, and a
 * window-sized gradient backdrop. Every widget is created with a parent, which owns and deletes it
 * as QObject children are.
 */
#include "search/screenstyle.h"

#include "ui/artwork.h"
#include "ui/gradientwidget.h"

#include <QLabel>
#include <QPushButton>

namespace ScreenStyle {

QString buttonStyleSheet()
{
    // The stops at 0.5 and 0.51 make a sharp colour step halfway down the button; focus adds a
    // thicker yellow border.
    return QStringLiteral("QPushButton { color: white; font-family: Verdana; font-weight: bold; font-size: 12px;"
                          " border: 1px solid #174a7c; border-radius: 6px; padding: 4px 10px;"
                          " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5fa2df, stop:0.5 #3a7cc0,"
                          " stop:0.51 #2b6aab, stop:1 #1f5f9e); }"
                          "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #77b4ec,"
                          " stop:0.5 #4a8dd0, stop:0.51 #3a7cc0, stop:1 #2b6aab); }"
                          "QPushButton:pressed { background: #174a7c; }"
                          "QPushButton:focus { border: 2px solid #ffd400; }");
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setStyleSheet(buttonStyleSheet());
    b->setCursor(Qt::PointingHandCursor);
    // Every button is 120 x 36 whatever its caption, so a long caption does not widen it.
    b->setFixedSize(120, 36);
    return b;
}

void heading(QWidget *panel, const QString &svgResource, const QString &title, const QString &subtitle)
{
    auto *icon = new QLabel(panel);
    // The panel's device pixel ratio is passed so the 52 x 52 icon can be drawn at the screen's
    // density.
    icon->setPixmap(Artwork::pixmap(svgResource, QSize(52, 52), panel->devicePixelRatioF()));
    icon->setGeometry(18, 10, 52, 52);

    auto *head = new QLabel(title, panel);
    head->setStyleSheet(QStringLiteral("color: #1c4f86; font-family: Verdana; font-weight: bold; font-size: 19px;"));
    head->setGeometry(82, 12, 720, 26);

    auto *sub = new QLabel(subtitle, panel);
    sub->setStyleSheet(QStringLiteral("color: #4a5a6a; font-family: Verdana; font-size: 12px;"));
    sub->setGeometry(82, 40, 720, 20);

    auto *rule = new QWidget(panel);
    rule->setStyleSheet(QStringLiteral("background-color: #f2a81d;"));
    // The rule runs from x 18 to 812, under both the icon and the text.
    rule->setGeometry(18, 68, 794, 2);
}

QWidget *background(QWidget *window)
{
    auto *back = new GradientWidget(QColor(0x3b82c4), QColor(0x0f3a66), window);
    back->setGeometry(window->rect());
    return back;
}

} // namespace ScreenStyle
