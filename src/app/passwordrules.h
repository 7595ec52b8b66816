#pragma once

#include <QString>

#include <optional>

// The rules of the access password, shared by the login and the change of
// password: how typed text is normalised, how it is checked against the store
// and how a new password is accepted and stored. Each operation reports an
// outcome; the screens turn it into their messages.
class PasswordRules final
{
public:
    // The store keeps two hexadecimal digits per character and is read back
    // up to 2047 digits: a longer password could never be matched again.
    static constexpr qsizetype MaxLength = 1023;

    // Upper-cases the ASCII letters a-z only; accented letters stay as typed.
    static QString upperAscii(const QString &text);
    // Upper-cased as above, then trimmed of codes 32 and below.
    static QString normalised(const QString &text);
    // True when every character fits the store's one byte per character.
    static bool fitsStore(const QString &text);

    enum class LoginOutcome {
        Accepted,
        Wrong,          // includes a missing store, section or key
        StoreUnreadable // the stored value is not hexadecimal
    };
    static LoginOutcome login(const QString &storePath, const QString &typed);

    enum class ChangeOutcome {
        Changed,
        WrongOldPassword,     // includes a missing store
        NotConfirmed,         // new and confirmation differ (case counts)
        Empty,                // nothing but blanks in the new password
        UnsupportedCharacter, // a character above code 255 in the new password
        TooLong,              // more than MaxLength characters
        StoreFailure          // stored value not hexadecimal, or not writable
    };
    static ChangeOutcome change(const QString &storePath, const QString &oldTyped, const QString &newTyped,
                                const QString &confirmTyped);

private:
    // The stored password, or nullopt when the stored value is not hex.
    static std::optional<QString> storedPassword(const QString &storePath);
};
