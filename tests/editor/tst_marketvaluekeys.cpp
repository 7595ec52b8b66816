/*
 * Tests MarketValueKeys::action, which decides for a key press in the market value box whether it
 * moves on, passes, is processed as an edit or is swallowed. Each data row gives a key code, its
 * modifiers as an int and the text the press carries, and expects one of the four actions.
 */
#include "editor/marketvaluekeys.h"

#include <QTest>

using namespace Qt::StringLiterals;

// What the market value box lets through while typing.
class TestMarketValueKeys final : public QObject
{
    Q_OBJECT

private slots:
    void action_data();
    void action();
};

void TestMarketValueKeys::action_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<MarketValueKeys::Action>("action");

    using A = MarketValueKeys::Action;
    // Return and keypad Enter both move on, with or without the keypad modifier.
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << u"\r"_s << A::MoveOn;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << u"\r"_s << A::MoveOn;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << u"\t"_s << A::Pass;
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << QString() << A::Pass;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << u"\b"_s << A::Process;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << QString() << A::Process;
    // Left and Right are processed, while Home, End, Up and Down are swallowed.
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << QString() << A::Process;
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << QString() << A::Process;
    QTest::newRow("7") << int(Qt::Key_7) << 0 << u"7"_s << A::Process;
    QTest::newRow("keypad 0") << int(Qt::Key_0) << int(Qt::KeypadModifier) << u"0"_s << A::Process;
    // The comma is the only separator let through; full stop and minus are swallowed.
    QTest::newRow("comma") << int(Qt::Key_Comma) << 0 << u","_s << A::Process;
    QTest::newRow("full stop") << int(Qt::Key_Period) << 0 << u"."_s << A::Swallow;
    QTest::newRow("minus") << int(Qt::Key_Minus) << 0 << u"-"_s << A::Swallow;
    QTest::newRow("letter") << int(Qt::Key_A) << 0 << u"a"_s << A::Swallow;
    QTest::newRow("blank") << int(Qt::Key_Space) << 0 << u" "_s << A::Swallow;
    QTest::newRow("Home") << int(Qt::Key_Home) << 0 << QString() << A::Swallow;
    QTest::newRow("End") << int(Qt::Key_End) << 0 << QString() << A::Swallow;
    QTest::newRow("Up") << int(Qt::Key_Up) << 0 << QString() << A::Swallow;
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << QString() << A::Swallow;
    // Control turns the key into Swallow, both for paste and for a digit.
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << u"\x16"_s << A::Swallow;
    QTest::newRow("Ctrl+5") << int(Qt::Key_5) << int(Qt::ControlModifier) << u"5"_s << A::Swallow;
    // Key code 0 with an Arabic-Indic digit as text: only ASCII digits are processed.
    QTest::newRow("Arabic-Indic digit") << 0 << 0 << u"\u0663"_s << A::Swallow;
}

void TestMarketValueKeys::action()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(MarketValueKeys::Action, action);
    // Modifiers are kept as int in the table and turned back into Qt::KeyboardModifiers here.
    QCOMPARE(MarketValueKeys::action(key, Qt::KeyboardModifiers(modifiers), text), action);
}

QTEST_GUILESS_MAIN(TestMarketValueKeys)
#include "tst_marketvaluekeys.moc"
