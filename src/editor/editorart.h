#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// Pictures of the card editor that are drawn rather than loaded: the wide
// toolbar buttons, the banner behind the catalog name and the slot badges.
namespace EditorArt {

// A glossy rounded button with a white glyph (SVG resource) on the left and
// its caption beside it.
QPixmap wideButton(QSize size, const QString &glyphResource, const QString &caption, const QColor &color);

// The ribbon behind the catalog name.
QPixmap nameBanner(QSize size);

// A round badge carrying a number, above a photo slot's buttons.
QPixmap badge(QSize size, int number);

} // namespace EditorArt
