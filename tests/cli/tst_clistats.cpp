/*
 * Runs the stats and list commands in-process through runCli on catalogs built in a fresh
 * temporary folder, and compares the output exactly. Each test first writes a password store, then
 * one or more catalogs made with writeCatalog, and reads the text or JSON printed to the out
 * string. The text report uses Italian number formatting, with dot thousands separators and a
 * comma before the decimals, while the JSON report carries plain numbers. The history test also
 * writes a value-history file next to the catalog, and the list test mixes valid, upper-case and
 * broken catalogs.
 */
#include "clifixture.h"
#include "store/valuehistory.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace CliFixture;

class TestCliStats final : public QObject
{
    Q_OBJECT

private:
    // Builds a card titled "x" in the given set. Every other field stays empty, so those cards
    // fall under "(non indicato)" in the rarity, year, language, place and condition breakdowns.
    static TScheda valued(const QString &set, const QString &value, bool forSale)
    {
        TScheda r = card({{TScheda::Titolo, QStringLiteral("x")}, {TScheda::Tipologia, set}});
        r.setText(TScheda::Valore, value);
        r.setForSale(forSale);
        return r;
    }

private slots:
    // Amounts with thousands separators on the terminal, plain numbers in
    // JSON; unreadable values listed by position.
    void figuresInItalianNumbers()
    {
        QTemporaryDir dir;
        QVERIFY(writeStore(dir.path()));
        // The third value uses a dot as its decimal mark and so cannot be read; the fourth card
        // has no value at all. This covers both kinds of missing value.
        QVERIFY(writeCatalog(ProgramFolder(dir.path()).catalogPath(QStringLiteral("Valori.pkm")),
                             {
                                 valued(QStringLiteral("Base"), QStringLiteral("1000000,00"), true),
                                 valued(QStringLiteral("Base"), QStringLiteral("3118,84"), false),
                                 valued(QStringLiteral("Giungla"), QStringLiteral("12.50"), false),
                                 valued(QString(), QString(), false),
                             }));
        QString out;
        QCOMPARE(runCli(dir.path(), {QStringLiteral("stats"), QStringLiteral("Valori")}, &out), int(CliApp::Success));
        // Worked totals: 1000000,00 + 3118,84 = 1.003.118,84 €, averaged over the 2 readable
        // values to give 501.559,42 €. The Giungla card and the empty card add 0,00 €. Unreadable
        // positions count from 1, so the third card is "posizioni 3", and only cards with a
        // readable value appear in the top list.
        QCOMPARE(out, QStringLiteral("Archivio: Valori\n"
                                     "Carte: 4\n"
                                     "Valore di mercato totale: 1.003.118,84 €\n"
                                     "Valore medio: 501.559,42 € (su 2 carte con un valore)\n"
                                     "Carte in vendita: 1, per un valore di 1.000.000,00 €\n"
                                     "Carte senza valore di mercato: 1\n"
                                     "Valori di mercato non leggibili, esclusi dai totali: 1 (posizioni 3)\n"
                                     "\n"
                                     "Per set:\n"
                                     "  Base                   2 carte    1.003.118,84 €\n"
                                     "  Giungla                1 carta            0,00 €\n"
                                     "  (non indicato)         1 carta            0,00 €\n"
                                     "\n"
                                     "Per rarità:\n"
                                     "  (non indicato)         4 carte    1.003.118,84 €\n"
                                     "\n"
                                     "Per anno:\n"
                                     "  (non indicato)         4 carte    1.003.118,84 €\n"
                                     "\n"
                                     "Per lingua:\n"
                                     "  (non indicato)         4 carte    1.003.118,84 €\n"
                                     "\n"
                                     "Per luogo di conservazione:\n"
                                     "  (non indicato)         4 carte    1.003.118,84 €\n"
                                     "\n"
                                     "Per stato di conservazione:\n"
                                     "  (non indicato)         4 carte    1.003.118,84 €\n"
                                     "\n"
                                     "Le carte di maggior valore:\n"
                                     "    1.000.000,00 €  posizione 1         x\n"
                                     "        3.118,84 €  posizione 2         x\n"));

        QCOMPARE(runCli(dir.path(), {QStringLiteral("stats"), QStringLiteral("Valori"), QStringLiteral("--json")}, &out),
                 int(CliApp::Success));
        const QJsonObject json = QJsonDocument::fromJson(out.toUtf8()).object();
        // The same figures come out as plain numbers in JSON, so 1.003.118,84 € becomes
        // 1003118.84.
        QCOMPARE(json.value(u"valore_totale").toDouble(), 1003118.84);
        QCOMPARE(json.value(u"valore_medio").toDouble(), 501559.42);
        QCOMPARE(json.value(u"valori_non_leggibili").toInt(), 1);
        QCOMPARE(json.value(u"posizioni_valori_non_leggibili").toArray().at(0).toInt(), 3);
        QCOMPARE(json.value(u"per_set").toArray().at(0).toObject().value(u"valore").toDouble(), 1003118.84);
        // One group each for place and condition, because all four cards leave those fields empty.
        QCOMPARE(json.value(u"per_luogo").toArray().size(), 1);
        QCOMPARE(json.value(u"per_stato").toArray().size(), 1);
        const QJsonArray top = json.value(u"carte_di_maggior_valore").toArray();
        QCOMPARE(top.size(), 2);
        QCOMPARE(top.at(0).toObject().value(u"posizione").toInt(), 1);
        QCOMPARE(top.at(1).toObject().value(u"valore").toDouble(), 3118.84);
        // Proves that JSON never uses the terminal's thousands separator.
        QVERIFY(!out.contains(QStringLiteral("1.003")));
    }

