/*
 * Drives the export screen's format export end to end through fake dialogs. A temporary program
 * folder holds a two-card catalog written once in initTestCase. Each test opens a fresh screen
 * over that catalog, queues the file names and answers the fakes will hand out, clicks the export
 * button and waits for the screen's background task. The checks cover the save request and its
 * suggested name, the written file, the error and stop messages, and the seeded catalog staying
 * unchanged. init empties the fakes before each test, so queued answers and recorded requests
 * never carry over from one test to the next.
 */
#include "base/backgroundtask.h"
#include "output/tfrmexpcartoline.h"
#include "store/catalogfile.h"
#include "store/programfolder.h"
#include "support/controls.h"
#include "support/fakedialogs.h"
#include "support/samplefolder.h"
#include "support/testfiles.h"
#include "support/workgate.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::child;

// The export screen's other formats: XLSX, ODS and CSV written by the export
// core to a file chosen in a save dialog, with the cells retouched in the
// grid, the seed's Archivio_Carte.xls left alone.
class TestExportFormats final : public QObject
{
    Q_OBJECT

private:
    // Lives for the whole test case, so the catalog from initTestCase and files written by earlier
    // tests stay in place until the end.
    QTemporaryDir m_dir;
    // Tests enqueue file names and answers here beforehand, then read back the recorded file
    // requests, messages and opened URLs.
    FakeDialogs m_dialogs;
    AppContext m_context;
    QString m_catalog;

    std::unique_ptr<TfrmExpCartoline> open()
    {
        // Each test gets its own screen over the shared catalog; the unique_ptr destroys it when
        // the test returns.
        auto form = std::make_unique<TfrmExpCartoline>(m_context, m_catalog);
        form->show();
        // A screen that is not exposed only produces a warning; the test carries on and its own
        // checks report any problem.
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("export screen not exposed");
        return form;
    }

    // Chooses Esporta in... and waits for the file to be written.
    static bool exportNow(TfrmExpCartoline *form)
    {
        // The spy is connected before the click, so a finished signal emitted while the click is
        // being handled is still counted.
        QSignalSpy done(form->task(), &BackgroundTask::finished);
        child<QPushButton>(form, "cmdEsportaFormato")->click();
        // If the task is not running after the click, the export has already ended and true is
        // returned at once; otherwise it waits up to 20 seconds for finished.
        return !form->task()->isRunning() || done.wait(20000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Both the folder and every dialog of the screen now go through the temporary directory
        // and the fakes.
        m_context.programFolder = m_dir.path() + u'/';
        m_context.dialogs = &m_dialogs;
        m_catalog = ProgramFolder(m_dir.path()).catalogPath(QStringLiteral("Carte Base.pkm"));
        // Row 0 is Pikachu, Set Base, 12,50 and row 1 is Mew, Promo, 3,00; the export test edits
        // these values in the grid only.
        QVERIFY(TestFiles::writeRecords(
            m_catalog, {SampleFolder::card({{TScheda::Titolo, QStringLiteral("Pikachu")},
                                            {TScheda::Tipologia, QStringLiteral("Set Base")},
                                            {TScheda::Valore, QStringLiteral("12,50")}}),
                        SampleFolder::card({{TScheda::Titolo, QStringLiteral("Mew")},
                                            {TScheda::Tipologia, QStringLiteral("Promo")},
                                            {TScheda::Valore, QStringLiteral("3,00")}})}));
    }

    // Drops leftover file names, answers and recorded requests, so each test sees only what it
    // queues itself.
    void init() { m_dialogs.clear(); }

    // One row per format radio button; the extension names the target file and is also expected in
    // the suggested name.
    void writesTheChosenFormatWithTheGridEdits_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("extension");
        QTest::newRow("xlsx") << QStringLiteral("optXlsx") << QStringLiteral("xlsx");
        QTest::newRow("ods") << QStringLiteral("optOds") << QStringLiteral("ods");
        QTest::newRow("csv") << QStringLiteral("optCsv") << QStringLiteral("csv");
    }

