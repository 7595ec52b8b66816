/*
 * Checks ListFinder::find, which is given a SummaryModel, the selected row and the typed text, and
 * returns the row to select with an outcome. By the expected rows, a search matches
 * case-insensitively, starts after the selected row when the text repeats the last press, starts
 * at the top when the text is new, and wraps past the end. On no match the selection is kept, or
 * row 0 when none was selected; an empty model gives EmptyList and -1; reset makes the finder
 * forget its last text.
 */
#include "search/listfinder.h"
#include "search/summarymodel.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestListFinder : public QObject
{
    Q_OBJECT

private slots:
    void walk_data();
    void walk();
    void emptyList();
    void resetStartsFromTop();
};

namespace {
// Already in list order: the model keeps it.
const QStringList kLines{u"Abra"_s, u"Charmander"_s, u"Pikachu"_s, u"Raichu"_s, u"Zubat"_s};
} // namespace

void TestListFinder::walk_data()
{
    QTest::addColumn<int>("selected");
    // Each press of "Trova", with the text typed before it.
    QTest::addColumn<QStringList>("presses");
    // The row selected after each press.
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<bool>>("found");

    // From no selection, "chu" finds Pikachu (2), then Raichu (3), then wraps back to Pikachu.
    QTest::newRow("chu walks and wraps") << -1 << QStringList{u"chu"_s, u"chu"_s, u"chu"_s} << QList<int>{2, 3, 2}
                                         << QList<bool>{true, true, true};
    // "a" is new text, so the search starts at row 0 despite Zubat being selected; the repeat
    // moves on to Charmander, and new text "CHU" starts again from the top.
    QTest::newRow("new text restarts at top")
        << 4 << QStringList{u"a"_s, u"a"_s, u"CHU"_s} << QList<int>{0, 1, 2} << QList<bool>{true, true, true};
    QTest::newRow("single match stays") << -1 << QStringList{u"zub"_s, u"zub"_s} << QList<int>{4, 4}
                                        << QList<bool>{true, true};
    // Starting from the top means row 0 itself is tested, not skipped.
    QTest::newRow("first item found at once") << 3 << QStringList{u"ABRA"_s} << QList<int>{0} << QList<bool>{true};
    QTest::newRow("no match keeps selection") << 3 << QStringList{u"mew"_s} << QList<int>{3} << QList<bool>{false};
    QTest::newRow("no match, none selected: first")
        << -1 << QStringList{u"mew"_s} << QList<int>{0} << QList<bool>{false};
    QTest::newRow("empty text finds nothing") << 2 << QStringList{QString()} << QList<int>{2} << QList<bool>{false};
    // The trailing blank is part of the text, so "abra " does not match "Abra".
    QTest::newRow("trailing blank kept") << -1 << QStringList{u"abra "_s} << QList<int>{0} << QList<bool>{false};
}

void TestListFinder::walk()
{
    QFETCH(int, selected);
    QFETCH(QStringList, presses);
    QFETCH(QList<int>, rows);
    QFETCH(QList<bool>, found);

    QList<SummaryEntry> entries;
    for (const QString &line : kLines)
        entries.append({line, entries.size() + 1});
    SummaryModel model;
    model.setEntries(entries);
    // The lines are already sorted, so model rows match kLines indexes.
    QCOMPARE(model.lines(), kLines);

    ListFinder finder;
    for (int i = 0; i < presses.size(); ++i) {
        const ListFinder::Result result = finder.find(model, selected, presses.at(i));
        QCOMPARE(result.row, rows.at(i));
        QCOMPARE(result.outcome == ListFinder::Outcome::Found, found.at(i));
        // Each press starts from the row the last press selected.
        selected = result.row;
    }
}

void TestListFinder::emptyList()
{
    SummaryModel model;
    ListFinder finder;
    const ListFinder::Result result = finder.find(model, -1, u"pika"_s);
    QCOMPARE(result.outcome, ListFinder::Outcome::EmptyList);
    QCOMPARE(result.row, -1);
}

void TestListFinder::resetStartsFromTop()
{
    SummaryModel model;
    model.setEntries({{u"Pikachu"_s, 1}, {u"Raichu"_s, 2}});
    ListFinder finder;
    QCOMPARE(finder.find(model, -1, u"chu"_s).row, 0);
    // The same text with row 0 selected moves on to the next match.
    QCOMPARE(finder.find(model, 0, u"chu"_s).row, 1);
    QCOMPARE(finder.lastText(), u"chu"_s);
    finder.reset();
    QCOMPARE(finder.find(model, 1, u"chu"_s).row, 0);
}

QTEST_GUILESS_MAIN(TestListFinder)
#include "tst_listfinder.moc"
