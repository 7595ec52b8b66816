/*
 * Tests MarketValue, which reads a typed amount with a comma as decimal mark as canonical
 * two-decimal text and as a count of cents. normalised gives the text shown, falling back to 0,00
 * for anything it cannot read. parse returns a status, the cents and that same normalised text,
 * and read gives the status and cents without building any text. stored gives the text cut to the
 * record field's width and reports whether the cut kept the value. The tests tie these together:
 * parse must agree with both normalised and read, and storing a stored text again must leave it
 * unchanged.
 */
#include "store/marketvalue.h"
#include "store/tscheda.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestMarketValue final : public QObject
{
    Q_OBJECT

private slots:
    void normalised_data();
    void normalised();
    void normalisedTwiceIsStable();
    void parse_data();
    void parse();
    void stored_data();
    void stored();
};

void TestMarketValue::normalised_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("12") << u"12"_s << u"12,00"_s;
    QTest::newRow("12,5") << u"12,5"_s << u"12,50"_s;
    // Rounding is half up at the third decimal: 12,345 becomes 12,35 while 12,344 stays 12,34.
    QTest::newRow("12,345") << u"12,345"_s << u"12,35"_s;
    QTest::newRow("12,344") << u"12,344"_s << u"12,34"_s;
    QTest::newRow(",5") << u",5"_s << u"0,50"_s;
    QTest::newRow("12,") << u"12,"_s << u"12,00"_s;
    QTest::newRow("0") << u"0"_s << u"0,00"_s;
    QTest::newRow("0,001") << u"0,001"_s << u"0,00"_s;
    // 0,005 is the smallest amount here that rounds up to one cent.
    QTest::newRow("0,005") << u"0,005"_s << u"0,01"_s;
    // 1,005 is 1.00499999... in binary floating point: text rounding gives 1,01.
    QTest::newRow("1,005") << u"1,005"_s << u"1,01"_s;
    // Rounding can carry into the integer part: 99,995 becomes 100,00, one digit longer than
    // typed.
    QTest::newRow("99,995") << u"99,995"_s << u"100,00"_s;
    // Leading zeros are dropped from the integer part.
    QTest::newRow("007,10") << u"007,10"_s << u"7,10"_s;
    QTest::newRow("blanks around") << u"  7,3 "_s << u"7,30"_s;
    QTest::newRow("empty") << QString() << u"0,00"_s;
    QTest::newRow("blanks only") << u"   "_s << u"0,00"_s;
    QTest::newRow("comma only") << u","_s << u"0,00"_s;
    // Every malformed input is shown as 0,00 rather than reported; parse below tells these apart
    // from a real zero by their status.
    QTest::newRow("1,2,3") << u"1,2,3"_s << u"0,00"_s;
    QTest::newRow("full stop") << u"12.5"_s << u"0,00"_s;
    QTest::newRow("minus") << u"-5"_s << u"0,00"_s;
    QTest::newRow("exponent") << u"1e5"_s << u"0,00"_s;
    QTest::newRow("letters") << u"abc"_s << u"0,00"_s;
    QTest::newRow("ten digits") << u"1234567890"_s << u"1234567890,00"_s;
    QTest::newRow("twelve nines") << u"999999999999"_s << u"999999999999,00"_s;
    // Only fifteen significant digits survive here: the sixteenth digit comes out as 0 in the text
    // shown.
    QTest::newRow("sixteen digits") << u"1234567890123456"_s << u"1234567890123460,00"_s;
}

void TestMarketValue::normalised()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(MarketValue::normalised(typed), shown);
}

void TestMarketValue::normalisedTwiceIsStable()
{
    // Inputs that round, pad, carry or fail, each checked to be a fixed point of normalised, so
    // showing a value and reading it back never drifts.
    for (const QString &typed : {u"12,345"_s, u",5"_s, u"x"_s, u"99,995"_s}) {
        const QString once = MarketValue::normalised(typed);
        QCOMPARE(MarketValue::normalised(once), once);
    }
}

