#include "clifixture.h"
#include "support/scratchmount.h"

#include "cli/csvimport.h"
#include "cli/csvreader.h"

#include <QTest>

using namespace CliFixture;

class TestCliImport final : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_folder;
    int m_n = 0;

    QString csvFile(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("in%1.csv").arg(++m_n));
        writeFile(path, bytes);
        return path;
    }

    QString catalogPath(const QString &name) const
    {
        return ProgramFolder(m_folder).catalogPath(name + QStringLiteral(".pkm"));
    }

    CsvImport::Result import(const QByteArray &csv, const QString &catalog, bool cut = false, bool dryRun = false)
    {
        CsvImport::Options options;
        options.cut = cut;
        options.dryRun = dryRun;
        return CsvImport::run(m_folder, csvFile(csv), catalog, options);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_folder = m_dir.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(m_folder));
        QVERIFY(writeStore(m_folder));
    }

    // Headers by label, caption or field name, any case, accents or not.
    void columnsMatchLabelsAndNames_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("field");
        QTest::newRow("label") << QStringLiteral("Nome carta") << int(TScheda::Titolo);
        QTest::newRow("field name") << QStringLiteral("titolo") << int(TScheda::Titolo);
        QTest::newRow("caption with colon") << QStringLiteral("Rarità:") << int(TScheda::Rarita);
        QTest::newRow("no accent, upper") << QStringLiteral("RARITA") << int(TScheda::Rarita);
        QTest::newRow("euro caption") << QStringLiteral("Valore di mercato: €") << int(TScheda::Valore);
        QTest::newRow("pokedex folded") << QStringLiteral("numero pokedex") << int(TScheda::Carta);
        QTest::newRow("blanks") << QStringLiteral("  Evolve   da ") << int(TScheda::Mittente);
        QTest::newRow("attachment") << QStringLiteral("nome 1° FILE allegato") << int(TScheda::File01);
    }

    void columnsMatchLabelsAndNames()
    {
        QFETCH(QString, header);
        QFETCH(int, field);
        const QString name = QStringLiteral("Colonne%1").arg(m_n);
        const QString cell = field == TScheda::Valore ? QStringLiteral("3") : QStringLiteral("testo");
        const auto result =
            import((header + QStringLiteral(";Altro\r\n") + cell + QStringLiteral(";x\r\n")).toUtf8(), name);
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::Imported));
        QCOMPARE(result.ignoredColumns, QStringList{QStringLiteral("Altro")});
        TScheda read;
        QVERIFY(Catalog::readAt(catalogPath(name), 1, &read));
        QCOMPARE(read.text(TScheda::Field(field)), field == TScheda::Valore ? QStringLiteral("3,00") : cell);
    }

    void valuesAndFlagsAsTheEditorStoresThem()
    {
        const auto result =
            import("\xEF\xBB\xBFNome carta;Valore;In vendita\r\nA;12,5;sì\r\nB;;NO\r\nC;,5;x\r\nD; 7 ;\r\n",
                   QStringLiteral("Valori"));
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::Imported));
        QCOMPARE(result.firstPosition, 1);
        const QStringList values = {QStringLiteral("12,50"), QStringLiteral("0,00"), QStringLiteral("0,50"),
                                    QStringLiteral("7,00")};
        const QStringList flags = {QStringLiteral("Sì"), QStringLiteral("No"), QStringLiteral("Sì"),
                                   QStringLiteral("No")};
        for (int p = 1; p <= 4; ++p) {
            TScheda read;
            QVERIFY(Catalog::readAt(catalogPath(QStringLiteral("Valori")), p, &read));
            QCOMPARE(read.text(TScheda::Valore), values.at(p - 1));
            QCOMPARE(read.text(TScheda::InVendita), flags.at(p - 1));
        }
    }

    // Problems are reported per row and cell, and nothing is written.
    void problemsRefuseTheWholeFile_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("line");
        QTest::addColumn<bool>("cuttable");
        QTest::newRow("too long") << QByteArray("Anno;Nome carta\nX;ok\n19999;lungo\n")
                                  << int(CsvImport::Problem::Kind::TooLong) << 3ll << true;
        QTest::newRow("not Windows-1252") << QByteArray("Nome carta\nok\n\"riga\ndue\"\nPikachu \xE2\x9A\xA1\n")
                                          << int(CsvImport::Problem::Kind::NotEncodable) << 5ll << true;
        QTest::newRow("value with a dot")
            << QByteArray("Nome carta;Valore\nA;12.50\n") << int(CsvImport::Problem::Kind::BadValue) << 2ll << false;
        QTest::newRow("for sale unknown") << QByteArray("Nome carta;In vendita\nA;forse\n")
                                          << int(CsvImport::Problem::Kind::BadForSale) << 2ll << false;
        QTest::newRow("extra cell") << QByteArray("Nome carta\nA;B\n") << int(CsvImport::Problem::Kind::ExtraCells)
                                    << 2ll << false;
    }

    void problemsRefuseTheWholeFile()
    {
        QFETCH(QByteArray, csv);
        QFETCH(int, kind);
        QFETCH(qint64, line);
        QFETCH(bool, cuttable);
        const QList<TScheda> before = {card({{TScheda::Titolo, QStringLiteral("Esistente")}})};
        QVERIFY(writeCatalog(catalogPath(QStringLiteral("Rifiuto")), before));
        const QByteArray old = readAll(catalogPath(QStringLiteral("Rifiuto")));

        auto result = import(csv, QStringLiteral("Rifiuto"));
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::Refused));
        QCOMPARE(result.problems.size(), 1);
        QCOMPARE(int(result.problems.first().kind), kind);
        QCOMPARE(result.problems.first().line, line);
        QVERIFY(!CsvImport::describe(result.problems.first()).isEmpty());
        QCOMPARE(readAll(catalogPath(QStringLiteral("Rifiuto"))), old);

        // --cut stores what can be cut, and still refuses the rest.
        result = import(csv, QStringLiteral("Rifiuto"), true);
        QCOMPARE(int(result.outcome),
                 int(cuttable ? CsvImport::Result::Outcome::Imported : CsvImport::Result::Outcome::Refused));
        if (!cuttable) {
            QCOMPARE(readAll(catalogPath(QStringLiteral("Rifiuto"))), old);
            return;
        }
        QCOMPARE(result.firstPosition, 2);
        TScheda last;
        QVERIFY(Catalog::readAt(catalogPath(QStringLiteral("Rifiuto")), 1 + result.cards, &last));
        if (kind == int(CsvImport::Problem::Kind::TooLong))
            QCOMPARE(last.text(TScheda::Anno), QStringLiteral("1999"));
        else
            QCOMPARE(last.text(TScheda::Titolo), QStringLiteral("Pikachu ?"));
    }

    void dryRunWritesNothing()
    {
        const auto before = snapshot(m_folder);
        CsvImport::Options options;
        options.dryRun = true;
        QList<QPair<qint64, TScheda>> seen;
        const auto result = CsvImport::run(m_folder, csvFile("Nome carta;Set\n\nMew;Promo\n"), QStringLiteral("Prova"),
                                           options, {}, [&seen](qint64 line, const TScheda &card) {
                                               seen.append({line, card});
                                           });
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::DryRun));
        QCOMPARE(result.cards, 1);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.first().first, 3);
        QCOMPARE(seen.first().second.text(TScheda::Tipologia), QStringLiteral("Promo"));
        QCOMPARE(snapshot(m_folder), before);

        QString out;
        QCOMPARE(runCli(m_folder,
                        {QStringLiteral("import"), csvFile("Nome carta\nMew\n"), QStringLiteral("Prova"),
                         QStringLiteral("--dry-run")},
                        &out),
                 int(CliApp::Success));
        QVERIFY(out.contains(QStringLiteral("Nome carta: Mew")));
        QCOMPARE(snapshot(m_folder), before);
    }

    void malformedCsv_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<qint64>("line");
        QTest::newRow("unclosed quote") << QByteArray("Nome carta\nA\n\"B\nC\n") << 3ll;
        QTest::newRow("text after quote") << QByteArray("Nome carta;Set\n\"A\"x;B\n") << 2ll;
    }

    void malformedCsv()
    {
        QFETCH(QByteArray, csv);
        QFETCH(qint64, line);
        const auto before = snapshot(m_folder);
        const auto result = import(csv, QStringLiteral("Rotto"));
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::BadCsv));
        QCOMPARE(result.errorLine, line);
        QCOMPARE(snapshot(m_folder), before);
    }

    void headerWithoutFields()
    {
        // Read with the wrong separator, the header is one unknown column.
        const auto result = import("Nome carta,Set\nA,B\n", QStringLiteral("Niente"));
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::NoFieldColumns));
        QVERIFY(!QFile::exists(catalogPath(QStringLiteral("Niente"))));
        const auto twice = import("Nome carta;Titolo\nA;B\n", QStringLiteral("Niente"));
        QCOMPARE(int(twice.outcome), int(CsvImport::Result::Outcome::DuplicateColumn));
    }

    void windows1252File()
    {
        const auto result = import("Nome carta;Rarit\xE0\r\nPok\xE9mon;Rara \x80\r\n", QStringLiteral("Ansi"));
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::Imported));
        QVERIFY(result.windows1252);
        TScheda read;
        QVERIFY(Catalog::readAt(catalogPath(QStringLiteral("Ansi")), 1, &read));
        QCOMPARE(read.text(TScheda::Titolo), QStringLiteral("Pokémon"));
        QCOMPARE(read.text(TScheda::Rarita), QStringLiteral("Rara €"));
    }

    // Appended after the last whole record, over a trailing fragment, as
    // the application's own append does.
    void appendsOverTrailingFragment()
    {
        const QString path = catalogPath(QStringLiteral("Frammento"));
        QVERIFY(writeCatalog(path, {card({{TScheda::Titolo, QStringLiteral("Uno")}})}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        f.write(QByteArray(100, 'z'));
        f.close();
        const auto result = import("Nome carta\nDue\nTre\n", QStringLiteral("Frammento"));
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::Imported));
        QCOMPARE(result.firstPosition, 2);
        QCOMPARE(QFileInfo(path).size(), 3 * TScheda::RecordSize);
        TScheda read;
        QVERIFY(Catalog::readAt(path, 3, &read));
        QCOMPARE(read.text(TScheda::Titolo), QStringLiteral("Tre"));
    }

    // The disk fills up part-way: the catalog goes back to its exact bytes,
    // trailing fragment included; a catalog made for the import goes away.
    void failurePartWayRestoresTheCatalog()
    {
        const QString folder = m_dir.filePath(QStringLiteral("piccolo"));
        QVERIFY(QDir().mkpath(folder));
        QString why;
        const std::unique_ptr<ScratchMount> disk = ScratchMount::tmpfs(folder, 64 * 1024, &why);
        if (!disk)
            QSKIP(qPrintable(why));
        QVERIFY(writeStore(folder));
        const QString path = ProgramFolder(folder).catalogPath(QStringLiteral("Pieno.pkm"));
        QVERIFY(writeCatalog(
            path,
            {card({{TScheda::Titolo, QStringLiteral("Uno")}}), card({{TScheda::Titolo, QStringLiteral("Due")}})}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        f.write(QByteArray(77, 'q'));
        f.close();
        const QByteArray before = readAll(path);

        QByteArray csv = "Nome carta;Note\n";
        for (int i = 0; i < 40; ++i)
            csv += "Carta " + QByteArray::number(i) + ';' + QByteArray(200, 'n') + '\n';
        const QString csvPath = csvFile(csv);
        CsvImport::Result result = CsvImport::run(folder, csvPath, QStringLiteral("Pieno"), {});
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::WriteFailed));
        QCOMPARE(readAll(path), before);

        result = CsvImport::run(folder, csvPath, QStringLiteral("Nuovo"), {});
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::WriteFailed));
        QVERIFY(!QFile::exists(ProgramFolder(folder).catalogPath(QStringLiteral("Nuovo.pkm"))));

        QString out, err;
        QCOMPARE(runCli(folder, {QStringLiteral("import"), csvPath, QStringLiteral("Pieno")}, &out, &err),
                 int(CliApp::Failure));
        QVERIFY(err.contains(QStringLiteral("tornato com'era")));
        QCOMPARE(readAll(path), before);
    }

    void headerOnlyTouchesNothing()
    {
        const auto before = snapshot(m_folder);
        const auto result = import("Nome carta;Set\r\n;\r\n", QStringLiteral("Vuoto"));
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::Imported));
        QCOMPARE(result.cards, 0);
        QCOMPARE(snapshot(m_folder), before);
    }

    void badCatalogName()
    {
        const auto result = import("Nome carta\nA\n", QStringLiteral("../fuori"));
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::BadCatalogName));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("fuori.pkm"))));
    }

    void readerKeepsCellsExactly()
    {
        const auto table = CsvReader::parse("a;\"b;\"\"c\"\"\";\r\n\"x\r\ny\";;z\n", u';');
        QVERIFY(table.ok);
        QCOMPARE(table.rows.size(), 2);
        QCOMPARE(table.rows.at(0).cells, (QStringList{QStringLiteral("a"), QStringLiteral("b;\"c\""), QString()}));
        QCOMPARE(table.rows.at(1).cells, (QStringList{QStringLiteral("x\r\ny"), QString(), QStringLiteral("z")}));
        QCOMPARE(table.rows.at(1).line, 2);
    }
};

QTEST_GUILESS_MAIN(TestCliImport)
#include "tst_cliimport.moc"
