/*
 * Checks the Italian wording of the statistics screen and printout. It covers headline lines built
 * from a CatalogStats::Figures, bars sorted and trimmed from groups, and bar labels cut to a
 * width. It also covers the statistics page filled by StatisticsPrinting. sample() gives one set
 * of figures shared by headline and printedPage. The expected strings are exact, so any change to
 * number format, separators or phrasing fails here.
 */
#include "reports/report.h"
#include "reports/statisticsprinting.h"
#include "reports/statisticstemplate.h"
#include "reports/statisticstext.h"

#include <QTest>

using namespace Qt::StringLiterals;
using StatisticsText::Bar;
using StatisticsText::Measure;
using Grouping = CatalogStats::Grouping;

// Registers the list types so addColumn and QFETCH in the data-driven bars test can carry them.
Q_DECLARE_METATYPE(QList<CatalogStats::Group>)
Q_DECLARE_METATYPE(QList<StatisticsText::Bar>)

// The words and bars of the statistics screen and its printout.
class TestStatisticsText final : public QObject
{
    Q_OBJECT

private:
    // Ten unreadable positions, more than the headline lists, so its note must end with a count of
    // the rest.
    static CatalogStats::Figures sample()
    {
        CatalogStats::Figures f;
        f.catalogName = u"Base"_s;
        f.cards = 1234;
        f.totalCents = 100311884;
        f.valuedCards = 1200;
        f.emptyValues = 24;
        f.unreadablePositions = {4, 17, 230, 300, 301, 302, 303, 304, 305, 306};
        f.forSaleCards = 7;
        f.forSaleCents = 25000;
        return f;
    }

private slots:
    // Italian numbers with thousands separators, the unreadable values by
    // position, never guessed.
    void headline()
    {
        const QList<StatisticsText::Line> lines = StatisticsText::headline(sample());
        QCOMPARE(lines.size(), StatisticsText::HeadlineLines);
        QCOMPARE(lines.at(0).value, u"1.234"_s);
        QCOMPARE(lines.at(1).value, u"1.003.118,84 €"_s);
        QVERIFY(lines.at(1).note.isEmpty());
        // The average divides by valuedCards, not by all cards: 100311884 / 1200 = 83593.24 cents,
        // shown as 835,93 €.
        QCOMPARE(lines.at(2).value, u"835,93 €"_s);
        QCOMPARE(lines.at(2).note, u"calcolato su 1.200 carte con un valore di mercato"_s);
        QCOMPARE(lines.at(3).value, u"7"_s);
        QCOMPARE(lines.at(4).value, u"250,00 €"_s);
        QCOMPARE(lines.at(5).value, u"24"_s);
        QCOMPARE(lines.at(6).caption, u"Valori non leggibili, esclusi dai totali:"_s);
        QCOMPARE(lines.at(6).value, u"10"_s);
        // Eight positions are listed and the other 10 − 8 = 2 are counted.
        QCOMPARE(lines.at(6).note, u"Posizioni 4, 17, 230, 300, 301, 302, 303, 304 e altre 2"_s);
        QVERIFY(lines.at(6).alert);
    }

    void headlineOfAnEmptyCatalogAndAnOverflow()
    {
        // A default Figures has no valued cards, so the average reads "non calcolabile" instead of
        // being divided by zero.
        CatalogStats::Figures f;
        QList<StatisticsText::Line> lines = StatisticsText::headline(f);
        QCOMPARE(lines.at(1).value, u"0,00 €"_s);
        QCOMPARE(lines.at(2).value, u"non calcolabile"_s);
        QVERIFY(lines.at(2).note.isEmpty());
        QCOMPARE(lines.at(6).value, u"0"_s);
        QVERIFY(lines.at(6).note.isEmpty());
        f.overflow = true;
        lines = StatisticsText::headline(f);
        QVERIFY(lines.at(1).note.startsWith(u"Attenzione: un totale supera"_s));
        QVERIFY(lines.at(1).alert);
    }

    void bars_data()
    {
        QTest::addColumn<QList<CatalogStats::Group>>("groups");
        QTest::addColumn<int>("grouping");
        QTest::addColumn<int>("measure");
        QTest::addColumn<int>("most");
        QTest::addColumn<QList<StatisticsText::Bar>>("bars");
        // A Group is name, card count and cents; the empty name must print as "(non indicato)".
        const QList<CatalogStats::Group> sets = {
            {u"Base"_s, 3, 100}, {u"Fossili"_s, 1, 900}, {u"Giungla"_s, 5, 500}, {QString(), 2, 50}};
        QTest::newRow("by value, largest first")
            << sets << int(Grouping::Set) << int(Measure::Value) << 15
            << QList<Bar>{{u"Fossili"_s, 1, 900, false},
                          {u"Giungla"_s, 5, 500, false},
                          {u"Base"_s, 3, 100, false},
                          {u"(non indicato)"_s, 2, 50, false}};
        // With most 2 by Count, the counts 5 and 3 stay and the rest merge: Fossili and the
        // unnamed group give 1 + 2 = 3 cards and 900 + 50 = 950 cents, marked true as a merged
        // bar.
        QTest::newRow("by count, the rest together")
            << sets << int(Grouping::Set) << int(Measure::Count) << 2
            << QList<Bar>{{u"Giungla"_s, 5, 500, false},
                          {u"Base"_s, 3, 100, false},
                          {u"Altri 2 gruppi"_s, 3, 950, true}};
        const QList<CatalogStats::Group> years = {
            {u"1999"_s, 1, 10}, {u"2000"_s, 9, 90}, {u"2001"_s, 4, 40}, {u"2002"_s, 2, 20}};
        // The two largest counts are 2000 and 2001; 1999 and 2002 merge into 1 + 2 = 3 cards and
        // 10 + 20 = 30.
        QTest::newRow("years in their order")
            << years << int(Grouping::Year) << int(Measure::Count) << 2
            << QList<Bar>{{u"2000"_s, 9, 90, false}, {u"2001"_s, 4, 40, false}, {u"Altri 2 gruppi"_s, 3, 30, true}};
        QTest::newRow("equal values keep the list's order")
            << QList<CatalogStats::Group>{{u"A"_s, 1, 5}, {u"B"_s, 1, 5}} << int(Grouping::Rarity)
            << int(Measure::Value) << 15 << QList<Bar>{{u"A"_s, 1, 5, false}, {u"B"_s, 1, 5, false}};
        // No groups give no bars, not a lone merged bar.
        QTest::newRow("no cards") << QList<CatalogStats::Group>{} << int(Grouping::Place) << int(Measure::Value)
                                  << 15 << QList<Bar>{};
    }

