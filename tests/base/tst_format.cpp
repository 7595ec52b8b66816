/*
 * Tests Format. initTestCase installs the process-wide formats once, so every later slot runs
 * under them. The checks then cover the default and system QLocale conversions, Format's date and
 * number helpers, and the money and integer writers. The installed locale writes numbers with a
 * decimal comma and no grouping, yet money and integer group thousands with dots.
 */
#include "base/format.h"

#include <QLocale>
#include <QTest>

// The process-wide formats: once installed, Qt's own conversions write a
// decimal comma and day/month/four-digit year, whatever the machine says.
class TestFormat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shortDateHasFourDigitYear_data();
    void shortDateHasFourDigitYear();
    void numbersUseTheDecimalComma();
    void restIsItalian();
    void ownHelpers();
    void money_data();
    void money();
    void integer_data();
    void integer();
};

void TestFormat::initTestCase()
{
    // Whatever the machine's settings, ctest runs these with LC_ALL=C.UTF-8.
    Format::installProcessWide();
    Format::installProcessWide(); // a second screen installing it changes nothing
}

void TestFormat::shortDateHasFourDigitYear_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("07/03/2026") << QDate(2026, 3, 7) << QStringLiteral("07/03/2026");
    QTest::newRow("31/12/1999") << QDate(1999, 12, 31) << QStringLiteral("31/12/1999");
    // Year 999 is padded to "0999", which shows the format is yyyy and not a plain year.
    QTest::newRow("01/01/0999") << QDate(999, 1, 1) << QStringLiteral("01/01/0999");
}

void TestFormat::shortDateHasFourDigitYear()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(QLocale().toString(date, QLocale::ShortFormat), text);
    // QLocale::system() is checked too, so installing must replace the system locale as well as
    // the default one.
    QCOMPARE(QLocale::system().toString(date, QLocale::ShortFormat), text);
    QCOMPARE(QLocale().dateFormat(QLocale::ShortFormat), QStringLiteral("dd/MM/yyyy"));
    // The same short format parses back, so a date typed as shown is accepted.
    QCOMPARE(QLocale().toDate(text, QLocale::ShortFormat), date);
    // A date-time appends the time after a blank with a two-digit hour: 9:05 becomes "09:05".
    QCOMPARE(QLocale().toString(QDateTime(date, QTime(9, 5)), QLocale::ShortFormat), text + QStringLiteral(" 09:05"));
    QCOMPARE(Format::date(date), text);
}

void TestFormat::numbersUseTheDecimalComma()
{
    const QLocale locale;
    QCOMPARE(locale.decimalPoint(), QStringLiteral(","));
    QCOMPARE(locale.toString(1234.5, 'f', 2), QStringLiteral("1234,50"));
    bool ok = false;
    QCOMPARE(locale.toDouble(QStringLiteral("12,35"), &ok), 12.35);
    QVERIFY(ok);
    // No grouping: numbers written by the program read back unchanged.
    locale.toDouble(QStringLiteral("1.234,50"), &ok);
    // The parsed value is ignored; only ok is checked.
    QVERIFY(!ok);
}

void TestFormat::restIsItalian()
{
    const QLocale locale;
    QCOMPARE(locale.language(), QLocale::Italian);
    QCOMPARE(locale.monthName(3), QStringLiteral("marzo"));
    QCOMPARE(locale.dayName(1), QStringLiteral("lunedì"));
    QCOMPARE(locale.toString(QDate(2026, 3, 7), QLocale::LongFormat), QStringLiteral("sabato 7 marzo 2026"));
}

void TestFormat::ownHelpers()
{
    QCOMPARE(Format::number(0, 2), QStringLiteral("0,00"));
    QCOMPARE(Format::number(1234.5, 2), QStringLiteral("1234,50"));
    double value = 0;
    QVERIFY(Format::parseNumber(QStringLiteral("12,5"), &value));
    QCOMPARE(value, 12.5);
    // A dot is refused rather than read as the decimal point.
    QVERIFY(!Format::parseNumber(QStringLiteral("12.5"), &value));
    QCOMPARE(Format::parseDate(QStringLiteral("07/03/2026")), QDate(2026, 3, 7));
}

void TestFormat::money_data()
{
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << QStringLiteral("0,00 €");
    QTest::newRow("5 cents") << qint64(5) << QStringLiteral("0,05 €");
    QTest::newRow("999,99") << qint64(99999) << QStringLiteral("999,99 €");
    QTest::newRow("1.000,00") << qint64(100000) << QStringLiteral("1.000,00 €");
    // Cents are split into euros and cents: 1234560 becomes 12345 euros and 60 cents, written
    // "12.345,60 €".
    QTest::newRow("12.345,60") << qint64(1234560) << QStringLiteral("12.345,60 €");
    QTest::newRow("1.003.118,84") << qint64(100311884) << QStringLiteral("1.003.118,84 €");
    QTest::newRow("negative") << qint64(-123456789) << QStringLiteral("-1.234.567,89 €");
    // The extremes check the whole qint64 range. The minimum has no positive counterpart in
    // qint64, yet its digits come out whole, ending in ",08".
    QTest::newRow("largest") << std::numeric_limits<qint64>::max()
                             << QStringLiteral("92.233.720.368.547.758,07 €");
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min()
                              << QStringLiteral("-92.233.720.368.547.758,08 €");
}

// Amounts in the Italian way, whatever the locale of the process.
void TestFormat::money()
{
    QFETCH(qint64, cents);
    QFETCH(QString, text);
    QCOMPARE(Format::money(cents), text);
    // amount writes the same figure without the " €" suffix.
    QCOMPARE(Format::amount(cents) + QStringLiteral(" €"), text);
}

void TestFormat::integer_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << QStringLiteral("0");
    QTest::newRow("999") << qint64(999) << QStringLiteral("999");
    QTest::newRow("1.000") << qint64(1000) << QStringLiteral("1.000");
    QTest::newRow("100.000") << qint64(100000) << QStringLiteral("100.000");
    QTest::newRow("1.003.118") << qint64(1003118) << QStringLiteral("1.003.118");
    QTest::newRow("negative") << qint64(-1234) << QStringLiteral("-1.234");
    // The minimum again: all 19 digits are grouped, with no overflow on the sign.
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min()
                              << QStringLiteral("-9.223.372.036.854.775.808");
}

// Counts with thousands separators, as the figures show them.
void TestFormat::integer()
{
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(Format::integer(value), text);
}

QTEST_GUILESS_MAIN(TestFormat)
#include "tst_format.moc"
