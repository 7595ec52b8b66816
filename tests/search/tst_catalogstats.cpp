/*
 * Checks CatalogStats::compute against catalogs written into a temporary program folder. Each test
 * builds cards with the valued helper or card(), writes them with writeCatalog, runs compute with
 * a catalog name and reads the Result: an outcome and a figures record. The figures hold totals
 * and averages in cents, counts of valued, empty and unreadable values, for-sale sums,
 * per-grouping lists and a most-valuable list. Other cases check that a missing file is reported
 * and nothing is created, that a progress callback or cancel flag ends the reading as Cancelled,
 * and that reading in any number of parts gives equal figures.
 */
#include "search/catalogstats.h"
#include "store/programfolder.h"
#include "support/foldersnapshot.h"
#include "support/samplefolder.h"

#include <QTemporaryDir>
#include <QTest>

using namespace SampleFolder;

// A catalog's figures: values read as the editor normalises them, never
// guessed; groups in the catalog list's order, blank last.
class TestCatalogStats final : public QObject
{
    Q_OBJECT

private:
    // The rarity follows forSale, "Rara" when for sale and "Comune" otherwise, so the rarity
    // grouping splits the cards exactly as the for-sale flag does; the year defaults to blank.
    static TScheda valued(const QString &set, const QString &value, bool forSale, const QString &year = {})
    {
        TScheda r = card({{TScheda::Titolo, QStringLiteral("x")},
                          {TScheda::Tipologia, set},
                          {TScheda::Anno, year},
                          {TScheda::Rarita, forSale ? QStringLiteral("Rara") : QStringLiteral("Comune")}});
        // The value is stored as typed, after card() has built the rest, so the tests see how
        // compute reads raw text such as "12.50" or ",5".
        r.setText(TScheda::Valore, value);
        r.setForSale(forSale);
        return r;
    }

private slots:
    // Five cards whose values cover a comma value, a one-cent value, a dot-decimal value the test
    // expects to be unreadable, a blank and a one-decimal value, spread over sets that differ only
    // in case and a blank set.
    void figures()
    {
        QTemporaryDir dir;
        const QString path = ProgramFolder(dir.path()).catalogPath(QStringLiteral("Base.pkm"));
        QVERIFY(writeCatalog(path,
                             {
                                 valued(QStringLiteral("Base"), QStringLiteral("10,00"), true, QStringLiteral("1999")),
                                 valued(QStringLiteral("Base"), QStringLiteral("0,01"), false, QStringLiteral("1999")),
                                 valued(QStringLiteral("Jungle"), QStringLiteral("12.50"), true),
                                 valued(QStringLiteral("jungle"), QString(), false),
                                 valued(QString(), QStringLiteral("5,5"), false, QStringLiteral("2000")),
                             }));
        // The name passed here is what figures.catalogName reports; it is not taken from the file.
        const auto result = CatalogStats::compute(path, QStringLiteral("Base"));
        QCOMPARE(result.outcome, CatalogStats::Result::Outcome::Computed);
        const auto &f = result.figures;
        QCOMPARE(f.catalogName, QStringLiteral("Base"));
        QCOMPARE(f.cards, 5);
        // 1000 + 1 + 550 = 1551: "10,00", "0,01" and "5,5" are read, while the blank and "12.50"
        // add nothing.
        QCOMPARE(f.totalCents, 1551);
        QCOMPARE(f.valuedCards, 3);
        // 15,51 / 3 = 5,17
        QCOMPARE(f.averageCents(), 517);
        // Only the fourth card, with no value at all, is empty; an unreadable value is counted
        // apart from empty ones.
        QCOMPARE(f.emptyValues, 1);
        // Positions count from 1: "12.50" is the third card written.
        QCOMPARE(f.unreadablePositions, QList<qint64>{3});
        // The unreadable value is for sale but adds nothing.
        QCOMPARE(f.forSaleCards, 2);
        // Cards 1 and 3 are for sale, but only card 1 adds its 1000 cents.
        QCOMPARE(f.forSaleCents, 1000);
        QVERIFY(!f.overflow);

        QCOMPARE(f.bySet.size(), 4);
        QCOMPARE(f.bySet.at(0).key, QStringLiteral("Base"));
        QCOMPARE(f.bySet.at(0).cards, 2);
        // Base holds cards 1 and 2: 1000 + 1 = 1001 cents.
        QCOMPARE(f.bySet.at(0).cents, 1001);
        // Sets differing only in case stay apart; blank comes last.
        QCOMPARE(f.bySet.at(1).key, QStringLiteral("Jungle"));
        QCOMPARE(f.bySet.at(2).key, QStringLiteral("jungle"));
        QCOMPARE(f.bySet.at(3).key, QString());
        // Years 1999 and 2000, plus one blank group shared by the two cards written without a
        // year.
        QCOMPARE(f.byYear.size(), 3);
        QCOMPARE(f.byRarity.at(0).key, QStringLiteral("Comune"));
        // The not-for-sale cards are the Comune ones: 1 + 0 + 550 = 551 cents.
        QCOMPARE(f.byRarity.at(0).cents, 551);
        // No card sets a language, so all five fall in one blank group.
        QCOMPARE(f.byLanguage.size(), 1);
    }

