/*
 * Sorts one key press for the market value box. Named keys come first, then any Ctrl, Alt or Meta
 * combination is swallowed, and only a single typed digit or comma is processed.
 */
#include "editor/marketvaluekeys.h"

MarketValueKeys::Action MarketValueKeys::action(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Action::MoveOn;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return Action::Pass;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return Action::Process;
    default:
        break;
    }
    // The named keys above are handled whatever modifiers are held.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return Action::Swallow;
    if (text.size() == 1) {
        const QChar c = text.at(0);
        if (c == u',' || (c >= u'0' && c <= u'9'))
            return Action::Process;
    }
    return Action::Swallow;
}
