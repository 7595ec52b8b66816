/*
 * Checks the fixed-column text that SummaryLine::build makes from a TScheda. columns fills every
 * field and compares the whole line. widths fills only Titolo and Valore and checks, row by row,
 * how the name is cut, trimmed or padded, and that the value always follows the same fixed prefix.
 * Each expected string is therefore the column layout itself.
 */
#include "search/summaryline.h"
#include "store/tscheda.h"

#include <QTest>

class TestSummaryLine : public QObject
{
    Q_OBJECT

private slots:
    void columns();
    void widths_data();
    void widths();
};

// Every column at its place, the literals between them and the euro sign.
void TestSummaryLine::columns()
{
    TScheda record;
    // Each value is shorter than or equal to its column, so the padding counts below give each
    // column's width.
    record.setText(TScheda::Titolo, QStringLiteral("Pikachu"));
    record.setText(TScheda::Tipologia, QStringLiteral("Base"));
    record.setText(TScheda::Editore, QStringLiteral("Elettro"));
    record.setText(TScheda::Serie, QStringLiteral("58/102"));
    record.setText(TScheda::Anno, QStringLiteral("1999"));
    record.setText(TScheda::Valore, QStringLiteral("12,50"));
    // Note is filled only to show that it does not appear in the line.
    record.setText(TScheda::Note, QStringLiteral("not in the line"));

    // Widths traced from the padding: 7 + 28 = 35 for Titolo, 4 + 26 = 30 for Tipologia, 7 + 15 =
    // 22 for Editore and 6 + 14 = 20 for Serie. Anno fills its four columns exactly, and Valore
    // comes last without padding.
    const QString expected = QStringLiteral("Pikachu") + QString(28, u' ') + QStringLiteral("  Set: ")
        + QStringLiteral("Base") + QString(26, u' ') + QStringLiteral("  Tipo: ") + QStringLiteral("Elettro")
        + QString(15, u' ') + QStringLiteral("  N. ") + QStringLiteral("58/102") + QString(14, u' ')
        + QStringLiteral("  Anno: 1999  \u20AC 12,50");
    QCOMPARE(SummaryLine::build(record), expected);
}

void TestSummaryLine::widths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expectedStart");
    QTest::addColumn<QString>("expectedEnd");

    // 40 characters: the list shows the first 35.
    QTest::newRow("long name") << QStringLiteral("Charizard Ultra Rara Prima Edizione Olo") << QStringLiteral("300,00")
                               << QStringLiteral("Charizard Ultra Rara Prima Edizione  Set: ")
                               << QStringLiteral("  \u20AC 300,00");
    // A name of exactly 35 characters is neither cut nor padded, so the label follows it directly.
    QTest::newRow("exactly 35") << QString(35, u'x') << QStringLiteral("1")
                                << QString(35, u'x') + QStringLiteral("  Set: ") << QStringLiteral("  \u20AC 1");
    QTest::newRow("empty value") << QStringLiteral("Eevee") << QString()
                                 << QStringLiteral("Eevee") + QString(30, u' ') + QStringLiteral("  Set: ")
                                 << QStringLiteral("  \u20AC ");
    QTest::newRow("blanks around") << QStringLiteral("  Mew  ") << QStringLiteral(" 5,00 ")
                                   << QStringLiteral("Mew") + QString(32, u' ') + QStringLiteral("  Set: ")
                                   << QStringLiteral("  \u20AC 5,00");
    // With nothing filled, every column is still there as blanks, Anno included as four spaces, so
    // the value keeps its place.
    QTest::newRow("empty card") << QString() << QString() << QString(35, u' ') + QStringLiteral("  Set: ")
                                << QStringLiteral("  Anno: ") + QString(4, u' ') + QStringLiteral("  \u20AC ");
}

// Fixed columns: the value starts at 143 whatever the other fields hold.
void TestSummaryLine::widths()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, expectedStart);
    QFETCH(QString, expectedEnd);

    TScheda record;
    record.setText(TScheda::Titolo, name);
    record.setText(TScheda::Valore, value);
    const QString line = SummaryLine::build(record);

    QVERIFY2(line.startsWith(expectedStart), qPrintable(line));
    QVERIFY2(line.endsWith(expectedEnd), qPrintable(line));
    // The prefix adds up to 35 + 7 + 30 + 8 + 22 + 5 + 20 + 8 + 4 + 4 = 143 characters. The rest
    // is the value as the record holds it, so the length grows only with the value.
    QCOMPARE(line.size(), SummaryLine::FixedLength + record.text(TScheda::Valore).size());
    QCOMPARE(line.mid(SummaryLine::FixedLength - 4, 4), QStringLiteral("  \u20AC "));
}

QTEST_GUILESS_MAIN(TestSummaryLine)
#include "tst_summaryline.moc"
