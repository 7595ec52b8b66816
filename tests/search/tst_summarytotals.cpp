#include "search/summaryline.h"
#include "search/summarytotals.h"
#include "store/tscheda.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The totals line under the result lists: the values of the lines shown,
// read as the editor normalises them; what is not a number is counted,
// never guessed.
class TestSummaryTotals final : public QObject
{
    Q_OBJECT

private:
    static QList<SummaryEntry> entries(const QStringList &values)
    {
        QList<SummaryEntry> list;
        qint64 position = 0;
        for (const QString &value : values) {
            TScheda record;
            record.setText(TScheda::Titolo, u"Carta"_s);
            // A name that ends in digits and a comma must not be taken for
            // the value.
            record.setText(TScheda::Tipologia, u"Set 12,"_s);
            record.setText(TScheda::Valore, value);
            list.append({SummaryLine::build(record), ++position});
        }
        return list;
    }

private slots:
    void totals_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("text");
        QTest::newRow("no lines") << QStringList{} << u"0 carte, valore totale 0,00 €"_s;
        QTest::newRow("one card") << QStringList{u"12,5"_s} << u"1 carta, valore totale 12,50 €"_s;
        QTest::newRow("thousands") << QStringList{u"1000000"_s, u"3118,84"_s, u"0,00"_s}
                                   << u"3 carte, valore totale 1.003.118,84 €"_s;
        QTest::newRow("empty value counts as a card") << QStringList{u"2"_s, QString()}
                                                      << u"2 carte, valore totale 2,00 €"_s;
        QTest::newRow("one unreadable") << QStringList{u"abc"_s, u"1,5"_s}
                                        << u"2 carte, valore totale 1,50 € (1 valore non leggibile escluso dal totale)"_s;
        QTest::newRow("several unreadable")
            << QStringList{u"12.50"_s, u"1,2,3"_s, u"-4"_s, u"10"_s}
            << u"4 carte, valore totale 10,00 € (3 valori non leggibili esclusi dal totale)"_s;
    }

    void totals()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, text);
        const SummaryTotals totals = SummaryTotals::of(entries(values));
        QCOMPARE(totals.cards, values.size());
        QCOMPARE(totals.text(), text);
    }

    // The value is the end of the line, after its fixed columns.
    void valueOfALine()
    {
        TScheda record;
        record.setText(TScheda::Titolo, u"Un nome ben più lungo delle trentacinque colonne del nome"_s);
        record.setText(TScheda::Valore, u" 7,25 "_s);
        QCOMPARE(SummaryLine::value(SummaryLine::build(record)), u"7,25"_s);
        TScheda blank;
        QCOMPARE(SummaryLine::value(SummaryLine::build(blank)), QString());
    }

    // Amounts too large to add up are said, not wrapped round.
    void overflowIsSaid()
    {
        QList<SummaryEntry> list;
        // Each 9.999.999.999.999,99 €: readable, and 10,000 of them are
        // beyond what 64 bits hold.
        TScheda record;
        const QString line = SummaryLine::build(record) + u"9999999999999,99"_s;
        for (int i = 0; i < 10000; ++i)
            list.append({line, i + 1});
        const SummaryTotals totals = SummaryTotals::of(list);
        QVERIFY(totals.overflow);
        QCOMPARE(totals.text(), u"10.000 carte, valore totale troppo grande per essere calcolato"_s);
    }
};

QTEST_GUILESS_MAIN(TestSummaryTotals)
#include "tst_summarytotals.moc"
