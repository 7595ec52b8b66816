/*
 * Builds every screen font through pixels(), so sizes are in pixels rather than points, and turns
 * a font back into style-sheet properties with css().
 */
#include "ui/fonts.h"

namespace Fonts {

QFont pixels(const QString &family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont verdana(int size, bool bold)
{
    return pixels(QStringLiteral("Verdana"), size, bold);
}

QFont tahoma(int size, bool bold)
{
    return pixels(QStringLiteral("Tahoma"), size, bold);
}

QFont arial(int size, bool bold)
{
    return pixels(QStringLiteral("Arial"), size, bold);
}

QString css(const QFont &font)
{
    // Bold adds its own property with a leading space, and a regular font leaves it out: Verdana
    // 12 bold gives "font-family: Verdana; font-weight: bold; font-size: 12px;".
    return QStringLiteral("font-family: %1;%2 font-size: %3px;")
        .arg(font.family(), font.bold() ? QStringLiteral(" font-weight: bold;") : QString(),
             QString::number(font.pixelSize()));
}

QFont courier(int size)
{
    QFont font = pixels(QStringLiteral("Courier New"), size);
    // Columns of fixed width whatever font the system finds for the name.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

} // namespace Fonts
