// The password store as it may be found: any bytes (binary, UTF-16 with its
// byte order mark, Windows or Unix line ends, missing sections or keys,
// values that are not hexadecimal, very long lines). Logging in with it and
// the INI reading beneath must never crash, and the file must come out of
// any refused attempt unchanged.
#include "fuzz/fuzzsupport.h"

#include "app/crypt.h"
#include "app/inidocument.h"
#include "app/passwordrules.h"
#include "app/passwordstore.h"
#include "base/text.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray content = Fuzz::bytes(data, size);

    // The INI layer keeps every byte it does not change.
    IniDocument ini(content);
    FUZZ_CHECK(ini.content() == content);
    const QString hex = Crypt::ScrambleText(QStringLiteral("NUOVA"));
    ini.setValue(PasswordStore::section(), PasswordStore::key(), hex);
    FUZZ_CHECK(IniDocument(ini.content()).value(PasswordStore::section(), PasswordStore::key()) == hex);

    const QString path = Fuzz::writeScratchFile(QStringLiteral("unins000.dll"), content);
    const PasswordStore store(path);
    const QString value = store.read();
    FUZZ_CHECK(value.size() <= PasswordStore::ReadLimit);

    // Unscrambling is the inverse of scrambling on whatever the store holds.
    if (const std::optional<QString> plain = Crypt::UnscrambleText(value)) {
        FUZZ_CHECK(plain->size() == value.size() / 2);
        FUZZ_CHECK(Crypt::ScrambleText(*plain) == value.left(plain->size() * 2).toUpper());
    }

    const PasswordRules::LoginOutcome login = PasswordRules::login(path, QStringLiteral("primaveralunga"));
    switch (login) {
    case PasswordRules::LoginOutcome::Accepted:
        // Only the store that holds this very password lets it in.
        FUZZ_CHECK(Text::trimmed(Crypt::UnscrambleText(value).value_or(QString())) == QStringLiteral("PRIMAVERALUNGA"));
        break;
    case PasswordRules::LoginOutcome::Wrong:
    case PasswordRules::LoginOutcome::StoreUnreadable:
        break;
    }

    // A change with a wrong old password is refused and writes nothing.
    const PasswordRules::ChangeOutcome refused = PasswordRules::change(
        path, QStringLiteral("\x01non questa\x01"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    FUZZ_CHECK(refused != PasswordRules::ChangeOutcome::Changed);
    FUZZ_CHECK(Fuzz::readFile(path) == content);

    // The right one changes it, and only the value.
    if (login == PasswordRules::LoginOutcome::Accepted) {
        const PasswordRules::ChangeOutcome changed = PasswordRules::change(
            path, QStringLiteral("primaveralunga"), QStringLiteral("nuova"), QStringLiteral("nuova"));
        FUZZ_CHECK(changed == PasswordRules::ChangeOutcome::Changed);
        FUZZ_CHECK(PasswordRules::login(path, QStringLiteral("Nuova")) == PasswordRules::LoginOutcome::Accepted);
    }
    return 0;
}
