#include "ui/focushighlight.h"

#include <QLineEdit>

namespace FocusHighlight {

void install(QLineEdit *edit)
{
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { background-color: #f0f8ff; border: 1px solid #87ceeb; border-radius: 2px;"
                       " padding: 1px 3px; color: black; }"
                       "QLineEdit:focus { background-color: #ffff00; }"));
}

} // namespace FocusHighlight
