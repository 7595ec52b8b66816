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
    static TScheda valued(const QString &set, const QString &value, bool forSale, const QString &year = {})
    {
        TScheda r = card({{TScheda::Titolo, QStringLiteral("x")},
                          {TScheda::Tipologia, set},
                          {TScheda::Anno, year},
                          {TScheda::Rarita, forSale ? QStringLiteral("Rara") : QStringLiteral("Comune")}});
        r.setText(TScheda::Valore, value);
        r.setForSale(forSale);
        return r;
    }

private slots:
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
        const auto result = CatalogStats::compute(path, QStringLiteral("Base"));
        QCOMPARE(result.outcome, CatalogStats::Result::Outcome::Computed);
        const auto &f = result.figures;
        QCOMPARE(f.catalogName, QStringLiteral("Base"));
        QCOMPARE(f.cards, 5);
        QCOMPARE(f.totalCents, 1551);
        QCOMPARE(f.valuedCards, 3);
        // 15,51 / 3 = 5,17
        QCOMPARE(f.averageCents(), 517);
        QCOMPARE(f.emptyValues, 1);
        QCOMPARE(f.unreadablePositions, QList<qint64>{3});
        // The unreadable value is for sale but adds nothing.
        QCOMPARE(f.forSaleCards, 2);
        QCOMPARE(f.forSaleCents, 1000);
        QVERIFY(!f.overflow);

        QCOMPARE(f.bySet.size(), 4);
        QCOMPARE(f.bySet.at(0).key, QStringLiteral("Base"));
        QCOMPARE(f.bySet.at(0).cards, 2);
        QCOMPARE(f.bySet.at(0).cents, 1001);
        // Sets differing only in case stay apart; blank comes last.
        QCOMPARE(f.bySet.at(1).key, QStringLiteral("Jungle"));
        QCOMPARE(f.bySet.at(2).key, QStringLiteral("jungle"));
        QCOMPARE(f.bySet.at(3).key, QString());
        QCOMPARE(f.byYear.size(), 3);
        QCOMPARE(f.byRarity.at(0).key, QStringLiteral("Comune"));
        QCOMPARE(f.byRarity.at(0).cents, 551);
        QCOMPARE(f.byLanguage.size(), 1);
    }

    // Twelve-digit values add up beyond 32 bits, exactly.
    void largeTotalsAreExact()
    {
        QTemporaryDir dir;
        const QString path = ProgramFolder(dir.path()).catalogPath(QStringLiteral("Grande.pkm"));
        QList<TScheda> cards;
        for (int i = 0; i < 3; ++i)
            cards.append(valued(QStringLiteral("Base"), QStringLiteral("999999999999"), i == 0));
        QVERIFY(writeCatalog(path, cards));
        const auto result = CatalogStats::compute(path, QStringLiteral("Grande"));
        QCOMPARE(result.figures.totalCents, 3 * 99999999999900ll);
        QCOMPARE(result.figures.forSaleCents, 99999999999900ll);
    }

    // A missing catalog is said, not created.
    void missingCatalog()
    {
        QTemporaryDir dir;
        const FolderSnapshot before = FolderSnapshot::take(dir.path());
        const auto result = CatalogStats::compute(dir.filePath(QStringLiteral("Sparito.pkm")), QStringLiteral("Sparito"));
        QCOMPARE(result.outcome, CatalogStats::Result::Outcome::Unreadable);
        QCOMPARE(result.failure, CatalogFile::Failure::NotFound);
        QCOMPARE(result.failedPosition, 0);
        QCOMPARE(FolderSnapshot::take(dir.path()), before);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Sparito.pkm"))));
    }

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
