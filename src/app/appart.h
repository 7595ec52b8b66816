#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>

// Pictures of the login, change-password, guide and about screens, drawn
// from the SVG icons with their texts.
namespace AppArt {

// A padlock beside a heading and a few lines of instructions.
QPixmap padlockCard(QSize size, const QString &heading, const QStringList &lines, const QString &highlight = {});

// An icon followed by a heading, for a dialog's header band.
QPixmap heading(QSize size, const QString &svgResource, const QString &text, const QColor &color);

// The information dialog's body: product name, version and description.
QPixmap productCard(QSize size);

// The maker's picture of the copyright dialog.
QPixmap makerPicture(QSize size);

} // namespace AppArt
