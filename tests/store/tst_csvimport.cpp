/*
 * Exercises CsvImport, which turns a CSV file into cards appended to a catalog in the program
 * folder, and CsvReader, which splits the text into rows and cells. Each test writes its input
 * under the temporary directory's root and its catalogs in the "prog" subfolder below it. That is
 * why folder snapshots of the program folder only change when a catalog is really written.
 * CsvImport::run either maps columns itself or uses guessMapping, checks every row, and then
 * writes all cards or none. Its result reports the outcome, the problems by line and kind, the
 * first position written and the card count.
 */
#include "store/cardcolumns.h"
#include "store/catalogfile.h"
#include "store/csvimport.h"
#include "store/csvreader.h"
#include "support/samplefolder.h"
#include "support/scratchmount.h"

#include <QTemporaryDir>
#include <QTest>

using namespace SampleFolder;

// Cards from a CSV file: columns matched by name, cells stored as the editor
// stores them, problems reported by row and cell, all or nothing.
class TestCsvImport final : public QObject
{
    Q_OBJECT

private:
    // Owns every file the tests make; it is removed when the test object goes away.
    QTemporaryDir m_dir;
    // Program folder shared by all tests, so catalogs pile up across tests and each test picks its
    // own catalog name.
    QString m_folder;
    // Counter for input file names; some tests also borrow it to make catalog names unique per
    // data row.
    int m_n = 0;