void TestMarketValue::parse_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("cents");
    const int ok = int(MarketValue::Status::Readable);
    const int bad = int(MarketValue::Status::Unreadable);
    QTest::newRow("12,50") << u"12,50"_s << ok << 1250ll;
    QTest::newRow("12,5") << u"12,5"_s << ok << 1250ll;
    QTest::newRow("12,345") << u"12,345"_s << ok << 1235ll;
    QTest::newRow("12,344") << u"12,344"_s << ok << 1234ll;
    QTest::newRow(",5") << u",5"_s << ok << 50ll;
    QTest::newRow("12,") << u"12,"_s << ok << 1200ll;
    QTest::newRow("blanks") << u"  7 "_s << ok << 700ll;
    QTest::newRow("12 digits") << u"999999999999"_s << ok << 99999999999900ll;
    // Empty input has a status of its own, distinct from Unreadable, though normalised shows both
    // as 0,00.
    QTest::newRow("empty") << QString() << int(MarketValue::Status::Empty) << 0ll;
    QTest::newRow("dot") << u"12.50"_s << bad << 0ll;
    QTest::newRow("two commas") << u"1,2,3"_s << bad << 0ll;
    QTest::newRow("words") << u"circa 10"_s << bad << 0ll;
    QTest::newRow("negative") << u"-5"_s << bad << 0ll;
    QTest::newRow("comma only") << u","_s << bad << 0ll;
    QTest::newRow("euro sign") << u"10 €"_s << bad << 0ll;
    // normalised shows this as a rounded number, yet parse rejects it: as cents it would have
    // eighteen digits, past the fifteen allowed.
    QTest::newRow("sixteen digits") << u"1234567890123456"_s << bad << 0ll;
    // The largest amount added up has 15 digits of cents.
    QTest::newRow("fifteen digits of cents") << u"9999999999999,99"_s << ok << 999999999999999ll;
    // Rounding carries this to 10000000000000,00, sixteen digits of cents, so the carry alone
    // pushes it past the limit.
    QTest::newRow("rounded to sixteen") << u"9999999999999,995"_s << bad << 0ll;
    // Fourteen integer digits make 1000000000000000 cents, sixteen digits, one past the bound.
    QTest::newRow("fourteen digits") << u"10000000000000"_s << bad << 0ll;
    // Leading zeros do not count toward the limit; only the digits of the value do.
    QTest::newRow("leading zeros") << u"00000000000000000001,5"_s << ok << 150ll;
    // Tabs and line ends around the number are trimmed like blanks, but a blank inside it makes
    // the text unreadable.
    QTest::newRow("control characters around") << u"\t3,2\r\n"_s << ok << 320ll;
    QTest::newRow("blank inside") << u"1 000"_s << bad << 0ll;
    QTest::newRow("comma then dot") << u"1,5."_s << bad << 0ll;
}

// What the figures, the export and the import read: never a guess.
void TestMarketValue::parse()
{
    QFETCH(QString, stored);
    QFETCH(int, status);
    QFETCH(qint64, cents);
    const MarketValue::Reading read = MarketValue::parse(stored);
    QCOMPARE(int(read.status), status);
    QCOMPARE(read.cents, cents);
    // parse must build exactly the text normalised gives, for readable and unreadable input alike.
    QCOMPARE(read.normalised, MarketValue::normalised(stored));
    // The totals read the same without building the text.
    qint64 fast = -1;
    QCOMPARE(int(MarketValue::read(stored, &fast)), status);
    if (status == int(MarketValue::Status::Readable))
        QCOMPARE(fast, cents);
    else
        QCOMPARE(fast, -1);
}

void TestMarketValue::stored_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("keepsValue");
    QTest::newRow("12,5") << u"12,5"_s << u"12,50"_s << true;
    QTest::newRow("nine digits") << u"123456789"_s << u"123456789,00"_s << true;
    // Normalised to 13 characters, cut to the field's 12 as the editor stores it.
    QTest::newRow("ten digits") << u"1234567890"_s << u"1234567890,0"_s << true;
    // The cut leaves a trailing comma, which parse reads as 12345678901,00, so the value survives.
    QTest::newRow("eleven digits") << u"12345678901"_s << u"12345678901,"_s << true;
    QTest::newRow("twelve nines") << u"999999999999"_s << u"999999999999"_s << true;
    QTest::newRow("stored cut") << u"1234567890,0"_s << u"1234567890,0"_s << true;
    QTest::newRow("empty") << QString() << u"0,00"_s << true;
    // Longer than the value box allows: cut, it would be another number.
    QTest::newRow("thirteen digits") << u"1234567890123"_s << u"123456789012"_s << false;
}

// The text the record holds; stored again, it stays byte for byte the same.
void TestMarketValue::stored()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(bool, keepsValue);
    // kept starts as the opposite of the expected value, so the check fails unless stored writes
    // it.
    bool kept = !keepsValue;
    QCOMPARE(MarketValue::stored(typed, &kept), text);
    QCOMPARE(kept, keepsValue);
    TScheda record;
    // The record's own setText must cut the normalised text exactly as stored does.
    record.setText(TScheda::Valore, MarketValue::normalised(typed));
    QCOMPARE(record.text(TScheda::Valore), text);
    // Only texts that kept their value must be fixed points of stored; a cut that changed the
    // number need not be.
    if (keepsValue)
        QCOMPARE(MarketValue::stored(text), text);
}

QTEST_GUILESS_MAIN(TestMarketValue)
#include "tst_marketvalue.moc"
