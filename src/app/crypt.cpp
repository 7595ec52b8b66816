/*
 * Scrambles and unscrambles text with a running 16-bit key. The low byte of each character is
 * XORed with the key's high byte and written as two hexadecimal digits, and the key then advances
 * from that scrambled byte. Both directions therefore walk the same key sequence from StartKey,
 * and each pair of digits depends on every pair before it.
 */
#include "app/crypt.h"

namespace {

// Value 0 to 15 of one hexadecimal digit in either case, or -1 for any other character, which
// UnscrambleText turns into failure.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

// The key advances from the scrambled byte, not the plain one, so UnscrambleText can step it from
// the digits it has just read.
quint16 Crypt::nextKey(quint16 key, quint8 scrambled)
{
    // quint16 arithmetic wraps modulo 65536; the casts keep it there even
    // though C++ promotes the operands to int.
    return quint16(quint16(scrambled + key) * quint32(Multiplier) + Addend);
}

QString Crypt::ScrambleText(const QString &text)
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    QString result;
    result.reserve(text.size() * 2);
    // For example, StartKey 9758 is 0x261E, whose high byte is 0x26; a first 'A' (0x41) becomes
    // 0x41 ^ 0x26 = 0x67, written "67".
    quint16 key = StartKey;
    for (const QChar ch : text) {
        // Any bits above the low eight are dropped here.
        const quint8 plain = quint8(ch.unicode() & 0xff);
        const quint8 scrambled = quint8(plain ^ (key >> 8));
        result += QChar(digits[scrambled >> 4]);
        result += QChar(digits[scrambled & 0x0f]);
        key = nextKey(key, scrambled);
    }
    return result;
}

std::optional<QString> Crypt::UnscrambleText(const QString &hex)
{
    const qsizetype count = hex.size() / 2;
    QString result;
    result.reserve(count);
    quint16 key = StartKey;
    for (qsizetype i = 0; i < count; ++i) {
        const int high = hexDigit(hex.at(2 * i));
        const int low = hexDigit(hex.at(2 * i + 1));
        if (high < 0 || low < 0)
            return std::nullopt;
        const quint8 scrambled = quint8(high * 16 + low);
        // Each result character lies in 0 to 255, because only the scrambled byte and the key's
        // high byte take part.
        result += QChar(char16_t(scrambled ^ (key >> 8)));
        key = nextKey(key, scrambled);
    }
    return result;
}
