#pragma once

#include <QFont>
#include <QString>

// Fonts of the screens. Every size is in pixels, on every screen, so that a
// size means the same on the editor, the find screen and the dialogs whatever
// the screen's resolution setting.
namespace Fonts {

QFont pixels(const QString &family, int pixels, bool bold = false);
QFont verdana(int pixels, bool bold = false);
// The hint lines, the export grid and the text links.
QFont tahoma(int pixels, bool bold = false);
// The guide's topic title.
QFont arial(int pixels, bool bold = false);
// Fixed-pitch, for the summary lines and the catalog list.
QFont courier(int pixels);

// The font as style-sheet properties: "font-family: Verdana; font-weight:
// bold; font-size: 12px;", for parts that only a style sheet reaches (a
// header's sections).
QString css(const QFont &font);

} // namespace Fonts
