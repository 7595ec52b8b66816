#pragma once

class QLineEdit;

// The edit boxes' focus highlight: yellow fill while the box has the focus,
// alice-blue fill otherwise, a sky-blue border in both states.
namespace FocusHighlight {

void install(QLineEdit *edit);

} // namespace FocusHighlight
