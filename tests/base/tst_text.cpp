/*
 * Tests the text helpers: trimming, case-folded comparison, the Windows-1252 codec, and Format's
 * number and date helpers. Several slots call QLocale::setDefault, and that default stays set for
 * the rest of the run. The Format expectations are the same whatever default is left set.
 */
#include "base/cp1252.h"
#include "base/format.h"
#include "base/text.h"

#include <QLocale>
#include <QTest>

class TestText : public QObject
{
    Q_OBJECT

private slots:
    void trimmed_data();
    void trimmed();
    void compareFolded_data();
    void compareFolded();
    void cp1252RoundTripsEveryByte();
    void cp1252Encode_data();
    void cp1252Encode();
    void numbersUseDecimalCommaWhateverTheSystem_data();
    void numbersUseDecimalCommaWhateverTheSystem();
    void parseNumber_data();
    void parseNumber();
    void datesAreDayMonthYear();
};

void TestText::trimmed_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << QStringLiteral("Base") << QStringLiteral("Base");
    QTest::newRow("blanks") << QStringLiteral("  Base  ") << QStringLiteral("Base");
    QTest::newRow("tab cr lf") << QStringLiteral("\t\r\nBase\r\n") << QStringLiteral("Base");
    // Control codes count as trimmable, not only blanks; this row checks codes 1 and 31.
    QTest::newRow("code 1 and 31") << QStringLiteral("\x01"
                                                     "Base\x1f")
                                   << QStringLiteral("Base");
    // U+00A0 is not trimmed here, unlike QString::trimmed, which removes it.
    QTest::newRow("non-breaking space kept")
        << QStringLiteral("\u00a0Base\u00a0") << QStringLiteral("\u00a0Base\u00a0");
    QTest::newRow("inner blanks kept") << QStringLiteral(" a  b ") << QStringLiteral("a  b");
    // Input made only of blanks becomes an empty string.
    QTest::newRow("only blanks") << QStringLiteral(" \t ") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestText::trimmed()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(Text::trimmed(input), expected);
}

void TestText::compareFolded_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");
    QTest::newRow("case of A-Z ignored") << QStringLiteral("BASE.pkm") << QStringLiteral("base.PKM") << 0;
    // Only A-Z is folded. È (U+00C8) and è (U+00E8) keep their codes, so È comes first.
    QTest::newRow("È and è differ") << QStringLiteral("È") << QStringLiteral("è") << -1;
    QTest::newRow("prefix first") << QStringLiteral("Base") << QStringLiteral("base set") << -1;
    // The sign is -1, so "_x" comes first: '_' is 0x5F, below folded 'z' at 0x7A.
    QTest::newRow("underscore after letters") << QStringLiteral("_x") << QStringLiteral("Zeta") << -1;
    // Outside A-Z, plain code order applies: 'z' (0x7A) is below 'é' (0xE9).
    QTest::newRow("code order otherwise") << QStringLiteral("zeta") << QStringLiteral("é") << -1;
}

void TestText::compareFolded()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    const int result = Text::compareFolded(a, b);
    // Only the sign is compared, as (r>0)-(r<0). The reversed call must give the opposite sign.
    QCOMPARE((result > 0) - (result < 0), sign);
    const int reverse = Text::compareFolded(b, a);
    QCOMPARE((reverse > 0) - (reverse < 0), -sign);
}

void TestText::cp1252RoundTripsEveryByte()
{
    QByteArray all;
    // The bytes are in order, so an index in the decoded string equals its byte value.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString decoded = Cp1252::decode(all);
    QCOMPARE(decoded.size(), 256);
    // Byte 0x80 is the euro sign, where Windows-1252 differs from Latin-1.
    QCOMPARE(decoded.at(0x80), QChar(0x20AC));
    QCOMPARE(decoded.at(0xEC), QChar(u'ì'));
    QVERIFY(Cp1252::canEncode(decoded));
    // The round trip covers all 256 values, so even bytes without a Windows-1252 character decode
    // to something that encode maps back.
    QCOMPARE(Cp1252::encode(decoded), all);
}

void TestText::cp1252Encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("encodable");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QStringLiteral("Pikachu 25/102") << true << QByteArray("Pikachu 25/102");
    QTest::newRow("italian") << QStringLiteral("Sì è") << true << QByteArray("S\xEC \xE8");
    QTest::newRow("euro and quotes") << QStringLiteral("€ “x”") << true << QByteArray("\x80 \x93x\x94");
    // Each character outside the code page becomes one '?'.
    QTest::newRow("japanese") << QStringLiteral("ピカ") << false << QByteArray("??");
    // The emoji is two QChars (a surrogate pair), yet yields one '?', so encoding counts code
    // points.
    QTest::newRow("emoji is one character") << QStringLiteral("a😀b") << false << QByteArray("a?b");
}

void TestText::cp1252Encode()
{
    QFETCH(QString, text);
    QFETCH(bool, encodable);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Cp1252::canEncode(text), encodable);
    QCOMPARE(Cp1252::encode(text), bytes);
}

void TestText::numbersUseDecimalCommaWhateverTheSystem_data()
{
    QTest::addColumn<QString>("systemLocale");
    QTest::newRow("en_US") << QStringLiteral("en_US");
    QTest::newRow("de_DE") << QStringLiteral("de_DE");
    QTest::newRow("it_IT") << QStringLiteral("it_IT");
}

void TestText::numbersUseDecimalCommaWhateverTheSystem()
{
    QFETCH(QString, systemLocale);
    // Format::number must ignore the default locale set here.
    QLocale::setDefault(QLocale(systemLocale));
    QCOMPARE(Format::number(1234.5, 2), QStringLiteral("1234,50"));
    QCOMPARE(Format::number(0, 2), QStringLiteral("0,00"));
    // Only after installing does QLocale() itself write the comma, whatever default was set
    // before.
    Format::installProcessWide();
    QCOMPARE(QLocale().toString(1.5, 'f', 2), QStringLiteral("1,50"));
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
}

void TestText::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("12,35") << QStringLiteral("12,35") << true << 12.35;
    QTest::newRow("0,00") << QStringLiteral("0,00") << true << 0.0;
    // On failure the parsed value is not checked.
    QTest::newRow("dot rejected") << QStringLiteral("12.35") << false << 0.0;
    QTest::newRow("letters") << QStringLiteral("dodici") << false << 0.0;
}

void TestText::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    double parsed = 0;
    QCOMPARE(Format::parseNumber(text, &parsed), ok);
    if (ok)
        QCOMPARE(parsed, value);
}

void TestText::datesAreDayMonthYear()
{
    // An en_US default would put the month first, yet Format::date stays day first.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    QCOMPARE(Format::date(QDate(2026, 3, 7)), QStringLiteral("07/03/2026"));
    QCOMPARE(Format::parseDate(QStringLiteral("07/03/2026")), QDate(2026, 3, 7));
    // The ISO form is refused; only dd/MM/yyyy is read.
    QVERIFY(!Format::parseDate(QStringLiteral("2026-03-07")).isValid());
}

QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
