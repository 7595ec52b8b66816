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
// Cents of more than 15 digits are not added up: a stored value has at most
// 12 characters, far below it, so a longer one was not written by the
// application.
constexpr qint64 kCentsLimit = 1'000'000'000'000'000; // 10^15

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

    // Whether it reads as a number, and which, is decided in one place.
    reading.status = read(value, &reading.cents);
    return reading;
}

MarketValue::Status MarketValue::read(QStringView text, qint64 *cents)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    if (first == last)
        return Status::Empty;

    // Digits, at most one comma, digits on at least one side of it. The
    // whole part is added up as it is read: once it reaches the limit the
    // value is unreadable whatever follows.
    constexpr qint64 limit = kCentsLimit / 100; // in euros
    qint64 whole = 0;
    qsizetype i = first;
    for (; i < last && text.at(i) != u','; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return Status::Unreadable;
        whole = whole * 10 + (c - u'0');
        if (whole >= limit)
            return Status::Unreadable;
    }
    const bool hasComma = i < last;
    const qsizetype wholeDigits = i - first;
    int decimals[3] = {0, 0, 0};
    qsizetype fractionDigits = 0;
    if (hasComma) {
        for (++i; i < last; ++i, ++fractionDigits) {
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9')
                return Status::Unreadable; // another comma, or anything else
            if (fractionDigits < 3)
                decimals[fractionDigits] = c - u'0';
        }
        if (wholeDigits == 0 && fractionDigits == 0)
            return Status::Unreadable;
    }
    // Rounded half up on the third decimal, as the editor rounds.
    const qint64 value = whole * 100 + decimals[0] * 10 + decimals[1] + (decimals[2] >= 5 ? 1 : 0);
    if (value >= kCentsLimit)
        return Status::Unreadable;
    *cents = value;
    return Status::Readable;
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
