#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QPixmap;
class QWidget;

// Building blocks of the full-screen windows: the steel-blue gradient
// window with its centred fixed panel, white boxes, pictures and the header
// band with the product title.
namespace ScreenParts {

// Fills `window` with the gradient and returns the fixed panel centred in it.
QWidget *centredPanel(QWidget *window, QSize panelSize);

QWidget *whiteBox(const QString &name, const QRect &geometry, QWidget *parent);

QLabel *picture(const QString &name, const QPixmap &pixmap, const QRect &geometry, QWidget *parent);

// The white top band: product title on the left, the screen's subject on the
// right of it. The help icon is placed by the screen.
void header(QWidget *panel, const QString &subject);

// A hidden label that only keeps a value for the screen.
QLabel *hiddenLabel(const QString &name, QWidget *parent);

} // namespace ScreenParts
