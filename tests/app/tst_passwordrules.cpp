/*
 * Tests PasswordRules against a store file in a temporary folder: how typed text is normalised,
 * the outcomes of login and change, and that a change keeps other sections. putStore writes either
 * a password in the form the rules store it, or a raw value, after an unrelated [Generale]
 * section. init removes the store, so a row whose password and value are both null runs with no
 * file at all. change compares the file bytes before and after, so a refused change must leave the
 * file byte for byte as it was. The last test chains a change with logins that use the new and the
 * old password.
 */
#include "app/crypt.h"
#include "app/passwordrules.h"
#include "app/passwordstore.h"
#include "support/passwordstorefixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using LoginOutcome = PasswordRules::LoginOutcome;
using ChangeOutcome = PasswordRules::ChangeOutcome;

// Login and change of password against a store in a temporary folder.
class TestPasswordRules : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void normalised_data();
    void normalised();
    void login_data();
    void login();
    void change_data();
    void change();
    void changedPasswordOpensAndOldOneIsRefused();

private:
    // The same store file name that the high-dpi test copies the shipped store to.
    QString storePath() const { return m_dir.filePath(QStringLiteral("unins000.dll")); }
    // Writes a store holding `password` (as set: normalised and scrambled),
    // or the raw `value` when `password` is null. Nothing when both are null.
    void putStore(const QString &password, const QString &value = {}) const;
    QByteArray storeContent() const;

    QTemporaryDir m_dir;
};

void TestPasswordRules::init()
{
    QVERIFY(m_dir.isValid());
    // m_dir lives as long as the test object, so the file left by one row would otherwise be seen
    // by the next.
    QFile::remove(storePath());
}

void TestPasswordRules::putStore(const QString &password, const QString &value) const
{
    if (password.isNull() && value.isNull())
        return;
    // Example: " primaveralunga " normalises to "PRIMAVERALUNGA" and is then scrambled. A raw
    // value is stored as given, so rows can plant an empty or non-hex text.
    const QString stored = password.isNull() ? value : Crypt::ScrambleText(PasswordRules::normalised(password));
    // Another section before it, as a store edited elsewhere may have.
    QVERIFY(TestFiles::writeBytes(storePath(), "[Generale]\r\nLingua=it\r\n" + PasswordStoreFixture::text(stored)));
}

QByteArray TestPasswordRules::storeContent() const
{
    QFile file(storePath());
    // A missing file reads as an empty array, so the before/after comparison in change also works
    // when there is no store.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestPasswordRules::normalised_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Typed letters are upper-cased.
    QTest::newRow("primaveralunga") << QStringLiteral("primaveralunga") << QStringLiteral("PRIMAVERALUNGA");
    // Blanks, tabs and line ends are trimmed at both ends, while the blank inside is kept.
    QTest::newRow("blanks and tabs around") << QStringLiteral(" \t Abc 1 \r\n") << QStringLiteral("ABC 1");
    // Only ASCII letters change case; accented letters stay as typed.
    QTest::newRow("accented letters unchanged") << QStringLiteral("èé àÈ") << QStringLiteral("èé àÈ");
    // Text made only of blanks normalises to empty.
    QTest::newRow("only blanks") << QStringLiteral("   ") << QString();
}

void TestPasswordRules::normalised()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(PasswordRules::normalised(typed), expected);
}

void TestPasswordRules::login_data()
{
    QTest::addColumn<QString>("password"); // as set; null: see value
    QTest::addColumn<QString>("value");    // raw stored value when password is null
    QTest::addColumn<QString>("typed");
    QTest::addColumn<LoginOutcome>("outcome");
    const QString first = QStringLiteral("primaveralunga");
    QTest::newRow("as set") << first << QString() << first << LoginOutcome::Accepted;
    QTest::newRow("upper case") << first << QString() << QStringLiteral("PRIMAVERALUNGA") << LoginOutcome::Accepted;
    QTest::newRow("mixed case, blanks around")
        << first << QString() << QStringLiteral("  PrimaveraLunga \t") << LoginOutcome::Accepted;
    QTest::newRow("wrong") << first << QString() << QStringLiteral("primavera") << LoginOutcome::Wrong;
    QTest::newRow("blank inside") << first << QString() << QStringLiteral("primavera lunga") << LoginOutcome::Wrong;
    // "città" is stored as "CITTà", because à is not upper-cased, so "CITTà" matches and "CITTÀ"
    // does not.
    QTest::newRow("accented, same case") << QStringLiteral("città") << QString() << QStringLiteral("CITTà")
                                         << LoginOutcome::Accepted;
    QTest::newRow("accented, other case")
        << QStringLiteral("città") << QString() << QStringLiteral("CITTÀ") << LoginOutcome::Wrong;
    // A missing store or an empty stored value both give Wrong; only a stored value that is not
    // hex gives StoreUnreadable.
    QTest::newRow("missing store") << QString() << QString() << first << LoginOutcome::Wrong;
    QTest::newRow("empty stored value") << QString() << QStringLiteral("") << first << LoginOutcome::Wrong;
    QTest::newRow("non-hex store") << QString() << QStringLiteral("76635EZZ") << first << LoginOutcome::StoreUnreadable;
}

