/*
 * Gives an edit box a style sheet, built by ScreenParts from one BoxStyle, with alice-blue fill at
 * rest and yellow fill while it has the focus.
 */
#include "ui/focushighlight.h"
#include "ui/palette.h"
#include "ui/screenparts.h"

#include <QLineEdit>

namespace FocusHighlight {

void install(QLineEdit *edit)
{
    ScreenParts::BoxStyle style;
    style.ground = Palette::AliceBlue;
    style.radius = 2;
    style.paddingV = 1;
    style.focusGround = Palette::FocusYellow;
    edit->setStyleSheet(ScreenParts::lineEditStyle(style));
}

} // namespace FocusHighlight
