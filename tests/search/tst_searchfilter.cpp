/*
 * Checks SearchFilter, which takes one typed text per field through add and tells with matches
 * whether a record has each text in its own field. By the rows, plain letters match in any case,
 * but È and è, or Œ and œ, do not match each other; a text made only of blanks is ignored, while a
 * trailing blank after other text is kept. The year text matches anywhere in the year, so "19"
 * finds both 1999 and 2019. count reports how many non-blank texts were added.
 */
#include "search/searchfilter.h"
#include "store/tscheda.h"

#include <QTest>

class TestSearchFilter : public QObject
{
    Q_OBJECT

private slots:
    void matches_data();
    void matches();
    void count_data();
    void count();
};

void TestSearchFilter::matches_data()
{
    QTest::addColumn<QString>("nameFilter");
    QTest::addColumn<QString>("setFilter");
    QTest::addColumn<QString>("yearFilter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("expected");

    // A null string stands for an empty box and for an empty field.
    const QString none;
    // With all three boxes empty, no condition is set and any record matches.
    QTest::newRow("all empty") << none << none << none << QStringLiteral("Pikachu") << none << none << true;
    QTest::newRow("pika+base both") << QStringLiteral("pika") << QStringLiteral("base") << none
                                    << QStringLiteral("Pikachu") << QStringLiteral("Set Base") << none << true;
    QTest::newRow("PIKA+BaSe mixed case") << QStringLiteral("PIKA") << QStringLiteral("BaSe") << none
                                          << QStringLiteral("pikachu") << QStringLiteral("BASE") << none << true;
    QTest::newRow("pika+base set differs") << QStringLiteral("pika") << QStringLiteral("base") << none
                                           << QStringLiteral("Pikachu") << QStringLiteral("Giungla") << none << false;
    QTest::newRow("pika+base name differs") << QStringLiteral("pika") << QStringLiteral("base") << none
                                            << QStringLiteral("Raichu") << QStringLiteral("Base") << none << false;
    QTest::newRow("year 19 in 1999") << none << none << QStringLiteral("19") << QStringLiteral("Mew") << none
                                     << QStringLiteral("1999") << true;
    QTest::newRow("year 19 in 2019") << none << none << QStringLiteral("19") << QStringLiteral("Mew") << none
                                     << QStringLiteral("2019") << true;
    QTest::newRow("year 19 not in 2020") << none << none << QStringLiteral("19") << QStringLiteral("Mew") << none
                                         << QStringLiteral("2020") << false;
    QTest::newRow("È not è") << QStringLiteral("È") << none << none << QStringLiteral("Pokè") << none << none << false;
    QTest::newRow("è finds è") << QStringLiteral("è") << none << none << QStringLiteral("Pokè") << none << none << true;
    QTest::newRow("trailing blank vs Pikachu")
        << QStringLiteral("pika ") << none << none << QStringLiteral("Pikachu") << none << none << false;
    // "Pika Pika" contains "pika " with its blank, while "Pikachu" does not.
    QTest::newRow("trailing blank vs Pika Pika")
        << QStringLiteral("pika ") << none << none << QStringLiteral("Pika Pika") << none << none << true;
    // The blanks-only name box adds no condition, so Raichu matches on its set alone.
    QTest::newRow("blanks-only box ignored") << QStringLiteral("   ") << QStringLiteral("base") << none
                                             << QStringLiteral("Raichu") << QStringLiteral("Base") << none << true;
    QTest::newRow("euro sign") << QStringLiteral("\u20AC 5") << none << none << QStringLiteral("Mew \u20AC 5") << none
                               << none << true;
    QTest::newRow("Œ not œ") << QStringLiteral("\u0152") << none << none << QStringLiteral("\u0153uvre") << none << none
                             << false;
    QTest::newRow("character no catalog can hold")
        << QStringLiteral("\u0142") << none << none << QStringLiteral("Pikachu") << none << none << false;
    // A text longer than the field can never be found in it.
    QTest::newRow("longer than the field")
        << QStringLiteral("pikachu!") << none << none << QStringLiteral("Pikachu") << none << none << false;
    QTest::newRow("whole field") << QStringLiteral("PIKACHU") << none << none << QStringLiteral("Pikachu") << none
                                 << none << true;
    // "base" is typed for the name, so a Base set does not satisfy it.
    QTest::newRow("filter in another field") << QStringLiteral("base") << none << none << QStringLiteral("Pikachu")
                                             << QStringLiteral("Base") << none << false;
}

void TestSearchFilter::matches()
{
    QFETCH(QString, nameFilter);
    QFETCH(QString, setFilter);
    QFETCH(QString, yearFilter);
    QFETCH(QString, name);
    QFETCH(QString, set);
    QFETCH(QString, year);
    QFETCH(bool, expected);

    SearchFilter filter;
    // add is called for all three fields, empty or not; empty and blank texts are dropped, as the
    // "all empty" row and count show.
    filter.add(TScheda::Titolo, nameFilter);
    filter.add(TScheda::Tipologia, setFilter);
    filter.add(TScheda::Anno, yearFilter);
    TScheda record;
    record.setText(TScheda::Titolo, name);
    record.setText(TScheda::Tipologia, set);
    record.setText(TScheda::Anno, year);
    QCOMPARE(filter.matches(record), expected);
}

void TestSearchFilter::count_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("expected");

    // Three empty texts add nothing to the count.
    QTest::newRow("none") << QStringList{{}, {}, {}} << 0;
    // Blanks and a tab count as blank text, so nothing is added.
    QTest::newRow("blanks and tab") << QStringList{QStringLiteral("  "), QStringLiteral("\t"), {}} << 0;
    // " a " counts once; the lone blank in the second box does not.
    QTest::newRow("one with blanks around") << QStringList{QStringLiteral(" a "), QStringLiteral(" "), {}} << 1;
    QTest::newRow("three") << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")} << 3;
}

void TestSearchFilter::count()
{
    QFETCH(QStringList, typed);
    QFETCH(int, expected);

    SearchFilter filter;
    // Three fields, one for each typed text; every row lists at most three texts.
    const TScheda::Field fields[] = {TScheda::Titolo, TScheda::Note, TScheda::Testo};
    for (int i = 0; i < typed.size(); ++i)
        filter.add(fields[i], typed.at(i));
    QCOMPARE(filter.count(), expected);
}

QTEST_GUILESS_MAIN(TestSearchFilter)
#include "tst_searchfilter.moc"
