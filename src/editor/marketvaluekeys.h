#pragma once

#include <QString>
#include <Qt>

// The market value box: what it lets through while typing. What it shows
// once it is left is MarketValue::normalised().
class MarketValueKeys final
{
public:
    // What the value box does with one key press.
    enum class Action {
        MoveOn,  // Enter: the focus moves to the next box
        Process, // editing keys, digits and the comma
        Pass,    // Tab and Shift+Tab keep moving the focus along the tab order
        Swallow, // everything else is discarded, key and character alike
    };

    static Action action(int key, Qt::KeyboardModifiers modifiers, const QString &text);
};
