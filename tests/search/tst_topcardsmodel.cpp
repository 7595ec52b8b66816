/*
 * Checks that TopCardsModel shows a list of cards as table rows while QAbstractItemModelTester
 * watches every change, and that an empty list empties it again.
 */
#include "search/topcardsmodel.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace Qt::StringLiterals;

class TestTopCardsModel final : public QObject
{
    Q_OBJECT

private slots:
    void rowsAndColumns()
    {
        TopCardsModel model;
        // From here on, a model rule broken by any later setCards call fails the test through
        // QtTest.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        // In each card the first value comes back as position and the second is a value in cents:
        // 125000 shows as 1.250,00 € and 99 as 0,99 €.
        model.setCards({{12, 125000, u"Charizard"_s, u"Set Base"_s, u"4/102"_s},
                        {3, 99, u"Pikachu"_s, QString(), u"58/102"_s}});
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), int(TopCardsModel::ColumnCount));
        // Rank follows the row and not the position: row 0 shows 1 although its position is 12.
        QCOMPARE(model.index(0, TopCardsModel::Rank).data().toString(), u"1"_s);
        QCOMPARE(model.index(0, TopCardsModel::Name).data().toString(), u"Charizard"_s);
        QCOMPARE(model.index(0, TopCardsModel::Value).data().toString(), u"1.250,00 €"_s);
        QCOMPARE(model.index(1, TopCardsModel::Value).data().toString(), u"0,99 €"_s);
        QCOMPARE(model.index(1, TopCardsModel::Number).data().toString(), u"58/102"_s);
        QCOMPARE(model.index(1, 0).data(TopCardsModel::PositionRole).toLongLong(), 3);
        QCOMPARE(model.position(0), 12);
        QCOMPARE(model.headerData(TopCardsModel::Name, Qt::Horizontal).toString(), u"Nome carta"_s);
        // Setting an empty list must leave zero rows.
        model.setCards({});
        QCOMPARE(model.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestTopCardsModel)
#include "tst_topcardsmodel.moc"