    // Twelve-digit values add up beyond 32 bits, exactly.
    void largeTotalsAreExact()
    {
        // Three cards of 999999999999 are 99999999999900 cents each; their sum, 299999999999700,
        // needs 64-bit totals.
        QTemporaryDir dir;
        const QString path = ProgramFolder(dir.path()).catalogPath(QStringLiteral("Grande.pkm"));
        QList<TScheda> cards;
        for (int i = 0; i < 3; ++i)
            cards.append(valued(QStringLiteral("Base"), QStringLiteral("999999999999"), i == 0));
        QVERIFY(writeCatalog(path, cards));
        const auto result = CatalogStats::compute(path, QStringLiteral("Grande"));
        // Only the first card (i == 0) is for sale, so forSaleCents holds a single value.
        QCOMPARE(result.figures.totalCents, 3 * 99999999999900ll);
        QCOMPARE(result.figures.forSaleCents, 99999999999900ll);
    }

    // A missing catalog is said, not created.
    void missingCatalog()
    {
        // A snapshot of the folder before and after proves compute neither creates the catalog nor
        // leaves any other file behind.
        QTemporaryDir dir;
        const FolderSnapshot before = FolderSnapshot::take(dir.path());
        const auto result = CatalogStats::compute(dir.filePath(QStringLiteral("Sparito.pkm")), QStringLiteral("Sparito"));
        QCOMPARE(result.outcome, CatalogStats::Result::Outcome::Unreadable);
        QCOMPARE(result.failure, CatalogFile::Failure::NotFound);
        // No card was reached, so the failed position is 0.
        QCOMPARE(result.failedPosition, 0);
        QCOMPARE(FolderSnapshot::take(dir.path()), before);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Sparito.pkm"))));
    }

    // Small catalogs of market values as collectors type them: each value
    // is read as the editor normalises it, or left out and counted.
    void valuesOfSmallCatalogs_data()
    {
        // Each row writes one card per value, all in set Base, and lists the figures compute must
        // report.
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("forSale"); // one letter a card: s or n
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("withValue");
        QTest::addColumn<qint64>("empty");
        QTest::addColumn<QList<qint64>>("unreadable");
        QTest::addColumn<qint64>("forSaleCents");
        QTest::addColumn<qint64>("average");
        // "12,5" is read with one decimal as 1250 cents; with one valued card the average equals
        // the total.
        QTest::newRow("12,5") << QStringList{QStringLiteral("12,5")} << QStringLiteral("s") << 1250ll << 1ll << 0ll
                              << QList<qint64>{} << 1250ll << 1250ll;
        // "abc" is the first card and for sale, yet it adds no cents and is listed as unreadable
        // at position 1; only "3" counts, as 300.
        QTest::newRow("abc") << QStringList{QStringLiteral("abc"), QStringLiteral("3")} << QStringLiteral("sn")
                             << 300ll << 1ll << 0ll << QList<qint64>{1} << 0ll << 300ll;
        // A blank value counts as empty, not unreadable, and ",5" with no whole part is read as 50
        // cents.
        QTest::newRow("empty") << QStringList{QString(), QStringLiteral(",5")} << QStringLiteral("ss") << 50ll << 1ll
                               << 1ll << QList<qint64>{} << 50ll << 50ll;
        // Neither dot-decimal nor text with words is read; with no valued card the average is
        // expected to be 0.
        QTest::newRow("nothing readable")
            << QStringList{QStringLiteral("12.50"), QStringLiteral("circa 10"), QString()} << QStringLiteral("nnn")
            << 0ll << 0ll << 1ll << QList<qint64>{1, 2} << 0ll << 0ll;
        // Values round half up to whole cents: 0,005 gives 1 and 0,004 gives 0, yet both count as
        // valued; the average, half a cent, is expected as 1.
        QTest::newRow("rounded half up") << QStringList{QStringLiteral("0,005"), QStringLiteral("0,004")}
                                         << QStringLiteral("nn") << 1ll << 2ll << 0ll << QList<qint64>{} << 0ll << 1ll;
        // Two cards of 99999999999900 cents add to 199999999999800; only the first is for sale.
        QTest::newRow("largest stored value")
            << QStringList{QStringLiteral("999999999999"), QStringLiteral("999999999999")} << QStringLiteral("sn")
            << 199999999999800ll << 2ll << 0ll << QList<qint64>{} << 99999999999900ll << 99999999999900ll;
        // With no cards, compute still reports Computed with every figure zero.
        QTest::newRow("empty catalog") << QStringList{} << QString() << 0ll << 0ll << 0ll << QList<qint64>{} << 0ll
                                       << 0ll;
    }