void TestPasswordRules::login()
{
    QFETCH(QString, password);
    QFETCH(QString, value);
    QFETCH(QString, typed);
    QFETCH(LoginOutcome, outcome);
    putStore(password, value);
    QCOMPARE(PasswordRules::login(storePath(), typed), outcome);
}

void TestPasswordRules::change_data()
{
    QTest::addColumn<bool>("storeExists");
    QTest::addColumn<QString>("value"); // null: the first-access password
    QTest::addColumn<QString>("oldTyped");
    QTest::addColumn<QString>("newTyped");
    QTest::addColumn<QString>("confirmTyped");
    QTest::addColumn<ChangeOutcome>("outcome");
    const QString first = QStringLiteral("primaveralunga");
    // The old password matches despite the blanks and mixed case, and the new one matches its
    // confirmation despite the surrounding blanks.
    QTest::newRow("changed") << true << QString() << QStringLiteral(" PRIMAVERAlunga ") << QStringLiteral("Nuova1")
                             << QStringLiteral("  Nuova1 ") << ChangeOutcome::Changed;
    QTest::newRow("same as old") << true << QString() << first << first << first << ChangeOutcome::Changed;
    // 1023 characters are accepted and the 1024 row below gives TooLong.
    QTest::newRow("1023 characters") << true << QString() << first << QString(1023, u'x') << QString(1023, u'x')
                                     << ChangeOutcome::Changed;
    QTest::newRow("wrong old") << true << QString() << QStringLiteral("estate") << QStringLiteral("a")
                               << QStringLiteral("a") << ChangeOutcome::WrongOldPassword;
    QTest::newRow("missing store") << false << QString() << first << QStringLiteral("a") << QStringLiteral("a")
                                   << ChangeOutcome::WrongOldPassword;
    // Case matters in the confirmation, although blanks around it do not (see the "changed" row).
    QTest::newRow("confirmation differs in case") << true << QString() << first << QStringLiteral("Nuova")
                                                  << QStringLiteral("nuova") << ChangeOutcome::NotConfirmed;
    QTest::newRow("confirmation differs") << true << QString() << first << QStringLiteral("nuova")
                                          << QStringLiteral("nuovo") << ChangeOutcome::NotConfirmed;
    // The new password and its confirmation both normalise to empty, and the outcome is Empty
    // rather than NotConfirmed.
    QTest::newRow("blank new password") << true << QString() << first << QStringLiteral("  ") << QStringLiteral("")
                                        << ChangeOutcome::Empty;
    QTest::newRow("euro sign") << true << QString() << first << QStringLiteral("10€") << QStringLiteral("10€")
                               << ChangeOutcome::UnsupportedCharacter;
    QTest::newRow("1024 characters") << true << QString() << first << QString(1024, u'x') << QString(1024, u'x')
                                     << ChangeOutcome::TooLong;
    // The raw value "XY" is not hex, so the change ends in StoreFailure.
    QTest::newRow("non-hex store") << true << QStringLiteral("XY") << first << QStringLiteral("a")
                                   << QStringLiteral("a") << ChangeOutcome::StoreFailure;
}

void TestPasswordRules::change()
{
    QFETCH(bool, storeExists);
    QFETCH(QString, value);
    QFETCH(QString, oldTyped);
    QFETCH(QString, newTyped);
    QFETCH(QString, confirmTyped);
    QFETCH(ChangeOutcome, outcome);
    if (storeExists)
        putStore(value.isNull() ? QStringLiteral("primaveralunga") : QString(), value);
    const QByteArray before = storeContent();

    QCOMPARE(PasswordRules::change(storePath(), oldTyped, newTyped, confirmTyped), outcome);

    // A change never creates or deletes the store: a missing file stays missing.
    QCOMPARE(QFile::exists(storePath()), storeExists);
    // Every outcome other than Changed, StoreFailure included, must leave the file's bytes
    // unchanged.
    if (outcome != ChangeOutcome::Changed) {
        QCOMPARE(storeContent(), before);
        return;
    }
    const QString stored = Crypt::ScrambleText(PasswordRules::normalised(newTyped));
    QCOMPARE(PasswordStore(storePath()).read(), stored);
    // The other section is still there.
    QVERIFY(storeContent().startsWith("[Generale]\r\nLingua=it\r\n[Accesso]\r\nValore="));
}

void TestPasswordRules::changedPasswordOpensAndOldOneIsRefused()
{
    putStore(QStringLiteral("primaveralunga"));
    QCOMPARE(PasswordRules::change(storePath(), QStringLiteral("primaveralunga"), QStringLiteral("Estate 2024"),
                                   QStringLiteral("Estate 2024")),
             ChangeOutcome::Changed);
    // The new password works in any case and with surrounding blanks, because login normalises the
    // typed text as change did.
    QCOMPARE(PasswordRules::login(storePath(), QStringLiteral("estate 2024")), LoginOutcome::Accepted);
    QCOMPARE(PasswordRules::login(storePath(), QStringLiteral(" ESTATE 2024 ")), LoginOutcome::Accepted);
    QCOMPARE(PasswordRules::login(storePath(), QStringLiteral("primaveralunga")), LoginOutcome::Wrong);
}

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestPasswordRules)
#include "tst_passwordrules.moc"
