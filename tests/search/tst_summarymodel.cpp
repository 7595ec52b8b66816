/*
 * Checks how SummaryModel sorts the lines given to setEntries while keeping each line tied to its
 * catalog position. order shows the comparison: letters fold to upper case, every other character
 * (accented letters included) compares by code, and a prefix comes before the longer line.
 * equalLinesKeepFileOrder shows that lines equal after folding keep the order they were given.
 * modelContract runs Qt's model tester and counts the resets each change sends.
 */
#include "search/summarymodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSummaryModel : public QObject
{
    Q_OBJECT

private slots:
    void order_data();
    void order();
    void equalLinesKeepFileOrder();
    void modelContract();
};

void TestSummaryModel::order_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("case folded") << QStringList{u"beta"_s, u"Alpha"_s, u"alpha2"_s, u"BETA1"_s}
                                 << QStringList{u"Alpha"_s, u"alpha2"_s, u"beta"_s, u"BETA1"_s};
    QTest::newRow("prefix first") << QStringList{u"Mewtwo"_s, u"Mew"_s, u"MEW "_s}
                                  << QStringList{u"Mew"_s, u"MEW "_s, u"Mewtwo"_s};
    // Letters fold to upper case, so they come before "_" (code 95).
    QTest::newRow("letters before underscore")
        << QStringList{u"x_"_s, u"xa"_s, u"xZ"_s} << QStringList{u"xa"_s, u"xZ"_s, u"x_"_s};
    // Accented letters are not folded: by code, after every ASCII letter.
    QTest::newRow("accents by code") << QStringList{u"Èevee"_s, u"èevee"_s, u"Zubat"_s, u"eevee"_s}
                                     << QStringList{u"eevee"_s, u"Zubat"_s, u"Èevee"_s, u"èevee"_s};
    // "Charizard Ultra Rara" is the shorter line and sorts first. The other two differ only at the
    // last character, where a folds to A and so comes before B.
    QTest::newRow("same first twenty characters")
        << QStringList{u"Charizard Ultra Rara B"_s, u"Charizard Ultra Rara a"_s, u"Charizard Ultra Rara"_s}
        << QStringList{u"Charizard Ultra Rara"_s, u"Charizard Ultra Rara a"_s, u"Charizard Ultra Rara B"_s};
    // A blank (code 32) sorts before the digits, which start at code 48.
    QTest::newRow("blank before digits") << QStringList{u"A1"_s, u"A 2"_s, u"A0"_s}
                                         << QStringList{u"A 2"_s, u"A0"_s, u"A1"_s};
}

void TestSummaryModel::order()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, expected);

    QList<SummaryEntry> entries;
    for (int i = 0; i < given.size(); ++i)
        entries.append({given.at(i), i + 1});
    SummaryModel model;
    model.setEntries(entries);
    QCOMPARE(model.lines(), expected);
    // Each line still carries the position it was built from.
    for (int row = 0; row < model.count(); ++row)
        QCOMPARE(model.position(row), qint64(given.indexOf(model.line(row)) + 1));
}

void TestSummaryModel::equalLinesKeepFileOrder()
{
    SummaryModel model;
    // Traced: A(2) and a(4) are equal once folded and keep the order given, then the three B lines
    // follow in file order 1, 3, 5.
    model.setEntries({{u"B"_s, 1}, {u"A"_s, 2}, {u"B"_s, 3}, {u"a"_s, 4}, {u"B"_s, 5}});
    QList<qint64> positions;
    for (int row = 0; row < model.count(); ++row)
        positions.append(model.data(model.index(row), SummaryModel::PositionRole).toLongLong());
    QCOMPARE(positions, (QList<qint64>{2, 4, 1, 3, 5}));
}

void TestSummaryModel::modelContract()
{
    SummaryModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    model.setEntries({{u"Zubat"_s, 1}, {u"Abra"_s, 2}});
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(0), Qt::DisplayRole).toString(), u"Abra"_s);
    QCOMPARE(model.data(model.index(0), SummaryModel::PositionRole).toLongLong(), 2);
    // A row past the end gives an invalid QVariant rather than a line.
    QVERIFY(!model.data(model.index(5), Qt::DisplayRole).isValid());
    // Items have no children, so the list is flat.
    QCOMPARE(model.rowCount(model.index(0)), 0);

    model.setEntries({});
    QCOMPARE(model.rowCount(), 0);
    model.setEntries({{u"Mew"_s, 7}});
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    // The three setEntries calls, the empty one included, and clear each send one reset.
    QCOMPARE(resets.count(), 4);
}

QTEST_GUILESS_MAIN(TestSummaryModel)
#include "tst_summarymodel.moc"
