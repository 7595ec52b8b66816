#pragma once

#include <QString>

namespace Text {

// Removes leading and trailing characters of code 32 or below (blanks and
// control characters). Text is always trimmed this way before it is stored,
// compared or shown.
QString trimmed(const QString &text);

// Folds the letters A-Z to lower case and leaves every other character as it
// is: comparisons and sorting ignore case for plain ASCII letters only, so
// "È" and "è" stay different.
QString foldAscii(const QString &text);

// Compares with foldAscii() on both sides, then by character code.
int compareFolded(const QString &a, const QString &b);

} // namespace Text
