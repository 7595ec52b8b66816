#include "store/marketvalue.h"

#include "base/text.h"
#include "store/tscheda.h"

namespace {

bool allDigits(QStringView text)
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
// Cents beyond this many digits are not added up: a stored value has at
// most 12 characters, far below it, so a longer one was not written by the
// application.
constexpr qsizetype kMaxDigits = 15;

} // namespace

MarketValue::Reading MarketValue::parse(const QString &text)
{
    Reading reading;
    reading.normalised = zero();
    const QString value = Text::trimmed(text);
    if (value.isEmpty())
        return reading;
    reading.status = Status::Unreadable;
    // Digits, at most one comma, digits on at least one side of it.
    if (value.count(u',') > 1)
        return reading;
    const qsizetype comma = value.indexOf(u',');
    const QString whole = comma < 0 ? value : value.left(comma);
    const QString fraction = comma < 0 ? QString() : value.mid(comma + 1);
    if (!allDigits(whole) || !allDigits(fraction) || (whole.isEmpty() && fraction.isEmpty()))
        return reading;

    // The value in hundredths, as digits; the third decimal decides the
    // rounding (half up).
    QString cents = whole + QString(fraction + QStringLiteral("00")).left(2);
    if (fraction.size() > 2 && fraction.at(2) >= u'5')
        cents = incremented(cents);
    cents = withoutLeadingZeros(cents);

    if (cents.size() > kSignificant) {
        const bool up = cents.at(kSignificant) >= u'5';
        QString head = cents.left(kSignificant);
        if (up)
            head = incremented(head);
        // An increment such as 999... -> 1000... rightly adds a digit.
        cents = head + QString(cents.size() - kSignificant, u'0');
    }
    if (cents.size() < 3)
        cents = QString(3 - cents.size(), u'0') + cents;
    reading.normalised = cents.left(cents.size() - 2) + u',' + cents.right(2);

    if (withoutLeadingZeros(cents).size() > kMaxDigits)
        return reading;
    reading.status = Status::Readable;
    reading.cents = cents.toLongLong();
    return reading;
}

QString MarketValue::normalised(const QString &text)
{
    return parse(text).normalised;
}

QString MarketValue::stored(const QString &text, bool *keepsValue)
{
    const QString shown = normalised(text);
    const QString cut = shown.left(TScheda::capacity(TScheda::Valore));
    if (keepsValue) {
        const Reading whole = parse(shown);
        const Reading back = parse(cut);
        *keepsValue = back.status == whole.status && back.cents == whole.cents;
    }
    return cut;
}