    void bars()
    {
        QFETCH(QList<CatalogStats::Group>, groups);
        QFETCH(int, grouping);
        QFETCH(int, measure);
        QFETCH(int, most);
        QFETCH(QList<StatisticsText::Bar>, bars);
        // Grouping and Measure travel as int columns and are cast back here.
        QCOMPARE(StatisticsText::bars(groups, Grouping(grouping), Measure(measure), most), bars);
    }

    void barLabels()
    {
        const Bar bar{u"Scarlatto e Violetto Evoluzioni a Paldea"_s, 1, 123456789, false};
        // Width 26: the name is cut to 25 characters plus "…", then the separator and the value
        // follow.
        QCOMPARE(StatisticsText::barLabel(bar, Measure::Value, 26), u"Scarlatto e Violetto Evol…  ·  1.234.567,89 €"_s);
        // Count uses "carta" for one card and "carte" with a thousands point for 12000.
        QCOMPARE(StatisticsText::barLabel({u"Base"_s, 1, 0, false}, Measure::Count, 26), u"Base  ·  1 carta"_s);
        QCOMPARE(StatisticsText::barLabel({u"Base"_s, 12000, 0, false}, Measure::Count, 26), u"Base  ·  12.000 carte"_s);
    }

    // The page: the figures in two columns, the notes under their figure,
    // the cards in fixed columns, the chart; everything has room.
    void printedPage()
    {
        CatalogStats::Figures f = sample();
        // Values fall by one cent per card: the first is 100000 cents, 1.000,00 €, and the tenth,
        // i = 9, is 99991 cents, 999,91 €.
        for (int i = 0; i < CatalogStats::TopCount; ++i)
            f.mostValuable.append({i + 1, 100000 - i, u"Carta dal nome molto lungo numero %1"_s.arg(i + 1),
                                   u"Set Base"_s, u"%1/102"_s.arg(i + 1)});
        f.overflow = true;
        Report report(StatisticsTemplate::create());
        // The chart image takes the pixel size the template reports for it, filled plain blue.
        QImage chart(StatisticsPrinting::chartPixels(report), QImage::Format_RGB32);
        QVERIFY(!chart.isNull());
        chart.fill(Qt::blue);
        QVERIFY(StatisticsPrinting::fill(report, f, chart, QDateTime(QDate(2025, 3, 5), QTime(9, 5, 7))));
        QCOMPARE(report.prepared().pages.size(), 1);
        const QStringList captions = report.findObject(StatisticsTemplate::captionsObject())->lines;
        const QStringList values = report.findObject(StatisticsTemplate::figuresObject())->lines;
        QCOMPARE(captions.size(), values.size());
        QVERIFY(values.size() <= StatisticsTemplate::kFigureLines);
        QCOMPARE(values.at(1), u"1.003.118,84 €"_s);
        // With overflow set, the warning takes the row after the total with an empty caption, so
        // captions and values stay the same length.
        QVERIFY(values.at(2).startsWith(u"Attenzione"_s));
        QCOMPARE(captions.at(2), QString());
        QCOMPARE(report.findObject(StatisticsTemplate::nameObject())->text(), u"Archivio: Base"_s);
        QCOMPARE(report.findObject(StatisticsTemplate::dateObject())->text(),
                 u"Stampa eseguita in data 05/03/2025 alle ore 09:05:07"_s);
        const QStringList top = report.findObject(StatisticsTemplate::topCardsObject())->lines;
        QCOMPARE(top.size(), CatalogStats::TopCount);
        QVERIFY(top.size() <= StatisticsTemplate::kTopLines);
        QVERIFY(top.at(0).startsWith(u" 1.  Carta dal nome molto lungo"_s));
        QVERIFY(top.at(0).contains(u"…  Set Base  "_s));
        QVERIFY(top.at(0).endsWith(u" 1.000,00 €"_s));
        QVERIFY(top.at(9).startsWith(u"10.  "_s));
        QVERIFY(top.at(9).endsWith(u" 999,91 €"_s));
        // Rank 1 prints as " 1." and rank 10 as "10.", and long names are cut with "…", so every
        // row has the same length and columns.
        QCOMPARE(top.at(9).size(), top.at(0).size());
        // Columns line up whatever the lengths.
        QCOMPARE(top.at(9).indexOf(u"10/102"_s), top.at(0).indexOf(u"1/102"_s));
        QVERIFY(!report.findObject(StatisticsTemplate::chartObject())->picture.isNull());
    }

    void printedPageWithoutCards()
    {
        QCOMPARE(StatisticsPrinting::topCardLines({}), QStringList{u"Nessuna carta ha un valore di mercato."_s});
    }
};

QTEST_GUILESS_MAIN(TestStatisticsText)
#include "tst_statisticstext.moc"
