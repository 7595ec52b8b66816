#pragma once

#include <QString>

#include <optional>

// The reversible scrambling of the stored password: every character becomes
// two upper-case hexadecimal digits, mixed with a 16-bit running key. Only the
// low 8 bits of each character are kept, so the two routines are inverse to
// each other for texts whose character codes are at most 255.
class Crypt final
{
public:
    static constexpr quint16 StartKey = 9758;
    static constexpr quint16 Multiplier = 40371;
    static constexpr quint16 Addend = 29584;

    // Text in, hexadecimal text out (two digits per character).
    static QString ScrambleText(const QString &text);

    // Hexadecimal text in, text out. A trailing odd digit is ignored; a pair
    // that is not two hexadecimal digits (either case) makes the whole
    // conversion fail: std::nullopt.
    static std::optional<QString> UnscrambleText(const QString &hex);

private:
    static quint16 nextKey(quint16 key, quint8 scrambled);
};
