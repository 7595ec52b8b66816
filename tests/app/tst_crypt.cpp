/*
 * Checks Crypt::ScrambleText and Crypt::UnscrambleText as a pair. Each character becomes two
 * upper-case hex digits, so the output is twice the input's length, and unscrambling gives back
 * the text or std::nullopt. Data-driven rows cover fixed vectors in both directions, round trips
 * over every code from 0 to 255 and over a 300-character string, a dropped odd trailing digit,
 * pairs that are not hex, and characters above 255 losing their high byte.
 */
#include "app/crypt.h"

#include <QRegularExpression>
#include <QTest>

// The password scrambling: fixed vectors, round trips and malformed input.
class TestCrypt : public QObject
{
    Q_OBJECT

private slots:
    void knownVectors_data();
    void knownVectors();
    void roundTrip_data();
    void roundTrip();
    void trailingOddDigitIsIgnored_data();
    void trailingOddDigitIsIgnored();
    void nonHexPairFails_data();
    void nonHexPairFails();
    void onlyTheLowByteOfACharacterCounts();
};

void TestCrypt::knownVectors_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("hex");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("A") << QStringLiteral("A") << QStringLiteral("67");
    QTest::newRow("PRIMAVERALUNGA") << QStringLiteral("PRIMAVERALUNGA")
                                    << QStringLiteral("76635E65C6943D30B5B9C3FA84CD");
    QTest::newRow("Velmira è") << QStringLiteral("Velmira è") << QStringLiteral("701B15304F518E89E2");
    // Codes 0 and 255 are the two ends of the byte range; a zero character must come back inside
    // the QString and not end it.
    QTest::newRow("codes 0 and 255") << (QString(QChar(0)) + QChar(0xff)) << QStringLiteral("2616");
}

void TestCrypt::knownVectors()
{
    QFETCH(QString, plain);
    QFETCH(QString, hex);
    QCOMPARE(Crypt::ScrambleText(plain), hex);
    QCOMPARE(Crypt::UnscrambleText(hex), std::optional<QString>(plain));
}

void TestCrypt::roundTrip_data()
{
    QTest::addColumn<QString>("plain");
    QString all;
    for (int code = 0; code < 256; ++code)
        all += QChar(char16_t(code));
    QString long300;
    for (int i = 0; i < 300; ++i)
        long300 += QChar(char16_t(u'A' + i % 26 + (i % 7 == 0 ? 32 : 0)));
    QTest::newRow("empty") << QString();
    QTest::newRow("plain ASCII") << QStringLiteral("PRIMAVERALUNGA 2024!");
    QTest::newRow("accented letters") << QStringLiteral("àèéìòù ÀÈÉÌÒÙ çñ ß");
    QTest::newRow("300 characters") << long300;
    QTest::newRow("every code 0-255") << all;
}

void TestCrypt::roundTrip()
{
    QFETCH(QString, plain);
    const QString hex = Crypt::ScrambleText(plain);
    // Two digits for each character: 14 characters give 28 digits.
    QCOMPARE(hex.size(), plain.size() * 2);
    static const QRegularExpression upperHex(QStringLiteral("^[0-9A-F]*$"));
    QVERIFY2(upperHex.match(hex).hasMatch(), qPrintable(hex));
    QCOMPARE(Crypt::UnscrambleText(hex), std::optional<QString>(plain));
}

void TestCrypt::trailingOddDigitIsIgnored_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("plain");
    // A lone digit leaves no whole pair, so the result is an empty string and not nullopt.
    QTest::newRow("7") << QStringLiteral("7") << QString();
    QTest::newRow("76635") << QStringLiteral("76635") << QStringLiteral("PR");
    // The odd digit is dropped before any check, so even a bad one is ignored.
    QTest::newRow("7663Z") << QStringLiteral("7663Z") << QStringLiteral("PR");
    // Lower-case digits are accepted when reading, although writing uses upper case; the text
    // expected here is the start of the upper-case vector above.
    QTest::newRow("lower case 76635e65") << QStringLiteral("76635e65") << QStringLiteral("PRIM");
}

void TestCrypt::trailingOddDigitIsIgnored()
{
    QFETCH(QString, hex);
    QFETCH(QString, plain);
    QCOMPARE(Crypt::UnscrambleText(hex), std::optional<QString>(plain));
}

void TestCrypt::nonHexPairFails_data()
{
    QTest::addColumn<QString>("hex");
    QTest::newRow("7G") << QStringLiteral("7G");
    QTest::newRow("G7") << QStringLiteral("G7");
    QTest::newRow("0x41") << QStringLiteral("0x41");
    QTest::newRow("blank inside") << QStringLiteral("76 635E");
    QTest::newRow("sign") << QStringLiteral("+1");
    QTest::newRow("bad last pair") << QStringLiteral("76635E6-");
    // Full-width digits count as digits in Unicode, but they are not accepted as hex here.
    QTest::newRow("full-width digits") << QStringLiteral("７６");
}

void TestCrypt::nonHexPairFails()
{
    QFETCH(QString, hex);
    // Any pair that is not two hex digits makes the whole result nullopt, even when the pairs
    // before it were valid.
    QCOMPARE(Crypt::UnscrambleText(hex), std::nullopt);
}

void TestCrypt::onlyTheLowByteOfACharacterCounts()
{
    // The euro sign U+20AC is kept as 0xAC ("¬"): it cannot come back.
    QCOMPARE(Crypt::ScrambleText(QStringLiteral("a€")), Crypt::ScrambleText(QStringLiteral("a¬")));
    // Unscrambling the euro sign gives the character with its low byte, which shows that the loss
    // happens in scrambling.
    QCOMPARE(Crypt::UnscrambleText(Crypt::ScrambleText(QStringLiteral("€"))),
             std::optional<QString>(QStringLiteral("¬")));
}

QTEST_GUILESS_MAIN(TestCrypt)
#include "tst_crypt.moc"