    void valuesOfSmallCatalogs()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, forSale);
        QFETCH(qint64, total);
        QFETCH(qint64, withValue);
        QFETCH(qint64, empty);
        QFETCH(QList<qint64>, unreadable);
        QFETCH(qint64, forSaleCents);
        QFETCH(qint64, average);
        QTemporaryDir dir;
        const QString path = ProgramFolder(dir.path()).catalogPath(QStringLiteral("Piccolo.pkm"));
        QList<TScheda> cards;
        // forSale must hold one letter per value; a card is for sale only where its letter is 's'.
        for (qsizetype i = 0; i < values.size(); ++i)
            cards.append(valued(QStringLiteral("Base"), values.at(i), forSale.at(i) == u's'));
        QVERIFY(writeCatalog(path, cards));
        const auto result = CatalogStats::compute(path, QStringLiteral("Piccolo"));
        QCOMPARE(result.outcome, CatalogStats::Result::Outcome::Computed);
        const auto &f = result.figures;
        QCOMPARE(f.cards, values.size());
        QCOMPARE(f.totalCents, total);
        QCOMPARE(f.valuedCards, withValue);
        QCOMPARE(f.emptyValues, empty);
        QCOMPARE(f.unreadablePositions, unreadable);
        QCOMPARE(f.forSaleCards, qint64(forSale.count(u's')));
        QCOMPARE(f.forSaleCents, forSaleCents);
        QCOMPARE(f.averageCents(), average);
        QVERIFY(!f.overflow);
        // Every card is in exactly one group of every grouping.
        for (int g = 0; g < CatalogStats::GroupingCount; ++g) {
            qint64 cards = 0;
            for (const auto &group : f.groups(CatalogStats::Grouping(g)))
                cards += group.cards;
            QCOMPARE(cards, f.cards);
        }
    }

    // Storage place and condition are grouped like the rest; cards that
    // leave a field blank make one group, at the end.
    void placeAndConditionWithBlankKeys()
    {
        QTemporaryDir dir;
        const QString path = ProgramFolder(dir.path()).catalogPath(QStringLiteral("Base.pkm"));
        // Cards here set only title, place, condition and value: no set, year or for-sale flag.
        const auto placed = [](const QString &place, const QString &condition, const QString &value) {
            return card({{TScheda::Titolo, QStringLiteral("x")},
                         {TScheda::Luogo, place},
                         {TScheda::Stato, condition},
                         {TScheda::Valore, value}});
        };
        // Values read as 500, 100, unreadable and 250 cents in file order.
        QVERIFY(writeCatalog(path, {
                                       placed(QStringLiteral("Raccoglitore 2"), QStringLiteral("Ottimo"), QStringLiteral("5,00")),
                                       placed(QString(), QStringLiteral("Buono"), QStringLiteral("1,00")),
                                       placed(QStringLiteral("  raccoglitore 1 "), QString(), QStringLiteral("abc")),
                                       placed(QStringLiteral("Raccoglitore 2"), QString(), QStringLiteral("2,50")),
                                   }));
        const auto f = CatalogStats::compute(path, QStringLiteral("Base")).figures;
        const QList<CatalogStats::Group> places = f.groups(CatalogStats::Grouping::Place);
        QCOMPARE(places.size(), 3);
        // The key is the third card's place with the blanks around it trimmed; it adds 0 cents
        // because its value "abc" is unreadable.
        QCOMPARE(places.at(0).key, QStringLiteral("raccoglitore 1"));
        QCOMPARE(places.at(0).cents, 0);
        // The order expected here, with "raccoglitore 1" ahead of "Raccoglitore 2" and "Buono"
        // ahead of "Ottimo", is not file order.
        QCOMPARE(places.at(1).key, QStringLiteral("Raccoglitore 2"));
        QCOMPARE(places.at(1).cards, 2);
        // Cards 1 and 4 share this place: 500 + 250 = 750 cents.
        QCOMPARE(places.at(1).cents, 750);
        QCOMPARE(places.at(2).key, QString());
        // The blank place holds only card 2, with 100 cents.
        QCOMPARE(places.at(2).cents, 100);
        const QList<CatalogStats::Group> conditions = f.groups(CatalogStats::Grouping::Condition);
        QCOMPARE(conditions.size(), 3);
        QCOMPARE(conditions.at(0).key, QStringLiteral("Buono"));
        QCOMPARE(conditions.at(2).key, QString());
        // Cards 3 and 4 leave the condition blank: 0 + 250 = 250 cents.
        QCOMPARE(conditions.at(2).cards, 2);
        QCOMPARE(conditions.at(2).cents, 250);
    }

    // The most valuable cards: the highest first, equal values in file
    // order, ten at most; cards without a value, or worth nothing, are not
    // among them.
    void mostValuableCards()
    {
        QTemporaryDir dir;
        const QString path = ProgramFolder(dir.path()).catalogPath(QStringLiteral("Base.pkm"));
        // Fourteen cards with one unreadable value, one zero value and one blank value, plus two
        // pairs of equal values, so ties, exclusions and the cut at ten are all exercised.
        const QStringList values = {QStringLiteral("3"),    QStringLiteral("abc"), QStringLiteral("7"),
                                    QStringLiteral("0,00"), QStringLiteral("7"),   QStringLiteral("1"),
                                    QStringLiteral("2"),    QStringLiteral("9"),   QString(),
                                    QStringLiteral("4"),    QStringLiteral("5"),   QStringLiteral("6"),
                                    QStringLiteral("8"),    QStringLiteral("1")};
        QList<TScheda> cards;
        for (qsizetype i = 0; i < values.size(); ++i)
            cards.append(card({{TScheda::Titolo, QStringLiteral("Carta %1").arg(i + 1)},
                               {TScheda::Tipologia, QStringLiteral("Base")},
                               {TScheda::Serie, QStringLiteral("%1/102").arg(i + 1)},
                               {TScheda::Valore, values.at(i)}}));
        QVERIFY(writeCatalog(path, cards));
        const auto top = CatalogStats::compute(path, QStringLiteral("Base")).figures.mostValuable;
        QList<qint64> positions;
        for (const auto &c : top)
            positions.append(c.position);
        // By 1-based position the values run 9 (8), 8 (13), 7 (3 and 5, file order), 6 (12), 5
        // (11), 4 (10), 3 (1), 2 (7), 1 (6); position 14, also 1, falls past the tenth, and
        // positions 2, 4 and 9 are never candidates.
        QCOMPARE(positions, (QList<qint64>{8, 13, 3, 5, 12, 11, 10, 1, 7, 6}));
        // A TopCard compares position, cents, title, set and Serie.
        QCOMPARE(top.at(0), (CatalogStats::TopCard{8, 900, QStringLiteral("Carta 8"), QStringLiteral("Base"),
                                                   QStringLiteral("8/102")}));
        QCOMPARE(top.at(2).cents, 700);
        QCOMPARE(top.at(9).cents, 100);
    }

    // The cancel flag is heeded from another thread's point of view: set,
    // the reading stops at the next card.
    void cancelFlagStopsTheReading()
    {
        QTemporaryDir dir;
        const QString path = ProgramFolder(dir.path()).catalogPath(QStringLiteral("Base.pkm"));
        QVERIFY(writeCatalog(path, QList<TScheda>(50, valued(QStringLiteral("Base"), QStringLiteral("1,00"), false))));
        // The callback keeps returning true and only raises the flag at 10; the last progress seen
        // being 10 shows the stop came from the flag.
        std::atomic<bool> cancel = false;
        qint64 seen = 0;
        const auto result = CatalogStats::compute(path, QStringLiteral("Base"),
                                                  [&](qint64 done, qint64) {
                                                      seen = done;
                                                      if (done == 10)
                                                          cancel = true;
                                                      return true;
                                                  },
                                                  &cancel);
        QCOMPARE(result.outcome, CatalogStats::Result::Outcome::Cancelled);
        QCOMPARE(seen, 10);
    }

    // A large catalog is read in parts side by side: the figures are the
    // same to the last position and cent however many parts there are.
    void samePartsOrNot_data()
    {
        // 1000 parts is more than the 301 cards written, so some parts are left with no cards.
        QTest::addColumn<int>("parts");
        for (const int parts : {2, 3, 7, 1000})
            QTest::addRow("%d parts", parts) << parts;
    }

    void samePartsOrNot()
    {
        QFETCH(int, parts);
        QTemporaryDir dir;
        const QString path = ProgramFolder(dir.path()).catalogPath(QStringLiteral("Misto.pkm"));
        const QStringList values = {QStringLiteral("12,5"), QStringLiteral("abc"), QString(), QStringLiteral("7"),
                                    QStringLiteral("999999999999"), QStringLiteral("0,005"), QStringLiteral("3,33")};
        QList<TScheda> cards;
        // 301 cards spread over 13 sets, five years, a blank rarity on every fourth card and three
        // places; since 5 and 7 share no factor, i * 5 % 7 cycles through all seven values, and
        // every third card is for sale.
        for (int i = 0; i < 301; ++i) {
            TScheda r = card({{TScheda::Titolo, QStringLiteral("Carta %1").arg(i)},
                              {TScheda::Tipologia, QStringLiteral("Set %1").arg(i * 7 % 13)},
                              {TScheda::Anno, QString::number(1996 + i % 5)},
                              {TScheda::Rarita, i % 4 == 0 ? QString() : QStringLiteral("Rara")},
                              {TScheda::Luogo, QStringLiteral("Scatola %1").arg(i % 3)},
                              {TScheda::Valore, values.at(i * 5 % values.size())}});
            r.setForSale(i % 3 == 0);
            cards.append(r);
        }
        QVERIFY(writeCatalog(path, cards));
        // One part gives the reference figures; the empty callback and null cancel flag mean
        // nothing can stop the reading.
        const auto whole = CatalogStats::compute(path, QStringLiteral("Misto"), {}, nullptr, 1);
        QCOMPARE(whole.outcome, CatalogStats::Result::Outcome::Computed);
        QCOMPARE(whole.figures.mostValuable.size(), CatalogStats::TopCount);
        qint64 last = 0;
        bool forward = true;
        const auto inParts = CatalogStats::compute(
            path, QStringLiteral("Misto"),
            [&](qint64 done, qint64 total) {
                // Even with parts read side by side, progress must never go backwards or pass the
                // total.
                forward = forward && done >= last && done <= total;
                last = done;
                return true;
            },
            nullptr, parts);
        QCOMPARE(inParts.outcome, CatalogStats::Result::Outcome::Computed);
        // The figures' equality covers every count, cent, position and group, not only the totals.
        QVERIFY(inParts.figures == whole.figures);
        QVERIFY(forward);
    }

    // With 600 cards the callback returns false once done reaches 200; the last progress seen
    // being 200 shows compute makes no further call after a false.
    void cancelStopsTheReading()
    {
        QTemporaryDir dir;
        const QString path = ProgramFolder(dir.path()).catalogPath(QStringLiteral("Base.pkm"));
        QList<TScheda> cards(600, valued(QStringLiteral("Base"), QStringLiteral("1,00"), false));
        QVERIFY(writeCatalog(path, cards));
        qint64 seen = 0;
        const auto result = CatalogStats::compute(path, QStringLiteral("Base"), [&seen](qint64 done, qint64 total) {
            seen = done;
            return done < total / 3;
        });
        QCOMPARE(result.outcome, CatalogStats::Result::Outcome::Cancelled);
        QCOMPARE(seen, 200);
    }
};

QTEST_GUILESS_MAIN(TestCatalogStats)
#include "tst_catalogstats.moc"
