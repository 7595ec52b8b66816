/*
 * Tests MarketValue, which turns typed market-value text into a fixed form with a decimal comma
 * and two decimals. It also sorts key presses in the value box into moving on, passing, editing or
 * swallowing. normalised is checked on valid, rounding, odd and invalid input, and must give back
 * its own output unchanged.
 */
#include "editor/marketvalue.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestMarketValue final : public QObject
{
    Q_OBJECT

private slots:
    void normalised_data();
    void normalised();
    void normalisedTwiceIsStable();
    void keyAction_data();
    void keyAction();
};

void TestMarketValue::normalised_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // Values get exactly two decimals, rounding half up on the third: 12,345 gives 12,35 and
    // 12,344 gives 12,34.
    QTest::newRow("12") << u"12"_s << u"12,00"_s;
    QTest::newRow("12,5") << u"12,5"_s << u"12,50"_s;
    QTest::newRow("12,345") << u"12,345"_s << u"12,35"_s;
    QTest::newRow("12,344") << u"12,344"_s << u"12,34"_s;
    // A missing integer or fractional part counts as zero: ",5" gives 0,50 and "12," gives 12,00.
    QTest::newRow(",5") << u",5"_s << u"0,50"_s;
    QTest::newRow("12,") << u"12,"_s << u"12,00"_s;
    QTest::newRow("0") << u"0"_s << u"0,00"_s;
    QTest::newRow("0,001") << u"0,001"_s << u"0,00"_s;
    QTest::newRow("0,005") << u"0,005"_s << u"0,01"_s;
    // 1,005 is 1.00499999... in binary floating point: text rounding gives 1,01.
    QTest::newRow("1,005") << u"1,005"_s << u"1,01"_s;
    // Rounding can carry into the integer part: 99,995 becomes 100,00.
    QTest::newRow("99,995") << u"99,995"_s << u"100,00"_s;
    // Leading zeros are dropped and blanks around the number are ignored.
    QTest::newRow("007,10") << u"007,10"_s << u"7,10"_s;
    QTest::newRow("blanks around") << u"  7,3 "_s << u"7,30"_s;
    // After trimming, any text other than digits with at most one comma gives 0,00, including a
    // full stop as separator, a sign and an exponent.
    QTest::newRow("empty") << QString() << u"0,00"_s;
    QTest::newRow("blanks only") << u"   "_s << u"0,00"_s;
    QTest::newRow("comma only") << u","_s << u"0,00"_s;
    QTest::newRow("1,2,3") << u"1,2,3"_s << u"0,00"_s;
    QTest::newRow("full stop") << u"12.5"_s << u"0,00"_s;
    QTest::newRow("minus") << u"-5"_s << u"0,00"_s;
    QTest::newRow("exponent") << u"1e5"_s << u"0,00"_s;
    QTest::newRow("letters") << u"abc"_s << u"0,00"_s;
    // Up to twelve digits all survive; with sixteen digits the result keeps fifteen significant
    // digits, so 1234567890123456 shows as 1234567890123460,00.
    QTest::newRow("ten digits") << u"1234567890"_s << u"1234567890,00"_s;
    QTest::newRow("twelve nines") << u"999999999999"_s << u"999999999999,00"_s;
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
    // "x" becomes 0,00 and stays so, and a rounded value such as 12,35 does not change on a second
    // pass.
    for (const QString &typed : {u"12,345"_s, u",5"_s, u"x"_s, u"99,995"_s}) {
        const QString once = MarketValue::normalised(typed);
        QCOMPARE(MarketValue::normalised(once), once);
    }
}

void TestMarketValue::keyAction_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<MarketValue::KeyAction>("action");

    using A = MarketValue::KeyAction;
    // Return and keypad Enter move on, Tab and Shift+Tab pass, while editing keys, Left, Right,
    // ASCII digits and the comma are processed; every other row is swallowed.
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << u"\r"_s << A::MoveOn;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << u"\r"_s << A::MoveOn;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << u"\t"_s << A::Pass;
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << QString() << A::Pass;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << u"\b"_s << A::Process;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << QString() << A::Process;
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << QString() << A::Process;
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << QString() << A::Process;
    QTest::newRow("7") << int(Qt::Key_7) << 0 << u"7"_s << A::Process;
    QTest::newRow("keypad 0") << int(Qt::Key_0) << int(Qt::KeypadModifier) << u"0"_s << A::Process;
    QTest::newRow("comma") << int(Qt::Key_Comma) << 0 << u","_s << A::Process;
    QTest::newRow("full stop") << int(Qt::Key_Period) << 0 << u"."_s << A::Swallow;
    QTest::newRow("minus") << int(Qt::Key_Minus) << 0 << u"-"_s << A::Swallow;
    QTest::newRow("letter") << int(Qt::Key_A) << 0 << u"a"_s << A::Swallow;
    QTest::newRow("blank") << int(Qt::Key_Space) << 0 << u" "_s << A::Swallow;
    QTest::newRow("Home") << int(Qt::Key_Home) << 0 << QString() << A::Swallow;
    QTest::newRow("End") << int(Qt::Key_End) << 0 << QString() << A::Swallow;
    QTest::newRow("Up") << int(Qt::Key_Up) << 0 << QString() << A::Swallow;
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << QString() << A::Swallow;
    // With Control held even a digit is swallowed, and a digit from another script is swallowed
    // too, since only ASCII digits are processed.
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << u"\x16"_s << A::Swallow;
    QTest::newRow("Ctrl+5") << int(Qt::Key_5) << int(Qt::ControlModifier) << u"5"_s << A::Swallow;
    QTest::newRow("Arabic-Indic digit") << 0 << 0 << u"\u0663"_s << A::Swallow;
}

void TestMarketValue::keyAction()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(MarketValue::KeyAction, action);
    QCOMPARE(MarketValue::keyAction(key, Qt::KeyboardModifiers(modifiers), text), action);
}

QTEST_GUILESS_MAIN(TestMarketValue)
#include "tst_marketvalue.moc"