    // Pre-increment gives every call a new name (in1.csv, in2.csv, ...), so an earlier input is
    // never overwritten while a result may still refer to it.
    QString csvFile(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("in%1.csv").arg(++m_n));
        writeFile(path, bytes);
        return path;
    }

    // Resolves a catalog name to its ".pkm" file inside the shared program folder, the same place
    // the import writes to.
    QString catalogPath(const QString &name) const
    {
        return ProgramFolder(m_folder).catalogPath(name + QStringLiteral(".pkm"));
    }

    // Shortcut for runs with the default separator; only cut and dryRun can be changed here.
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
        // Created once; the input files stay outside it, in the temporary directory's root.
        m_folder = m_dir.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(m_folder));
    }

    // Headers by label, caption or field name, any case, accents or not.
    void columnsMatchLabelsAndNames_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("field");
        // Each row pairs a header spelling with the field it must reach: case, accents, a trailing
        // colon, a trailing currency sign and extra blanks are all ignored.
        QTest::newRow("label") << QStringLiteral("Nome carta") << int(TScheda::Titolo);
        QTest::newRow("field name") << QStringLiteral("titolo") << int(TScheda::Titolo);
        QTest::newRow("caption with colon") << QStringLiteral("Rarità:") << int(TScheda::Rarita);
        QTest::newRow("no accent, upper") << QStringLiteral("RARITA") << int(TScheda::Rarita);
        QTest::newRow("euro caption") << QStringLiteral("Valore di mercato: €") << int(TScheda::Valore);
        QTest::newRow("pokedex folded") << QStringLiteral("numero pokedex") << int(TScheda::Carta);
        QTest::newRow("blanks") << QStringLiteral("  Evolve   da ") << int(TScheda::Mittente);
        QTest::newRow("attachment") << QStringLiteral("nome 1° FILE allegato") << int(TScheda::File01);
    }

    // The mapping guessed from other tables' headers: our own export, our
    // labels written otherwise, other collection programs' names.
    void guessesColumnsFromOtherPrograms_data()
    {
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QList<int>>("mapping");
        const int I = CsvImport::Ignored;
        const int Q = CsvImport::Quantity;
        // The application's own export has one non-field column first, then every field in order,
        // then two more non-field columns, so labels() must yield FieldCount + 3 headers for this
        // row to pass.
        QList<int> ownExport{I};
        for (int f = 0; f < TScheda::FieldCount; ++f)
            ownExport.append(f);
        ownExport << I << I;
        QTest::newRow("our export") << CardColumns::labels() << ownExport;
        QTest::newRow("labels otherwise")
            << QStringList{QStringLiteral("NOME CARTA"), QStringLiteral("rarita"), QStringLiteral("Numero Pokédex:"),
                           QStringLiteral("valore di mercato"), QStringLiteral("IN VENDITA")}
            << QList<int>{TScheda::Titolo, TScheda::Rarita, TScheda::Carta, TScheda::Valore, TScheda::InVendita};
        QTest::newRow("english names")
            << QStringList{QStringLiteral("Card Name"), QStringLiteral("Set Name"), QStringLiteral("Card Number"),
                           QStringLiteral("Rarity"), QStringLiteral("Condition"), QStringLiteral("Language"),
                           QStringLiteral("Quantity"), QStringLiteral("Price"), QStringLiteral("Purchase Price"),
                           QStringLiteral("Notes")}
            << QList<int>{TScheda::Titolo, TScheda::Tipologia, TScheda::Serie, TScheda::Rarita, TScheda::Stato,
                          TScheda::Dimensioni, Q, TScheda::Valore, I, TScheda::Note};
        // Purchase Price maps to TScheda::Valore only when nothing better is there; in the English
        // row above, "Price" takes that field and Purchase Price is ignored.
        QTest::newRow("purchase price alone") << QStringList{QStringLiteral("Name"), QStringLiteral("Purchase Price")}
                                              << QList<int>{TScheda::Titolo, TScheda::Valore};
        // When two foreign names claim one field, the first column keeps it and the later one is
        // ignored.
        QTest::newRow("two names for one field")
            << QStringList{QStringLiteral("Name"), QStringLiteral("Card Name")} << QList<int>{TScheda::Titolo, I};
        // Our own label wins over a foreign name even when it comes later: "Name" comes first but
        // is dropped.
        QTest::newRow("ours before theirs")
            << QStringList{QStringLiteral("Name"), QStringLiteral("Nome carta")} << QList<int>{I, TScheda::Titolo};
        QTest::newRow("other spellings")
            << QStringList{QStringLiteral("Product Name"), QStringLiteral("Expansion"), QStringLiteral("Qty"),
                           QStringLiteral("TCG Market Price"), QStringLiteral("Comments"), QStringLiteral("Colore")}
            << QList<int>{TScheda::Titolo, TScheda::Tipologia, Q, TScheda::Valore, TScheda::Note, I};
        QTest::newRow("italian programs")
            << QStringList{QStringLiteral("Nome"), QStringLiteral("Espansione"), QStringLiteral("Numero"),
                           QStringLiteral("Condizione"), QStringLiteral("Quantità"), QStringLiteral("Prezzo")}
            << QList<int>{TScheda::Titolo, TScheda::Tipologia, TScheda::Serie, TScheda::Stato, Q, TScheda::Valore};
    }

    void guessesColumnsFromOtherPrograms()
    {
        QFETCH(QStringList, header);
        QFETCH(QList<int>, mapping);
        QCOMPARE(CsvImport::guessMapping(header), mapping);
    }

    // A quantity column makes copies only when asked; a bad quantity stops
    // the import like any problem that cutting cannot mend.
    void quantityMakesCopies()
    {
        // Comma separator is set explicitly because the default does not split on commas;
        // headerWithoutFields relies on that.
        CsvImport::Options options;
        options.separator = u',';
        options.useQuantity = true;
        // Mew with 3 gives three cards and Mewtwo's empty quantity gives one, so 4 in all.
        const auto result = CsvImport::run(m_folder, csvFile("Card Name,Qty\nMew,3\nMewtwo,\n"),
                                           QStringLiteral("Copie"), options);
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::Imported));
        QCOMPARE(result.cards, 4);
        QCOMPARE(Catalog::count(catalogPath(QStringLiteral("Copie"))), 4);
        // Without useQuantity the Qty column is just reported as ignored, and one card is appended
        // to the same catalog, which then holds 5.
        options.useQuantity = false;
        const auto plain = CsvImport::run(m_folder, csvFile("Card Name,Qty\nMew,3\n"), QStringLiteral("Copie"), options);
        QCOMPARE(plain.cards, 1);
        QCOMPARE(plain.ignoredColumns, QStringList{QStringLiteral("Qty")});
        options.useQuantity = true;
        // Both "tre" and "0" are bad quantities, so two problems are reported; the catalog still
        // counts 5 because a refused run appends nothing.
        const auto bad = CsvImport::run(m_folder, csvFile("Card Name,Qty\nMew,tre\nMew,0\n"), QStringLiteral("Copie"),
                                        options);
        QCOMPARE(int(bad.outcome), int(CsvImport::Result::Outcome::Refused));
        QCOMPARE(bad.problems.size(), 2);
        QCOMPARE(int(bad.problems.at(0).kind), int(CsvImport::Problem::Kind::BadQuantity));
        QCOMPARE(Catalog::count(catalogPath(QStringLiteral("Copie"))), 5);
    }

    void columnsMatchLabelsAndNames()
    {
        QFETCH(QString, header);
        QFETCH(int, field);
        // Runs before import() increments m_n, yet each data row gets a fresh catalog because the
        // previous row's import already advanced the counter.
        const QString name = QStringLiteral("Colonne%1").arg(m_n);
        // Valore needs a number, so it gets "3", which is stored with two decimals as "3,00";
        // every other field takes plain text back unchanged.
        const QString cell = field == TScheda::Valore ? QStringLiteral("3") : QStringLiteral("testo");
        // The extra "Altro" column must not stop the import; it only shows up in ignoredColumns.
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
        // Four rows, one per value style: "12,5" becomes 12,50, an empty cell 0,00, ",5" 0,50, and
        // " 7 " 7,00 once its blanks are trimmed. For sale: "sì" and "x" are stored as Sì, "NO"
        // and an empty cell as No.
        const auto result =
            import("\xEF\xBB\xBFNome carta;Valore;In vendita\r\nA;12,5;sì\r\nB;;NO\r\nC;,5;x\r\nD; 7 ;\r\n",
                   QStringLiteral("Valori"));
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::Imported));
        // A new catalog, so the first card lands at position 1.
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
        // A dot is not read as a decimal mark, and cutting cannot mend a wrong format, so --cut
        // still refuses.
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
        // Every data row starts from the same one-card catalog; its bytes prove a refused run left
        // it untouched.
        const QList<TScheda> before = {card({{TScheda::Titolo, QStringLiteral("Esistente")}})};
        QVERIFY(writeCatalog(catalogPath(QStringLiteral("Rifiuto")), before));
        const QByteArray old = readAll(catalogPath(QStringLiteral("Rifiuto")));

        // Default run, without --cut: a single problem refuses the whole file.
        auto result = import(csv, QStringLiteral("Rifiuto"));
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::Refused));
        QCOMPARE(result.problems.size(), 1);
        QCOMPARE(int(result.problems.first().kind), kind);
        QCOMPARE(result.problems.first().line, line);
        QCOMPARE(result.problems.first().cuttable(), cuttable);
        QCOMPARE(readAll(catalogPath(QStringLiteral("Rifiuto"))), old);

        // --cut stores what can be cut, and still refuses the rest.
        result = import(csv, QStringLiteral("Rifiuto"), true);
        QCOMPARE(int(result.outcome),
                 int(cuttable ? CsvImport::Result::Outcome::Imported : CsvImport::Result::Outcome::Refused));
        if (!cuttable) {
            QCOMPARE(readAll(catalogPath(QStringLiteral("Rifiuto"))), old);
            return;
        }
        // Position 1 holds the existing card, so cut rows start at 2.
        QCOMPARE(result.firstPosition, 2);
        TScheda last;
        // The last written card sits at 1 + cards. In the too-long row that is 3, after the valid
        // "X" row.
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
                                           options, {}, [&seen](qint64 line, const TScheda &card, int) {
                                               seen.append({line, card});
                                           });
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::DryRun));
        QCOMPARE(result.cards, 1);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.first().first, 3);
        QCOMPARE(seen.first().second.text(TScheda::Tipologia), QStringLiteral("Promo"));
        // The catalog "Prova" must not appear: a dry run still reports cards but creates no file.
        QVERIFY2(snapshot(m_folder) == before, qPrintable(FolderSnapshot::describeChanges(before, snapshot(m_folder))));
    }

    void malformedCsv_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<qint64>("line");
        QTest::addColumn<int>("error");
        QTest::newRow("unclosed quote") << QByteArray("Nome carta\nA\n\"B\nC\n") << 3ll
                                        << int(CsvReader::Error::UnclosedQuote);
        QTest::newRow("text after quote")
            << QByteArray("Nome carta;Set\n\"A\"x;B\n") << 2ll << int(CsvReader::Error::TextAfterQuote);
    }

    void malformedCsv()
    {
        QFETCH(QByteArray, csv);
        QFETCH(qint64, line);
        QFETCH(int, error);
        const auto before = snapshot(m_folder);
        // A malformed file yields BadCsv with the reader's error and line, and no catalog is made.
        const auto result = import(csv, QStringLiteral("Rotto"));
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::BadCsv));
        QCOMPARE(int(result.csvError), error);
        QCOMPARE(result.errorLine, line);
        QVERIFY2(snapshot(m_folder) == before, qPrintable(FolderSnapshot::describeChanges(before, snapshot(m_folder))));
    }

    void headerWithoutFields()
    {
        // Read with the wrong separator, the header is one unknown column.
        const auto result = import("Nome carta,Set\nA,B\n", QStringLiteral("Niente"));
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::NoFieldColumns));
        QVERIFY(!QFile::exists(catalogPath(QStringLiteral("Niente"))));
        // "Nome carta" and "Titolo" both map to TScheda::Titolo; the run stops and names the field
        // claimed twice.
        const auto twice = import("Nome carta;Titolo\nA;B\n", QStringLiteral("Niente"));
        QCOMPARE(int(twice.outcome), int(CsvImport::Result::Outcome::DuplicateColumn));
        QCOMPARE(twice.duplicateField, int(TScheda::Titolo));
    }

    void windows1252File()
    {
        // The bytes are not valid UTF-8, so the file is read as Windows-1252 and
        // result.windows1252 is set; the expected texts show the decoded characters.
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
        // One whole record followed by 100 junk bytes, a partial record at the end.
        QVERIFY(writeCatalog(path, {card({{TScheda::Titolo, QStringLiteral("Uno")}})}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        f.write(QByteArray(100, 'z'));
        f.close();
        const auto result = import("Nome carta\nDue\nTre\n", QStringLiteral("Frammento"));
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::Imported));
        QCOMPARE(result.firstPosition, 2);
        // Two cards added after the one record give exactly 3 records: the fragment is overwritten
        // and not kept before or after the new cards.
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
        // A 64 KiB mount makes the disk fill up part-way; the test is skipped with the reason
        // given when such a mount can't be made here.
        const std::unique_ptr<ScratchMount> disk = ScratchMount::tmpfs(folder, 64 * 1024, &why);
        if (!disk)
            QSKIP(qPrintable(why));
        const QString path = ProgramFolder(folder).catalogPath(QStringLiteral("Pieno.pkm"));
        QVERIFY(writeCatalog(
            path,
            {card({{TScheda::Titolo, QStringLiteral("Uno")}}), card({{TScheda::Titolo, QStringLiteral("Due")}})}));
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        // A trailing fragment that must survive the rollback byte for byte.
        f.write(QByteArray(77, 'q'));
        f.close();
        const QByteArray before = readAll(path);

        QByteArray csv = "Nome carta;Note\n";
        // Forty rows with 200-byte notes, enough to overflow the small mount before the import
        // finishes.
        for (int i = 0; i < 40; ++i)
            csv += "Carta " + QByteArray::number(i) + ';' + QByteArray(200, 'n') + '\n';
        const QString csvPath = csvFile(csv);
        CsvImport::Result result = CsvImport::run(folder, csvPath, QStringLiteral("Pieno"), {});
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::WriteFailed));
        // restored confirms the rollback ran; systemError carries the operating system's message
        // for the failed write.
        QVERIFY(result.restored);
        QVERIFY(!result.systemError.isEmpty());
        QCOMPARE(readAll(path), before);

        // The same failure into a catalog the import would create leaves no file behind.
        result = CsvImport::run(folder, csvPath, QStringLiteral("Nuovo"), {});
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::WriteFailed));
        QVERIFY(!QFile::exists(ProgramFolder(folder).catalogPath(QStringLiteral("Nuovo.pkm"))));
    }

    // Cancelled from the progress function half-way through the writing:
    // the catalog keeps its exact bytes, and a catalog made for the import
    // goes again.
    void cancelPartWayRestoresTheCatalog_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("existing catalog") << true;
        QTest::newRow("new catalog") << false;
    }

    void cancelPartWayRestoresTheCatalog()
    {
        QFETCH(bool, existing);
        const QString name = existing ? QStringLiteral("Annullata") : QStringLiteral("AnnullataNuova");
        const QString path = catalogPath(name);
        if (existing) {
            QVERIFY(writeCatalog(path, {card({{TScheda::Titolo, QStringLiteral("Uno")}})}));
            QFile f(path);
            QVERIFY(f.open(QIODevice::Append));
            // The QFile is closed when this block ends, so the fragment is on disk before the
            // bytes are read.
            f.write(QByteArray(33, 'f'));
        }
        // For the new-catalog case the file does not exist yet, and after cancelling it must still
        // not exist.
        const QByteArray before = readAll(path);
        QByteArray csv = "Nome carta\n";
        for (int i = 0; i < 1000; ++i)
            csv += "Carta " + QByteArray::number(i) + '\n';
        qint64 reported = 0;
        const CsvImport::Result result =
            CsvImport::run(m_folder, csvFile(csv), name, {}, [&reported](qint64 done, qint64 total) {
                reported = done;
                return done < total / 2;
            });
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::Cancelled));
        QVERIFY(reported > 0 && reported < 1000);
        QVERIFY(result.restored);
        QCOMPARE(QFile::exists(path), existing);
        QCOMPARE(readAll(path), before);
    }

    // A value the application stored comes back byte for byte: normalised
    // and cut to the field exactly as the editor does, no --cut needed.
    void valuesAsTheEditorCutsThem_data()
    {
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("refused");
        // The field holds 12 characters. Values are written with two decimals and then cut:
        // "1234567890" becomes "1234567890,00" (13 characters), cut to "1234567890,0"; likewise
        // "12345678901" ends at "12345678901,".
        QTest::newRow("1234567890,0") << QByteArray("1234567890,0") << QStringLiteral("1234567890,0") << false;
        QTest::newRow("1234567890") << QByteArray("1234567890") << QStringLiteral("1234567890,0") << false;
        QTest::newRow("12345678901,") << QByteArray("12345678901,") << QStringLiteral("12345678901,") << false;
        // Normalised to "999999999999,00", then cut back to the 12 digits alone.
        QTest::newRow("999999999999") << QByteArray("999999999999") << QStringLiteral("999999999999") << false;
        QTest::newRow("12,5") << QByteArray("12,5") << QStringLiteral("12,50") << false;
        // Cut to 12 characters it would be a tenth of itself: refused, even
        // with --cut.
        QTest::newRow("1234567890123") << QByteArray("1234567890123") << QString() << true;
    }

    void valuesAsTheEditorCutsThem()
    {
        QFETCH(QByteArray, cell);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        const QString name = QStringLiteral("Valori%1").arg(++m_n);
        // Both runs write to the same catalog. The second, with --cut, appends after the first, so
        // each one is read at its own firstPosition.
        for (const bool cut : {false, true}) {
            const auto result = import("Nome carta;Valore di mercato\nCarta;" + cell + '\n', name, cut);
            if (refused) {
                QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::Refused));
                QCOMPARE(int(result.problems.first().kind), int(CsvImport::Problem::Kind::TooLong));
                QVERIFY(!QFile::exists(catalogPath(name)));
                continue;
            }
            QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::Imported));
            QVERIFY(result.problems.isEmpty());
            TScheda read;
            QVERIFY(Catalog::readAt(catalogPath(name), result.firstPosition, &read));
            QCOMPARE(read.text(TScheda::Valore), stored);
        }
    }

    void headerOnlyTouchesNothing()
    {
        const auto before = snapshot(m_folder);
        // A row whose cells are all empty gives no card. With zero cards the run counts as
        // imported yet creates no catalog file.
        const auto result = import("Nome carta;Set\r\n;\r\n", QStringLiteral("Vuoto"));
        QCOMPARE(int(result.outcome), int(CsvImport::Result::Outcome::Imported));
        QCOMPARE(result.cards, 0);
        QVERIFY2(snapshot(m_folder) == before, qPrintable(FolderSnapshot::describeChanges(before, snapshot(m_folder))));
    }

    void badCatalogName()
    {
        // A name that reaches outside the catalog folder is refused before any file is written.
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

QTEST_GUILESS_MAIN(TestCsvImport)
#include "tst_csvimport.moc"
