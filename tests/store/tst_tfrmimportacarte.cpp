/*
 * Tests the CSV import screen end to end, using real files in a temporary program folder. A test
 * writes a CSV with csvFile and a catalog with makeCatalog. open then picks the file through
 * FakeDialogs and, via checked, waits for the background check of the rows. runImport presses
 * btnImporta and waits for the import task. WorkGate pauses either task at a chosen progress
 * report, so a mapping change, a cancel or a close can happen mid-way, while m_changed records
 * each catalog the screen reports through catalogChanged.
 */
#include "base/backgroundtask.h"
#include "store/catalogfile.h"
#include "store/csvimport.h"
#include "store/importmappingmodel.h"
#include "store/tfrmimportacarte.h"
#include "support/controls.h"
#include "support/fakedialogs.h"
#include "support/samplefolder.h"
#include "support/scratchmount.h"
#include "support/testfiles.h"
#include "support/workgate.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using TestSupport::child;

// The import screen: the file read as it is (separator, encoding), columns
// matched and changeable, problems by row and column, all or nothing under
// cancel and a full disk.
class TestTfrmImportaCarte final : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_folder;
    FakeDialogs m_dialogs;
    AppContext m_context;
    // The catalogs the screen said were changed (for their value history).
    QStringList m_changed;
    // This counter names csvFile's outputs, so every CSV written in the run gets a file of its
    // own. Some tests also use it in their catalog names.
    int m_n = 0;

    QString csvFile(const QByteArray &bytes)
    {
        // The pre-increment makes the first file in1.csv, the next in2.csv, and so on across the
        // whole run.
        const QString path = m_dir.filePath(QStringLiteral("in%1.csv").arg(++m_n));
        TestFiles::writeBytes(path, bytes);
        return path;
    }

    QString catalogPath(const QString &fileName) const { return ProgramFolder(m_folder).catalogPath(fileName); }

    // A catalog of two cards and a torn third one, so that "as it was"
    // includes a fragment.
    QByteArray makeCatalog(const QString &fileName)
    {
        const QString path = catalogPath(fileName);
        TestFiles::writeRecords(path, {SampleFolder::card({{TScheda::Titolo, QStringLiteral("Uno")}}),
                                       SampleFolder::card({{TScheda::Titolo, QStringLiteral("Due")}})});
        QFile f(path);
        // The 17 bytes after the two records form a partial record. The returned bytes include
        // them, so later comparisons demand the fragment back as well.
        if (f.open(QIODevice::Append))
            f.write(QByteArray(17, 'x'));
        f.close();
        return TestFiles::contents(path);
    }

    // The screen with the file chosen and checked; null if the check never
    // ended.
    std::unique_ptr<TfrmImportaCarte> open(const QString &catalog, const QString &csv)
    {
        auto form = std::make_unique<TfrmImportaCarte>(m_context, catalog);
        form->show();
        m_dialogs.fileNames.enqueue(csv);
        child<QPushButton>(form.get(), "btnSfoglia")->click();
        // If the check never ends, the form is destroyed here and null is returned. The callers
        // test for this with QVERIFY.
        return checked(form.get()) ? std::move(form) : nullptr;
    }

    // Waits until no check of the rows runs (one may start another).
    static bool checked(TfrmImportaCarte *form)
    {
        // The spy is made once, before the loop. isRunning is read again after each finish, so a
        // check started by the previous one's end is waited for too. Returns false after 20
        // seconds without a finish.
        QSignalSpy done(form->checkTask(), &BackgroundTask::finished);
        while (form->checkTask()->isRunning()) {
            if (!done.wait(20000))
                return false;
        }
        return true;
    }

    static bool runImport(TfrmImportaCarte *form)
    {
        QSignalSpy done(form->task(), &BackgroundTask::finished);
        child<QPushButton>(form, "btnImporta")->click();
        // If the task is not running after the click, it either finished already, which the spy
        // has recorded, or never started, which gives false. Otherwise this waits up to 20
        // seconds.
        return form->task()->isRunning() ? done.wait(20000) : done.count() > 0;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_folder = m_dir.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(m_folder));
        m_context.programFolder = m_folder;
        m_context.dialogs = &m_dialogs;
        // The callback only records the path, so tests can see which catalog was reported and how
        // many times.
        m_context.catalogChanged = [this](const QString &catalogPath) { m_changed.append(catalogPath); };
    }

    void init()
    {
        m_dialogs.clear();
        m_changed.clear();
    }

    // The file is read the way it was written, and says so.
    void separatorAndEncodingDetected_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("encoding");
        QTest::newRow("semicolon, BOM") << QByteArray("\xEF\xBB\xBFNome carta;Rarità\nPikachu;Comune\n")
                                        << QStringLiteral("; (punto e virgola)") << QStringLiteral("UTF-8 con BOM");
        // The comma row quotes a value that contains a comma, and that value must stay one field.
        // The three rows together cover semicolon, comma and tab with three different byte
        // encodings.
        QTest::newRow("comma, UTF-8") << QByteArray("Card Name,Rarity\n\"Mr. Mime, Jr\",Rare\n")
                                      << QStringLiteral(", (virgola)") << QStringLiteral("UTF-8");
        QTest::newRow("tab, Windows-1252") << QByteArray("Nome carta\tRarit\xE0\nPikachu\tComune\n")
                                           << QStringLiteral("Tabulazione") << QStringLiteral("Windows-1252");
    }

    void separatorAndEncodingDetected()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, separator);
        QFETCH(QString, encoding);
        makeCatalog(QStringLiteral("Base.pkm"));
        auto form = open(QStringLiteral("Base.pkm"), csvFile(csv));
        QVERIFY(form);
        QCOMPARE(child<QComboBox>(form.get(), "cboSeparatore")->currentText(), separator);
        QCOMPARE(child<QComboBox>(form.get(), "cboCodifica")->currentText(), encoding);
        auto *mapping = child<QTableView>(form.get(), "grdColonne")->model();
        // There are two rows, one per file column. Target shows the catalog field each header was
        // matched to, for the Italian headers and for the English ones alike.
        QCOMPARE(mapping->rowCount(), 2);
        QCOMPARE(mapping->index(0, ImportMappingModel::Target).data().toString(), QStringLiteral("Nome carta"));
        QCOMPARE(mapping->index(1, ImportMappingModel::Target).data().toString(), QStringLiteral("Rarità"));
        // The accented header and value read right in every encoding.
        auto *preview = child<QTableView>(form.get(), "grdAnteprima")->model();
        QCOMPARE(preview->rowCount(), 1);
        // Preview column 2 must hold the value from the only data row, whichever separator and
        // encoding the file used.
        const QString rarity = preview->index(0, 2).data().toString();
        QVERIFY2(rarity == u"Comune" || rarity == u"Rare", qPrintable(rarity));
        QVERIFY(child<QPushButton>(form.get(), "btnImporta")->isEnabled());
    }

    void mappingModelIsSound()
    {
        ImportMappingModel model;
        // The tester checks the model's indexes and signals against the item-model rules on each
        // change, and reports any breach as a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Two file columns and one sample row holding only "1", mapped to Titolo and to Ignored.
        model.setColumns({QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("1")},
                         {int(TScheda::Titolo), CsvImport::Ignored});
        QSignalSpy changed(&model, &ImportMappingModel::mappingChanged);
        QVERIFY(model.setData(model.index(1, ImportMappingModel::Target), int(TScheda::Note)));
        // The target 999 is refused and FileColumn is not editable, so only the first setData
        // emits mappingChanged.
        QVERIFY(!model.setData(model.index(1, ImportMappingModel::Target), 999));
        QVERIFY(!model.setData(model.index(1, ImportMappingModel::FileColumn), int(TScheda::Note)));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.mapping(), (QList<int>{int(TScheda::Titolo), int(TScheda::Note)}));
        // The sample row has no second value, so column B's sample is empty.
        QCOMPARE(model.index(1, ImportMappingModel::Sample).data().toString(), QString());
    }

    // One bad row among many: nothing is written, whatever the collector
    // answers, unless cutting is chosen and cutting mends it.
    void oneBadRowLeavesTheCatalogAsItWas_data()
    {
        QTest::addColumn<QByteArray>("badRow");
        QTest::addColumn<bool>("cuttable");
        QTest::addColumn<QString>("problem");
        // Each bad row sits among 500 good ones. cuttable tells whether cutting the field mends
        // it: a 130-letter name, a character the archive cannot store, or a five-digit year can be
        // mended this way. A price that is not a number cannot.
        QTest::newRow("too long") << QByteArray(QByteArray(130, 'M') + ";1999") << true
                                  << QStringLiteral("130 caratteri, il campo ne contiene al massimo 120");
        QTest::newRow("not Windows-1252") << QByteArray("Pikachu \xE2\x9A\xA1;1999") << true
                                          << QStringLiteral("caratteri che l'archivio non può memorizzare: \u26A1");
        QTest::newRow("year too long") << QByteArray("Raichu;19999") << true
                                       << QStringLiteral("5 caratteri, il campo ne contiene al massimo 4");
        QTest::newRow("price not a number") << QByteArray("Raichu;1999;circa 10") << false
                                            << QStringLiteral("\"circa 10\" non è un numero (cifre e una virgola, "
                                                              "come 12,50)");
    }

    void oneBadRowLeavesTheCatalogAsItWas()
    {
        QFETCH(QByteArray, badRow);
        QFETCH(bool, cuttable);
        QFETCH(QString, problem);
        // Each data row's earlier csvFile call has raised m_n, so each data row gets a catalog of
        // its own.
        const QString name = QStringLiteral("Riga%1.pkm").arg(m_n);
        const QByteArray before = makeCatalog(name);
        QByteArray csv = "Name;Year;Price\n";
        for (int i = 0; i < 500; ++i) {
            csv += i == 321 ? badRow : "Carta " + QByteArray::number(i) + ";2001";
            csv += '\n';
        }
        auto form = open(name, csvFile(csv));
        QVERIFY(form);
        auto *problems = child<QTableView>(form.get(), "grdProblemi")->model();
        QCOMPARE(problems->rowCount(), 1);
        QCOMPARE(problems->index(0, 0).data().toLongLong(), 323ll);
        QCOMPARE(problems->index(0, 2).data().toString(), problem);

        // Stop at the question (or at the warning, when cutting is no cure).
        m_dialogs.answers.enqueue(Dialogs::Answer::No);
        // In both cases the task never starts and the catalog bytes, fragment included, stay as
        // they were.
        child<QPushButton>(form.get(), "btnImporta")->click();
        QVERIFY(!form->task()->isRunning());
        QCOMPARE(TestFiles::contents(catalogPath(name)), before);
        QCOMPARE(m_dialogs.lastKind(), cuttable ? Dialogs::Kind::Question : Dialogs::Kind::Warning);
        QVERIFY(m_changed.isEmpty());

        if (!cuttable) {
            // Leaving the price aside mends it.
            auto *mapping = child<QTableView>(form.get(), "grdColonne")->model();
            // Mapping the price column to Ignored starts a new check of the rows, which must find
            // nothing wrong.
            QVERIFY(mapping->setData(mapping->index(2, ImportMappingModel::Target), CsvImport::Ignored));
            QVERIFY(checked(form.get()));
            QCOMPARE(problems->rowCount(), 0);
        }
        // The records are cleared so that lastMessage below is the import's own report.
        m_dialogs.clear();
        QVERIFY(runImport(form.get()));
        QCOMPARE(form->lastResult().outcome, CsvImport::Result::Outcome::Imported);
        // The 500 cards follow two whole ones, which gives positions 3 to 502 and a count of 502.
        QCOMPARE(m_dialogs.lastMessage(), QStringLiteral("Sono state aggiunte 500 carte all'archivio %1, nelle "
                                                         "posizioni da 3 a 502.")
                                              .arg(ProgramFolder::catalogName(name)));
        QCOMPARE(Catalog::count(catalogPath(name)), 502);
        // The catalog's value history is told once, after the cards are in.
        QCOMPARE(m_changed, QStringList{catalogPath(name)});
        // The two cards before, and the fragment's place taken by the first
        // new card.
        QCOMPARE(TestFiles::contents(catalogPath(name)).left(2 * TScheda::RecordSize),
                 before.left(2 * TScheda::RecordSize));
    }

    // The rows are checked off the screen's thread: a change of mapping
    // while they are checked leaves the import off until the newest
    // mapping's result is in, and the outdated result is never shown.
    void mappingChangedWhileChecking()
    {
        const QString name = QStringLiteral("Ricontrollo.pkm");
        makeCatalog(name);
        QByteArray csv = "Name;Year;Price\n";
        for (int i = 0; i < 600; ++i) {
            // The only bad value is the price on row 400, so ignoring the price column leaves no
            // problem at all.
            csv += i == 400 ? QByteArray("Raichu;1999;circa 10") : "Carta " + QByteArray::number(i) + ";2001;1,50";
            csv += '\n';
        }
        auto form = std::make_unique<TfrmImportaCarte>(m_context, name);
        form->show();
        // The first check waits at its last report, every row looked at and
        // the bad price found, until the mapping has changed.
        WorkGate gate(form->checkTask(), [](qint64 done, qint64 total) { return done == total; });
        auto *problems = child<QTableView>(form.get(), "grdProblemi")->model();
        QList<int> shown; // the problems listed at each change of the list
        // Each model reset appends the number of problems then listed. An outdated result, with
        // its one bad price, would leave a 1 here.
        connect(problems, &QAbstractItemModel::modelReset, this, [&] { shown.append(problems->rowCount()); });
        auto *summary = child<QLabel>(form.get(), "lblRiepilogo");
        auto *importa = child<QPushButton>(form.get(), "btnImporta");

        m_dialogs.fileNames.enqueue(csvFile(csv));
        child<QPushButton>(form.get(), "btnSfoglia")->click();
        QVERIFY(gate.waitUntilHeld());
        // While the first check is held, the summary says the check is running and btnImporta is
        // off. The mapping change made at this point must keep it off.
        QCOMPARE(summary->text(), QStringLiteral("Controllo delle righe del file in corso..."));
        QVERIFY(!importa->isEnabled());
        auto *mapping = child<QTableView>(form.get(), "grdColonne")->model();
        QVERIFY(mapping->setData(mapping->index(2, ImportMappingModel::Target), CsvImport::Ignored));
        QVERIFY(!importa->isEnabled());
        gate.open();
        // Opening the gate lets the outdated check end. checked then waits until no check runs,
        // including any check started by the mapping change.
        QVERIFY(checked(form.get()));

        // The outdated result (the bad price listed) never reached the list.
        QVERIFY(!shown.contains(1));
        QCOMPARE(problems->rowCount(), 0);
        // The summary counts all 600 rows and names Price as ignored, while the preview lists 20
        // of them.
        QCOMPARE(summary->text(), QStringLiteral("600 righe, 600 carte da importare, 0 problemi. Colonne ignorate: "
                                                 "Price."));
        QCOMPARE(child<QTableView>(form.get(), "grdAnteprima")->model()->rowCount(), 20);
        QVERIFY(importa->isEnabled());
        // No dialog appeared, so the outdated problem never reached the user as a message either.
        QVERIFY(m_dialogs.messages.isEmpty());
    }

    // A quantity column makes that many cards of a row, when the collector
    // says so.
    void quantityColumnAsked_data()
    {
        QTest::addColumn<Dialogs::Answer>("answer");
        QTest::addColumn<int>("cards");
        // Pikachu has 4 and Mew an empty quantity. With Yes the rows make 4 + 1 = 5 cards; with No
        // they make one card each, so 2. After the catalog's two cards, the last card is at 2 +
        // cards and must be Mew with its condition.
        QTest::newRow("yes") << Dialogs::Answer::Yes << 5;
        QTest::newRow("no") << Dialogs::Answer::No << 2;
    }

    void quantityColumnAsked()
    {
        QFETCH(Dialogs::Answer, answer);
        QFETCH(int, cards);
        const QString name = QStringLiteral("Quantita%1.pkm").arg(m_n);
        makeCatalog(name);
        // The answer is queued before open, because the quantity question comes during the file's
        // check as the first message.
        m_dialogs.answers.enqueue(answer);
        auto form = open(name, csvFile("Card Name,Quantity,Condition\nPikachu,4,Near Mint\nMew,,Played\n"));
        QVERIFY(form);
        QVERIFY(m_dialogs.messages.constFirst().text.startsWith(QStringLiteral("La colonna \"Quantity\"")));
        QVERIFY(runImport(form.get()));
        QCOMPARE(Catalog::count(catalogPath(name)), 2 + cards);
        TScheda last;
        QVERIFY(Catalog::readAt(catalogPath(name), 2 + cards, &last));
        QCOMPARE(last.text(TScheda::Titolo), QStringLiteral("Mew"));
        QCOMPARE(last.text(TScheda::Stato), QStringLiteral("Played"));
    }

    // "Interrompi" half-way: the catalog is byte for byte what it was.
    void cancelMidImport()
    {
        const QString name = QStringLiteral("Interrotta.pkm");
        const QByteArray before = makeCatalog(name);
        QByteArray csv = "Nome carta;Set\n";
        // 5000 rows make the import run past its first batch, which is where the gate holds it.
        for (int i = 0; i < 5000; ++i)
            csv += "Carta " + QByteArray::number(i) + ";Giungla\n";
        auto form = open(name, csvFile(csv));
        QVERIFY(form);

        // The work waits after its first batch until the button was pressed.
        WorkGate gate(form->task(), [](qint64 done, qint64) { return done > 0; });
        QSignalSpy finished(form->task(), &BackgroundTask::finished);
        child<QPushButton>(form.get(), "btnImporta")->click();
        QVERIFY(gate.waitUntilHeld());
        // Half-way indeed: cards are in the file now.
        QVERIFY(QFileInfo(catalogPath(name)).size() > before.size());
        QVERIFY(child<QPushButton>(form.get(), "btnInterrompi")->isVisible());
        QVERIFY(child<QProgressBar>(form.get(), "prgImporta")->isVisible());
        child<QPushButton>(form.get(), "btnInterrompi")->click();
        gate.open();
        QVERIFY(finished.wait(20000));
        QCOMPARE(form->lastResult().outcome, CsvImport::Result::Outcome::Cancelled);
        // After the cancel the file matches makeCatalog's bytes exactly, fragment included, so the
        // cards from the first batch were taken out again.
        QCOMPARE(TestFiles::contents(catalogPath(name)), before);
        QCOMPARE(m_dialogs.lastMessage(), QStringLiteral("Importazione interrotta.\r\n\r\nL'archivio Interrotta è "
                                                         "rimasto com'era: nessuna carta è stata aggiunta."));
        // Once the import has ended, the stop button is hidden and btnChiudi is shown.
        QVERIFY(!child<QPushButton>(form.get(), "btnInterrompi")->isVisible());
        QVERIFY(child<QPushButton>(form.get(), "btnChiudi")->isVisible());
    }

    // The disk fills up half-way: the catalog goes back to what it was and
    // the collector is told so.
    void fullDiskMidImport()
    {
        QTemporaryDir disk;
        QVERIFY(disk.isValid());
        QString why;
        // The 64 KiB filesystem is expected to fill before all 200 cards are written. Where the
        // mount cannot be made, the test is skipped with the reason.
        std::unique_ptr<ScratchMount> mount = ScratchMount::tmpfs(disk.path(), 64 * 1024, &why);
        if (!mount)
            QSKIP(qPrintable(why));
        // This is a copy of the shared context, so only this test uses the small disk as its
        // program folder.
        AppContext context = m_context;
        context.programFolder = disk.path();
        const QString path = ProgramFolder(disk.path()).catalogPath(QStringLiteral("Pieno.pkm"));
        QVERIFY(TestFiles::writeRecords(path, {SampleFolder::card({{TScheda::Titolo, QStringLiteral("Uno")}})}));
        const QByteArray before = TestFiles::contents(path);
        QByteArray csv = "Nome carta\n";
        for (int i = 0; i < 200; ++i)
            csv += "Carta " + QByteArray::number(i) + '\n';

        auto form = std::make_unique<TfrmImportaCarte>(context, QStringLiteral("Pieno.pkm"));
        // The form is destroyed before the mount, so the screen lets go of the catalog before the
        // filesystem is unmounted.
        auto cleanup = qScopeGuard([&] {
            form.reset();
            mount.reset();
        });
        form->show();
        m_dialogs.fileNames.enqueue(csvFile(csv));
        child<QPushButton>(form.get(), "btnSfoglia")->click();
        QVERIFY(checked(form.get()));
        QVERIFY(runImport(form.get()));
        QCOMPARE(form->lastResult().outcome, CsvImport::Result::Outcome::WriteFailed);
        QCOMPARE(TestFiles::contents(path), before);
        QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Error);
        QVERIFY2(m_dialogs.lastMessage().endsWith(
                     QStringLiteral("L'archivio Pieno è rimasto com'era: nessuna carta è stata aggiunta.")),
                 qPrintable(m_dialogs.lastMessage()));
    }

    // Closing the screen while it writes stops the import first.
    void closingStopsTheImport()
    {
        const QString name = QStringLiteral("Chiusa.pkm");
        const QByteArray before = makeCatalog(name);
        QByteArray csv = "Nome carta\n";
        for (int i = 0; i < 3000; ++i)
            csv += "Carta " + QByteArray::number(i) + '\n';
        auto form = open(name, csvFile(csv));
        QVERIFY(form);
        WorkGate gate(form->task(), [](qint64 done, qint64) { return done > 0; });
        QSignalSpy finished(form->task(), &BackgroundTask::finished);
        QSignalSpy closed(form.get(), &QDialog::rejected);
        child<QPushButton>(form.get(), "btnImporta")->click();
        QVERIFY(gate.waitUntilHeld());
        // Rejecting while the import runs does not close the screen at once: the screen stays
        // visible until the task has finished.
        form->reject();
        QVERIFY(form->isVisible());
        gate.open();
        QVERIFY(finished.wait(20000));
        // rejected is emitted once, after the task finished, and the catalog is back to the bytes
        // it had before.
        QCOMPARE(closed.count(), 1);
        QCOMPARE(TestFiles::contents(catalogPath(name)), before);
    }
};

QTEST_MAIN(TestTfrmImportaCarte)
#include "tst_tfrmimportacarte.moc"
