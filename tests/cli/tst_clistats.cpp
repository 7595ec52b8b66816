#include "clifixture.h"

#include "cli/catalogstats.h"
#include "cli/valuereading.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace CliFixture;

class TestCliStats final : public QObject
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
    // The editor's reading of a value, and what it refuses to guess.
    void valueReading_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("cents");
        const int ok = int(ValueReading::Status::Readable);
        const int bad = int(ValueReading::Status::Unreadable);
        QTest::newRow("12,50") << QStringLiteral("12,50") << ok << 1250ll;
        QTest::newRow("12,5") << QStringLiteral("12,5") << ok << 1250ll;
        QTest::newRow("12,345") << QStringLiteral("12,345") << ok << 1235ll;
        QTest::newRow("12,344") << QStringLiteral("12,344") << ok << 1234ll;
        QTest::newRow(",5") << QStringLiteral(",5") << ok << 50ll;
        QTest::newRow("12,") << QStringLiteral("12,") << ok << 1200ll;
        QTest::newRow("blanks") << QStringLiteral("  7 ") << ok << 700ll;
        QTest::newRow("12 digits") << QStringLiteral("999999999999") << ok << 99999999999900ll;
        QTest::newRow("empty") << QString() << int(ValueReading::Status::Empty) << 0ll;
        QTest::newRow("dot") << QStringLiteral("12.50") << bad << 0ll;
        QTest::newRow("two commas") << QStringLiteral("1,2,3") << bad << 0ll;
        QTest::newRow("words") << QStringLiteral("circa 10") << bad << 0ll;
        QTest::newRow("negative") << QStringLiteral("-5") << bad << 0ll;
        QTest::newRow("comma only") << QStringLiteral(",") << bad << 0ll;
        QTest::newRow("euro sign") << QStringLiteral("10 €") << bad << 0ll;
    }

    void valueReading()
    {
        QFETCH(QString, stored);
        QFETCH(int, status);
        QFETCH(qint64, cents);
        const auto read = ValueReading::read(stored);
        QCOMPARE(int(read.status), status);
        QCOMPARE(read.cents, cents);
    }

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
        QVERIFY(result.ok);
        const auto &f = result.figures;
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

        const QString text = CatalogStats::toText(f);
        QVERIFY(text.contains(QStringLiteral("Valore di mercato totale: 15,51 €")));
        QVERIFY(text.contains(QStringLiteral("Valori di mercato non leggibili, esclusi dai totali: 1 (posizioni 3)")));
        QVERIFY(text.contains(QStringLiteral("(non indicato)")));

        const QJsonObject json = CatalogStats::toJson(f);
        QCOMPARE(json.value(u"valore_totale").toDouble(), 15.51);
        QCOMPARE(json.value(u"valori_non_leggibili").toInt(), 1);
        QCOMPARE(json.value(u"in_vendita").toObject().value(u"carte").toInt(), 2);
        QCOMPARE(json.value(u"per_set").toArray().at(0).toObject().value(u"valore").toDouble(), 10.01);
    }

    void commandTextAndJson()
    {
        QTemporaryDir dir;
        QVERIFY(writeStore(dir.path()));
        QVERIFY(writeCatalog(ProgramFolder(dir.path()).catalogPath(QStringLiteral("Base.pkm")), awkwardCards()));
        QString out;
        QCOMPARE(runCli(dir.path(), {QStringLiteral("stats"), QStringLiteral("Base.pkm")}, &out), int(CliApp::Success));
        QVERIFY(out.contains(QStringLiteral("Carte: 4")));
        QVERIFY(out.contains(QStringLiteral("Valore di mercato totale: 362,50 €")));
        QCOMPARE(runCli(dir.path(), {QStringLiteral("stats"), QStringLiteral("Base"), QStringLiteral("--json")}, &out),
                 int(CliApp::Success));
        QJsonParseError error;
        const QJsonObject json = QJsonDocument::fromJson(out.toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(json.value(u"carte").toInt(), 4);
        QCOMPARE(json.value(u"in_vendita").toObject().value(u"valore").toDouble(), 12.5);

        QString err;
        QCOMPARE(runCli(dir.path(), {QStringLiteral("stats"), QStringLiteral("Altro")}, &out, &err),
                 int(CliApp::Failure));
        QVERIFY(!QFile::exists(ProgramFolder(dir.path()).catalogPath(QStringLiteral("Altro.pkm"))));
    }

    void listCommand()
    {
        QTemporaryDir dir;
        QVERIFY(writeStore(dir.path()));
        const ProgramFolder pf(dir.path());
        QVERIFY(writeCatalog(pf.catalogPath(QStringLiteral("Base.pkm")), awkwardCards()));
        QVERIFY(writeCatalog(pf.catalogPath(QStringLiteral("ALTRO.PKM")), {card({})}));
        QVERIFY(writeFile(pf.catalogPath(QStringLiteral("rotto.pkm")), QByteArray(TScheda::RecordSize + 9, 'r')));
        QString out;
        QCOMPARE(runCli(dir.path(), {QStringLiteral("list")}, &out), int(CliApp::Success));
        const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines.at(0).startsWith(QStringLiteral("ALTRO.PKM"))
                && lines.at(0).endsWith(QStringLiteral(" 1 carta")));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("Base.pkm")) && lines.at(1).endsWith(QStringLiteral(" 4 carte")));
        QVERIFY(lines.at(2).contains(QStringLiteral("frammento di 9 byte")));
        QCOMPARE(lines.at(3), QStringLiteral("Sono stati creati 3 archivi di carte Pokémon."));
    }
};

QTEST_GUILESS_MAIN(TestCliStats)
#include "tst_clistats.moc"
