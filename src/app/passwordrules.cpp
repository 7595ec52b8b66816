/*
 * Holds the password checks. Typed text is normalised by upper-casing its ASCII letters and then
 * trimming, and is compared with the stored password, which storedPassword reads through
 * PasswordStore and unscrambles with Crypt. login only compares. change runs its checks in a fixed
 * order and writes the scrambled new password only when all of them pass.
 */
#include "app/passwordrules.h"

#include "app/crypt.h"
#include "app/passwordstore.h"
#include "base/text.h"

QString PasswordRules::upperAscii(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - 32));
    }
    return out;
}

QString PasswordRules::normalised(const QString &text)
{
    return Text::trimmed(upperAscii(text));
}

bool PasswordRules::fitsStore(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 255)
            return false;
    }
    return true;
}

std::optional<QString> PasswordRules::storedPassword(const QString &storePath)
{
    const auto plain = Crypt::UnscrambleText(PasswordStore(storePath).read());
    if (!plain)
        return std::nullopt;
    return Text::trimmed(*plain);
}

PasswordRules::LoginOutcome PasswordRules::login(const QString &storePath, const QString &typed)
{
    const auto stored = storedPassword(storePath);
    if (!stored)
        return LoginOutcome::StoreUnreadable;
    // An empty stored password (no store) must never open the application.
    const bool match = !stored->isEmpty() && *stored == normalised(typed);
    return match ? LoginOutcome::Accepted : LoginOutcome::Wrong;
}

PasswordRules::ChangeOutcome PasswordRules::change(const QString &storePath, const QString &oldTyped,
                                                   const QString &newTyped, const QString &confirmTyped)
{
    const auto stored = storedPassword(storePath);
    if (!stored)
        return ChangeOutcome::StoreFailure;
    if (stored->isEmpty() || *stored != normalised(oldTyped))
        return ChangeOutcome::WrongOldPassword;
    // Compared before normalising, so "abc" and "ABC" give NotConfirmed, even though both would be
    // stored as ABC.
    if (Text::trimmed(newTyped) != Text::trimmed(confirmTyped))
        return ChangeOutcome::NotConfirmed;

    const QString password = normalised(newTyped);
    if (password.isEmpty())
        return ChangeOutcome::Empty;
    if (!fitsStore(password))
        return ChangeOutcome::UnsupportedCharacter;
    // Counted after trimming, so surrounding blanks do not count toward MaxLength.
    if (password.size() > MaxLength)
        return ChangeOutcome::TooLong;
    if (!PasswordStore(storePath).write(Crypt::ScrambleText(password)))
        return ChangeOutcome::StoreFailure;
    return ChangeOutcome::Changed;
}
