/*
 * Tests TMisc with FakeDialogs instead of real dialogs. urlFor turns a command string, quoted or
 * bare, into a QUrl. Open passes that address to the dialogs object, and the tests inspect its
 * openedUrls and messages.
 */
#include "base/misc.h"

#include "support/fakedialogs.h"

#include <QDir>
#include <QTest>

class TestMisc : public QObject
{
    Q_OBJECT

private slots:
    void urlFor_data();
    void urlFor();
    void openHandsTheAddressToTheShell();
    void emptyCommandOpensNothing();
};

void TestMisc::urlFor_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QUrl>("url");
    QTest::newRow("quoted path with blanks")
        << QStringLiteral("\"/home/anna/Le mie carte/Guida.pdf\"")
        << QUrl::fromLocalFile(QStringLiteral("/home/anna/Le mie carte/Guida.pdf"));
    QTest::newRow("bare web address") << QStringLiteral("https://www.velmira.example")
                                      << QUrl(QStringLiteral("https://www.velmira.example"));
    QTest::newRow("www without scheme") << QStringLiteral("www.velmira.example")
                                        << QUrl(QStringLiteral("https://www.velmira.example"));
    // The quotes are stripped first, so the mailto scheme is recognized.
    QTest::newRow("quoted mailto") << QStringLiteral("\"mailto:info@velmira.example\"")
                                   << QUrl(QStringLiteral("mailto:info@velmira.example"));
    // Backslashes become forward slashes before the file URL is made, so the expected URL goes
    // through fromNativeSeparators too.
    QTest::newRow("windows drive") << QStringLiteral("\"C:\\Velmira\\Guida.pdf\"")
                                   << QUrl::fromLocalFile(
                                          QDir::fromNativeSeparators(QStringLiteral("C:\\Velmira\\Guida.pdf")));
    // '#' stays part of the file name instead of starting a fragment.
    QTest::newRow("path with hash") << QStringLiteral("\"/tmp/carta #1.pdf\"")
                                    << QUrl::fromLocalFile(QStringLiteral("/tmp/carta #1.pdf"));
}

void TestMisc::urlFor()
{
    QFETCH(QString, command);
    QFETCH(QUrl, url);
    QCOMPARE(TMisc::urlFor(command), url);
}

void TestMisc::openHandsTheAddressToTheShell()
{
    FakeDialogs dialogs;
    // The path goes in quoted, as a command. The opened URL's local file is the bare path with its
    // blanks intact, and no message is shown.
    TMisc::Open(TMisc::quoted(QStringLiteral("/a b/Guida.pdf")), dialogs);
    QCOMPARE(dialogs.openedUrls.size(), 1);
    QCOMPARE(dialogs.openedUrls.first().toLocalFile(), QStringLiteral("/a b/Guida.pdf"));
    QVERIFY(dialogs.messages.isEmpty());
}

void TestMisc::emptyCommandOpensNothing()
{
    FakeDialogs dialogs;
    // Both a pair of empty quotes and a null string open nothing.
    TMisc::Open(QStringLiteral("\"\""), dialogs);
    TMisc::Open(QString(), dialogs);
    QVERIFY(dialogs.openedUrls.isEmpty());
}

QTEST_GUILESS_MAIN(TestMisc)
#include "tst_misc.moc"
