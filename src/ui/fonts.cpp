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

QFont courier(int size)
{
    QFont font = pixels(QStringLiteral("Courier New"), size);
    // Columns of fixed width whatever font the system finds for the name.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

} // namespace Fonts