    void writesTheChosenFormatWithTheGridEdits()
    {
        QFETCH(QString, option);
        QFETCH(QString, extension);
        auto form = open();
        QAbstractItemModel *grid = child<QTableView>(form.get(), "grdRecords")->model();
        // The CSV checks below expect these edits in place of row 0's Set Base and row 1's 3,00.
        QVERIFY(grid->setData(grid->index(0, 2), QStringLiteral("Set Base (ritoccato)")));
        QVERIFY(grid->setData(grid->index(1, 7), QStringLiteral("99,90")));
        child<QRadioButton>(form.get(), option)->setChecked(true);
        const QString target = m_dir.filePath(QStringLiteral("uscita.") + extension);
        // Queued values are used in order: the save dialog returns target, and the question that
        // follows the export gets No.
        m_dialogs.fileNames.enqueue(target);
        m_dialogs.answers.enqueue(Dialogs::Answer::No); // do not open it
        QVERIFY(exportNow(form.get()));

        // Exactly one request, a save dialog, suggesting the catalog's base name with the chosen
        // extension, e.g. Carte Base.pkm becomes Carte Base.ods.
        QCOMPARE(m_dialogs.fileRequests.size(), 1);
        QVERIFY(m_dialogs.fileRequests.constFirst().save);
        QCOMPARE(m_dialogs.fileRequests.constFirst().suggestedName, QStringLiteral("Carte Base.") + extension);
        QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Question);
        QVERIFY(QFileInfo(target).size() > 0);
        // VELMIRA_EXPORT_OUT=DIR keeps the files for a look in a spreadsheet.
        if (const QString keep = qEnvironmentVariable("VELMIRA_EXPORT_OUT"); !keep.isEmpty()) {
            // The old copy is removed first because QFile::copy does not overwrite an existing
            // file.
            QFile::remove(QDir(keep).filePath(QFileInfo(target).fileName()));
            QFile::copy(target, QDir(keep).filePath(QFileInfo(target).fileName()));
        }
        // With No as the answer, no file is opened afterwards.
        QVERIFY(m_dialogs.openedUrls.isEmpty());
        // Exporting to a chosen file does not create the program folder's own export file.
        QVERIFY(!QFileInfo::exists(ProgramFolder(m_dir.path()).exportPath()));
        // Only the CSV output is read as text; for XLSX and ODS the test only checks that the file
        // is not empty.
        if (extension == u"csv") {
            const QString text = QString::fromUtf8(TestFiles::contents(target));
            QVERIFY(text.contains(QStringLiteral(";Set Base (ritoccato);")));
            QVERIFY(text.contains(QStringLiteral(";99,90;")));
            // Mew's original value must not appear as a cell, so the grid value replaced it rather
            // than being added alongside it.
            QVERIFY(!text.contains(QStringLiteral(";3,00;")));
        }
        // The catalog itself is never written.
        QCOMPARE(Catalog::count(m_catalog), 2);
        // Record 1 is Pikachu's, and its type still reads as seeded despite the grid edit.
        TScheda first;
        QVERIFY(Catalog::readAt(m_catalog, 1, &first));
        QCOMPARE(first.text(TScheda::Tipologia), QStringLiteral("Set Base"));
    }

    // No file name is queued, which this test treats as a cancelled save dialog: the request is
    // made but no message follows.
    void cancelledSaveDialogWritesNothing()
    {
        auto form = open();
        child<QPushButton>(form.get(), "cmdEsportaFormato")->click();
        QCOMPARE(m_dialogs.fileRequests.size(), 1);
        QVERIFY(m_dialogs.messages.isEmpty());
    }

    void failedWriteIsSaid()
    {
        auto form = open();
        // The non/esiste directories do not exist under the temporary folder, so writing fails and
        // an error is shown.
        m_dialogs.fileNames.enqueue(m_dir.filePath(QStringLiteral("non/esiste/uscita.xlsx")));
        QVERIFY(exportNow(form.get()));
        QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Error);
        // Only the fixed start of the message is compared.
        QVERIFY(m_dialogs.lastMessage().startsWith(QStringLiteral("Attenzione: il sistema non permette di esportare i "
                                                                  "dati in ")));
    }
    // The file is written off the screen's thread with a progress bar; a
    // stop, or closing the screen, leaves no file and an older one intact.
    void stoppedExportLeavesNoFile_data()
    {
        // Selects how the stop is made: with the Interrompi button, or by rejecting the screen.
        QTest::addColumn<bool>("closing");
        QTest::newRow("Interrompi") << false;
        QTest::newRow("window closed") << true;
    }

    void stoppedExportLeavesNoFile()
    {
        QFETCH(bool, closing);
        auto form = open();
        const QString target = m_dir.filePath(QStringLiteral("fermata.csv"));
        // An older file at the target must come through the stopped export byte for byte.
        QVERIFY(TestFiles::writeBytes(target, "precedente"));
        child<QRadioButton>(form.get(), "optCsv")->setChecked(true);
        m_dialogs.fileNames.enqueue(target);
        // The gate is set on the task before the click; the checks up to gate.open() run while the
        // export is still unfinished.
        WorkGate gate(form->task());
        QSignalSpy done(form->task(), &BackgroundTask::finished);
        QSignalSpy closed(form.get(), &QDialog::rejected);
        child<QPushButton>(form.get(), "cmdEsportaFormato")->click();
        QVERIFY(gate.waitUntilHeld());
        // While the task runs, the progress bar takes the place of the export button.
        QVERIFY(child<QProgressBar>(form.get(), "prgEsporta")->isVisible());
        QVERIFY(!child<QPushButton>(form.get(), "cmdEsportaFormato")->isVisible());
        if (closing)
            form->reject();
        else
            child<QPushButton>(form.get(), "cmdInterrompi")->click();
        // Rejecting the screen while the export runs does not close it yet.
        QCOMPARE(closed.count(), 0);
        // Releases the task so it can act on the stop and finish.
        gate.open();
        QVERIFY(done.wait(20000));
        QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Information);
        // The message names the target with the platform's native separators.
        QCOMPARE(m_dialogs.lastMessage(), QStringLiteral("Esportazione interrotta: il file %1 non è stato scritto.")
                                              .arg(QDir::toNativeSeparators(target)));
        // When closing, the screen is rejected exactly once, and only after the task has finished.
        QCOMPARE(closed.count(), closing ? 1 : 0);
        QCOMPARE(TestFiles::contents(target), QByteArray("precedente"));
        // Hidden files are listed as well, so any partial or temporary file with fermata in its
        // name would show up here next to the original.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("*fermata*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("fermata.csv")});
        if (!closing) {
            // After Interrompi the screen goes back to its idle layout, with the button shown and
            // the progress bar hidden.
            QVERIFY(child<QPushButton>(form.get(), "cmdEsportaFormato")->isVisible());
            QVERIFY(!child<QProgressBar>(form.get(), "prgEsporta")->isVisible());
        }
    }
};

QTEST_MAIN(TestExportFormats)
#include "tst_exportformats.moc"
