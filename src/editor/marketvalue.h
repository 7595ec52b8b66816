#pragma once

#include <QString>
#include <Qt>

// The market value box: what it lets through while typing and the text it
// shows once it is left. Values are handled as decimal text throughout, so
// 12,345 rounds up to 12,35 exactly as written and never drifts through a
// binary floating-point representation.
class MarketValue final
{
public:
    // What the value box does with one key press.
    enum class KeyAction {
        MoveOn,  // Enter: the focus moves to the next box
        Process, // editing keys, digits and the comma
        Pass,    // Tab and Shift+Tab keep moving the focus along the tab order
        Swallow, // everything else is discarded, key and character alike
    };

    static KeyAction keyAction(int key, Qt::KeyboardModifiers modifiers, const QString &text);

    // Digits, a comma and exactly two decimals: "12,5" -> "12,50",
    // "12,345" -> "12,35", ",5" -> "0,50". Empty text, or text that is not
    // a plain non-negative number with a decimal comma, gives "0,00".
    static QString normalised(const QString &text);

    static QString zero() { return QStringLiteral("0,00"); }
};