    void commandTextAndJson()
    {
        QTemporaryDir dir;
        QVERIFY(writeStore(dir.path()));
        QVERIFY(writeCatalog(ProgramFolder(dir.path()).catalogPath(QStringLiteral("Base.pkm")), awkwardCards()));
        QString out;
        // The catalog can be named with its ".pkm" extension or without it, as in the JSON call
        // below.
        QCOMPARE(runCli(dir.path(), {QStringLiteral("stats"), QStringLiteral("Base.pkm")}, &out), int(CliApp::Success));
        QVERIFY(out.contains(QStringLiteral("Carte: 4")));
        QVERIFY(out.contains(QStringLiteral("Valore di mercato totale: 362,50 €")));
        QCOMPARE(runCli(dir.path(), {QStringLiteral("stats"), QStringLiteral("Base"), QStringLiteral("--json")}, &out),
                 int(CliApp::Success));
        QJsonParseError error;
        const QJsonObject json = QJsonDocument::fromJson(out.toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(json.value(u"carte").toInt(), 4);
        // The for-sale part of the JSON is an object that holds a value, here 12.5 for the awkward
        // cards.
        QCOMPARE(json.value(u"in_vendita").toObject().value(u"valore").toDouble(), 12.5);

        QString err;
        // Stats on a missing catalog fails, and the check below proves it does not create the
        // file.
        QCOMPARE(runCli(dir.path(), {QStringLiteral("stats"), QStringLiteral("Altro")}, &out, &err),
                 int(CliApp::Failure));
        QVERIFY(!QFile::exists(ProgramFolder(dir.path()).catalogPath(QStringLiteral("Altro.pkm"))));
    }

    // The value history as a table of days with Italian amounts, and as
    // JSON; lines that are not figures are left out and counted.
    void historyOfTheValue()
    {
        QTemporaryDir dir;
        QVERIFY(writeStore(dir.path()));
        const QString catalog = ProgramFolder(dir.path()).catalogPath(QStringLiteral("Valori.pkm"));
        QVERIFY(writeCatalog(catalog, {valued(QStringLiteral("Base"), QStringLiteral("1,00"), false)}));
        QString out;
        QCOMPARE(runCli(dir.path(), {QStringLiteral("stats"), QStringLiteral("Valori"), QStringLiteral("--history")}, &out),
                 int(CliApp::Success));
        // A catalog without a history file is not an error: a message and exit code Success.
        QCOMPARE(out, QStringLiteral("Nessuno storico del valore per l'archivio Valori.pkm.\n"));

        // Semicolon-separated lines with CR LF ends. The header row is not counted as a bad line,
        // while the hand-written line is, which gives the "1 righe" note below.
        QVERIFY(writeFile(ValueHistory::pathFor(catalog), "Data;Carte;Valore totale;Valore in vendita\r\n"
                                                          "01/02/2025;1200;1003118,84;250,00\r\n"
                                                          "scritta a mano\r\n"
                                                          "03/02/2025;1201;1003120,00;0,00\r\n"));
        QCOMPARE(runCli(dir.path(), {QStringLiteral("stats"), QStringLiteral("Valori"), QStringLiteral("--history")}, &out),
                 int(CliApp::Success));
        // Card counts get a thousands separator too, so 1200 is printed as 1.200.
        QCOMPARE(out, QStringLiteral("Storico del valore dell'archivio Valori.pkm:\n"
                                     "  Data             Carte           Valore totale       Valore in vendita\n"
                                     "  01/02/2025       1.200          1.003.118,84 €                250,00 €\n"
                                     "  03/02/2025       1.201          1.003.120,00 €                  0,00 €\n"
                                     "Nota: 1 righe del file non sono dati dello storico e sono state ignorate.\n"));

        QCOMPARE(runCli(dir.path(),
                        {QStringLiteral("stats"), QStringLiteral("Valori"), QStringLiteral("--history"),
                         QStringLiteral("--json")},
                        &out),
                 int(CliApp::Success));
        const QJsonArray days = QJsonDocument::fromJson(out.toUtf8()).object().value(u"storico").toArray();
        QCOMPARE(days.size(), 2);
        // In JSON the day-month-year date is rewritten as year-month-day, and rows that are not
        // figures do not appear.
        QCOMPARE(days.at(0).toObject().value(u"data").toString(), QStringLiteral("2025-02-01"));
        QCOMPARE(days.at(0).toObject().value(u"valore_totale").toDouble(), 1003118.84);
        QCOMPARE(days.at(1).toObject().value(u"carte").toInt(), 1201);
    }

    void listCommand()
    {
        QTemporaryDir dir;
        QVERIFY(writeStore(dir.path()));
        const ProgramFolder pf(dir.path());
        QVERIFY(writeCatalog(pf.catalogPath(QStringLiteral("Base.pkm")), awkwardCards()));
        // The upper-case extension is still listed as a catalog, and a single card is printed as
        // "1 carta".
        QVERIFY(writeCatalog(pf.catalogPath(QStringLiteral("ALTRO.PKM")), {card({})}));
        // One whole record plus 9 stray bytes, so the listing reports a 9-byte fragment yet still
        // exits with Success.
        QVERIFY(writeFile(pf.catalogPath(QStringLiteral("rotto.pkm")), QByteArray(TScheda::RecordSize + 9, 'r')));
        QString out;
        QCOMPARE(runCli(dir.path(), {QStringLiteral("list")}, &out), int(CliApp::Success));
        const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines.at(0).startsWith(QStringLiteral("ALTRO.PKM"))
                && lines.at(0).endsWith(QStringLiteral(" 1 carta")));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("Base.pkm")) && lines.at(1).endsWith(QStringLiteral(" 4 carte")));
        QVERIFY(lines.at(2).contains(QStringLiteral("frammento di 9 byte")));
        // The closing count includes the broken catalog: 3 files in total.
        QCOMPARE(lines.at(3), QStringLiteral("Sono stati creati 3 archivi di carte Pokémon."));
    }
};

QTEST_GUILESS_MAIN(TestCliStats)
#include "tst_clistats.moc"
