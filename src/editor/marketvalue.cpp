/*
 * Sorts key presses for the market value box and rewrites its text as an amount with a decimal
 * comma and two decimals. normalised() works only on digit strings. It splits the text at the
 * comma, builds the amount in hundredths, rounds on the third decimal with incremented(), strips
 * leading zeros, limits the significant digits and puts the comma back. keyAction() decides from
 * the key alone, without looking at the box's text.
 */
#include "editor/marketvalue.h"

#include "base/text.h"

namespace {

// Also true for an empty string. normalised() rejects the case where both the whole part and the
// fraction are empty separately.
bool allDigits(const QString &text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Adds one to a string of decimal digits.
QString incremented(QString digits)
{
    // The carry moves leftwards: "129" becomes "130", while "999" turns every digit to 0 and gains
    // a leading 1, giving "1000".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits.at(i) != u'9') {
            digits[i] = QChar(char16_t(digits.at(i).unicode() + 1));
            return digits;
        }
        digits[i] = u'0';
    }
    return QLatin1Char('1') + digits;
}

QString withoutLeadingZeros(const QString &digits)
{
    qsizetype i = 0;
    while (i < digits.size() && digits.at(i) == u'0')
        ++i;
    return digits.mid(i);
}

// A value is written with at most 15 significant digits; the rest is rounded
// half up and replaced by zeros.
constexpr qsizetype kSignificant = 15;

} // namespace

MarketValue::KeyAction MarketValue::keyAction(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyAction::MoveOn;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return KeyAction::Pass;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return KeyAction::Process;
    default:
        break;
    }
    // Checked only after the named keys, so Ctrl+Backspace still edits while Ctrl+V and other
    // shortcuts are swallowed.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return KeyAction::Swallow;
    if (text.size() == 1) {
        const QChar c = text.at(0);
        if (c == u',' || (c >= u'0' && c <= u'9'))
            return KeyAction::Process;
    }
    return KeyAction::Swallow;
}

QString MarketValue::normalised(const QString &text)
{
    const QString value = Text::trimmed(text);
    // A second comma makes the text invalid, and so does any character that is not a digit,
    // checked below.
    if (value.isEmpty() || value.count(u',') > 1)
        return zero();
    const qsizetype comma = value.indexOf(u',');
    const QString whole = comma < 0 ? value : value.left(comma);
    const QString fraction = comma < 0 ? QString() : value.mid(comma + 1);
    if (!allDigits(whole) || !allDigits(fraction) || (whole.isEmpty() && fraction.isEmpty()))
        return zero();

    // The value in hundredths, as digits; the third decimal decides the
    // rounding (half up).
    QString cents = whole + QString(fraction + QStringLiteral("00")).left(2);
    // Example: "12,345" gives cents "1234", and the third decimal 5 raises it to "1235", shown as
    // "12,35".
    if (fraction.size() > 2 && fraction.at(2) >= u'5')
        cents = incremented(cents);
    // Leading zeros go before the digit limit, so only significant digits count: "007,1" gives
    // "00710", then "710".
    cents = withoutLeadingZeros(cents);

    // Example with 17 digits: the 16th digit decides the rounding of the first 15, and the last
    // two become zeros.
    if (cents.size() > kSignificant) {
        const bool up = cents.at(kSignificant) >= u'5';
        QString head = cents.left(kSignificant);
        if (up)
            head = incremented(head);
        // An increment such as 999... -> 1000... rightly adds a digit.
        cents = head + QString(cents.size() - kSignificant, u'0');
    }

    // Padded to at least three digits so a whole part always remains: ",5" gives "50", padded to
    // "050" and returned as "0,50".
    if (cents.size() < 3)
        cents = QString(3 - cents.size(), u'0') + cents;
    return cents.left(cents.size() - 2) + u',' + cents.right(2);
}
