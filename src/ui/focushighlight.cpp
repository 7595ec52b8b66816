#include "ui/focushighlight.h"
#include "ui/palette.h"

#include <QLineEdit>

namespace FocusHighlight {

void install(QLineEdit *edit)
{
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { background-color: %1; border: 1px solid %2; border-radius: 2px;"
                       " padding: 1px 3px; color: black; }"
                       "QLineEdit:focus { background-color: %3; }")
            .arg(Palette::css(Palette::AliceBlue), Palette::css(Palette::SkyBlue), Palette::css(Palette::FocusYellow)));
}

} // namespace FocusHighlight
