/*
 * Drives the export window TfrmExpCartoline as a user would. Each test writes a catalog, opens the
 * window with open(), clicks its picture buttons, then checks the recorded messages, the export
 * file and the URLs the window asked to open. FakeDialogs stands in for every message box: it
 * records each message and answers from a queue. AppContext routes help requests into m_topics.
 * The program folder is the test's temporary folder, so the export always lands at exportPath().
 * Some tests swap in a scan that fails part way, or put a small disk under the folder, to make
 * reading or writing fail.
 */
#include "outputfixture.h"
#include "store/catalogaccessmessage.h"
#include "support/fakedialogs.h"
#include "support/scratchmount.h"
#include "output/tfrmexpcartoline.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "base/misc.h"
#include "ui/picturebutton.h"

using namespace Qt::StringLiterals;

// A QtTest object: init() gives every test a fresh folder and cleared fakes, and cleanup() closes
// the window.
class TestTfrmExpCartoline : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsEveryRecord();
    void emptyCatalogShowsTenEmptyRows();
    void exportWritesAndOpens();
    void noAtFirstQuestionLeavesOldFile();
    void noAtSecondQuestionDoesNotOpen();
    void cellTypedInGridIsExported();
    void failedExportKeepsOldFile();
    void readFailingPartWayOffersNoExport();
    void unreadableCatalogOffersNoExport();
    void hintLine();
    void guideAndExit();

private:
    // Builds the window over m_catalog with blanks around the path, which the window must cope
    // with. An empty Scan is the default; a test that passes one replaces how the catalog is read.
    void open(ExportTable::Scan scan = {});
    template<typename T> T *child(const QString &name) const
    {
        // A missing control stops the whole run with qFatal, instead of failing one test on a null
        // pointer.
        T *found = m_form->findChild<T *>(name);
        if (!found)
            qFatal("missing control %s", qPrintable(name));
        return found;
    }
    // Where the window writes its export: this file name in the program folder.
    QString exportPath() const { return m_dir->filePath(u"Archivio_Carte.xls"_s); }

    std::unique_ptr<QTemporaryDir> m_dir;
    // Records messages and opened URLs, and answers questions from a queue. It is cleared in
    // init() so that no test sees another's calls.
    FakeDialogs m_dialogs;
    // The help topics the window asked to show, collected through AppContext::showGuide.
    QList<HelpTopic> m_topics;
    QString m_catalog;
    // Reset in cleanup() after each test, and earlier where a mount must go away after the window.
    std::unique_ptr<TfrmExpCartoline> m_form;
};

void TestTfrmExpCartoline::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_catalog = m_dir->filePath(u"Carte Base.pkm"_s);
    m_dialogs.clear();
    m_topics.clear();
}

void TestTfrmExpCartoline::cleanup()
{
    m_form.reset();
}

void TestTfrmExpCartoline::open(ExportTable::Scan scan)
{
    AppContext context;
    context.programFolder = m_dir->path() + u'/';
    context.dialogs = &m_dialogs;
    // Asking for the guide only records the topic; no help window opens.
    context.showGuide = [this](QWidget *, HelpTopic topic) { m_topics.append(topic); };
    m_form = std::make_unique<TfrmExpCartoline>(context, u"  "_s + m_catalog + u" "_s, nullptr, std::move(scan));
    m_form->show();
    // Waits until the window is exposed before the test touches its controls.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestTfrmExpCartoline::showsEveryRecord()
{
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards()));
    open();
    // The title starts with a blank. The window has a fixed size, with its minimum equal to its
    // maximum.
    QCOMPARE(m_form->windowTitle(), u" Esporta archivio carte Pokémon in Excel"_s);
    QCOMPARE(m_form->size(), QSize(862, 560));
    QCOMPARE(m_form->minimumSize(), m_form->maximumSize());

    auto *grid = child<QTableView>(u"grdRecords"_s);
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(grid->model()->rowCount(), 3);
    QCOMPARE(grid->model()->columnCount(), 23);
    QCOMPARE(grid->model()->headerData(10, Qt::Horizontal).toString(), u"Rarità"_s);
    QCOMPARE(grid->model()->index(2, 0).data().toString(), u"3"_s);
    QCOMPARE(grid->model()->index(0, 21).data().toString(), u"Bordo giallo"_s);
    QCOMPARE(grid->model()->index(1, 22).data().toString(), u"No"_s);
    // Column widths follow ExportTableModel::width, and every row is 21 pixels high.
    QCOMPARE(grid->columnWidth(0), 60);
    QCOMPARE(grid->columnWidth(5), 400);
    QCOMPARE(grid->columnWidth(22), 120);
    QCOMPARE(grid->rowHeight(0), 21);
    QVERIFY(grid->alternatingRowColors());
    // Loading three cards raises no message at all.
    QVERIFY(m_dialogs.messages.isEmpty());
    QCOMPARE(child<QLabel>(u"panInfo"_s)->text(), u"Esportazione archivio in Microsoft Excel."_s);
}

void TestTfrmExpCartoline::emptyCatalogShowsTenEmptyRows()
{
    QVERIFY(OutputFixture::put(m_catalog, {}));
    open();
    auto *grid = child<QTableView>(u"grdRecords"_s);
    QCOMPARE(grid->model()->rowCount(), 10);
    // An empty catalog still gives ten empty rows, and exporting stays possible.
    QVERIFY(grid->model()->index(9, 0).data().toString().isEmpty());
    QVERIFY(m_dialogs.messages.isEmpty());
    QVERIFY(child<PictureButton>(u"cmdEsporta"_s)->isEnabled());
}

void TestTfrmExpCartoline::exportWritesAndOpens()
{
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards()));
    open();
    // No answer is queued, yet the two questions below still lead to writing and opening the file,
    // so the fake answers Yes when its queue is empty.
    QTest::mouseClick(child<PictureButton>(u"cmdEsporta"_s), Qt::LeftButton);

    // One question is asked before exporting and one after it; both use \r\n line breaks.
    QCOMPARE(m_dialogs.messages.size(), 2);
    QCOMPARE(m_dialogs.messages[0].kind, Dialogs::Kind::Question);
    QCOMPARE(m_dialogs.messages[0].text,
             u"L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede "
             "presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?"_s);
    QCOMPARE(m_dialogs.messages[1].kind, Dialogs::Kind::Question);
    QCOMPARE(m_dialogs.messages[1].text,
             u"Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?"_s);
    // The file written matches the reference export byte for byte.
    QCOMPARE(OutputFixture::contents(exportPath()), OutputFixture::contents(QFINDTESTDATA("data/tre_carte.xls")));
    QCOMPARE(m_dialogs.openedUrls, QList<QUrl>{QUrl::fromLocalFile(exportPath())});
    // Quoting the path and turning it back into a URL gives the same local-file URL that the
    // window opened.
    QCOMPARE(TMisc::urlFor(TMisc::quoted(exportPath())), QUrl::fromLocalFile(exportPath()));
}

void TestTfrmExpCartoline::noAtFirstQuestionLeavesOldFile()
{
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards()));
    QVERIFY(OutputFixture::put(exportPath(), "export di ieri"));
    // The modification time is taken first, to show later that the file was not rewritten at all.
    const QDateTime before = QFileInfo(exportPath()).lastModified();
    open();
    // No to the first question means no export, no second question and nothing opened.
    m_dialogs.answers.enqueue(Dialogs::Answer::No);
    QTest::mouseClick(child<PictureButton>(u"cmdEsporta"_s), Qt::LeftButton);

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(OutputFixture::contents(exportPath()), QByteArray("export di ieri"));
    QCOMPARE(QFileInfo(exportPath()).lastModified(), before);
    QVERIFY(m_dialogs.openedUrls.isEmpty());
}

void TestTfrmExpCartoline::noAtSecondQuestionDoesNotOpen()
{
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards()));
    open();
    // Yes to exporting and No to opening: the file exists, but no URL was opened.
    m_dialogs.answers.enqueue(Dialogs::Answer::Yes);
    m_dialogs.answers.enqueue(Dialogs::Answer::No);
    QTest::mouseClick(child<PictureButton>(u"cmdEsporta"_s), Qt::LeftButton);
    QCOMPARE(m_dialogs.messages.size(), 2);
    QVERIFY(QFileInfo::exists(exportPath()));
    QVERIFY(m_dialogs.openedUrls.isEmpty());
}

void TestTfrmExpCartoline::cellTypedInGridIsExported()
{
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards()));
    const QByteArray catalogBefore = OutputFixture::contents(m_catalog);
    open();
    // The window must be active for the cell editor to receive the typed keys.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    auto *grid = child<QTableView>(u"grdRecords"_s);

    // A finished edit of "Rarità" in the first row.
    const QModelIndex rarity = grid->model()->index(0, 10);
    grid->setCurrentIndex(rarity);
    // Opens the line editor on the Rarità cell of the first row; selectAll makes the typed text
    // replace the old value.
    grid->edit(rarity);
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, u"Rara Holo"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits the edit once the key has been handled.
    QTRY_COMPARE(rarity.data().toString(), u"Rara Holo"_s);

    // An edit still open when the export is clicked counts as well.
    const QModelIndex note = grid->model()->index(2, 21);
    grid->setCurrentIndex(note);
    grid->edit(note);
    editor = nullptr;
    // The editor from the first edit may still be among the viewport's children, so the visible
    // one is taken as the note cell's editor.
    for (QLineEdit *e : grid->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            editor = e;
    QVERIFY(editor);
    QTest::keyClicks(editor, u"Da <gradare> & vendere"_s);
    // The note editor is still open here, so clicking export must commit it before the file is
    // written.
    QTest::mouseClick(child<PictureButton>(u"cmdEsporta"_s), Qt::LeftButton);

    const QByteArray file = OutputFixture::contents(exportPath());
    // Both edits are in the export, the second one escaped, and the catalog file is unchanged.
    QVERIFY(file.contains(R"(<td style="text-align: left;">Rara Holo</td>)"));
    QVERIFY(!file.contains(">Comune<"));
    QVERIFY(file.contains(R"(<td style="text-align: left;">Da &lt;gradare&gt; &amp; vendere</td>)"));
    QCOMPARE(OutputFixture::contents(m_catalog), catalogBefore);
}

void TestTfrmExpCartoline::failedExportKeepsOldFile()
{
    // The program folder, where the export goes, is the folder the tmpfs is mounted on.
    const QString folder = m_dir->path();
    // The catalog lies elsewhere; the program folder is a disk of 64 KB.
    QTemporaryDir catalogDir;
    m_catalog = catalogDir.filePath(u"Carte.pkm"_s);
    QList<TScheda> cards;
    for (int i = 0; i < 400; ++i)
        cards.append(OutputFixture::card({u"Carta %1"_s.arg(i), QString(50, u's'), {}, {}, QString(250, u'd')}));
    // 400 cards of 50 + 250 characters each, 120,000 in all, do not fit in 65,536 bytes.
    QVERIFY(OutputFixture::write(m_catalog, cards));
    QString why;
    std::unique_ptr<ScratchMount> disk = ScratchMount::tmpfs(folder, 64 * 1024, &why);
    if (!disk)
        QSKIP(qPrintable(why));
    // The screen goes before the disk under it.
    auto cleanup = qScopeGuard([&] {
        m_form.reset();
        disk.reset();
    });
    // The old export is written after mounting, so it lies on the small disk.
    QVERIFY(OutputFixture::put(exportPath(), "export di ieri"));

    open();
    QTest::mouseClick(child<PictureButton>(u"cmdEsporta"_s), Qt::LeftButton);
    // The question before exporting, then an error; there is no question about opening the file.
    QCOMPARE(m_dialogs.messages.size(), 2);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Error);
    QCOMPARE(m_dialogs.lastMessage(),
             u"Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
             "Accertarsi che il file di Excel non sia già aperto."_s);
    // The failed write leaves the old export intact, and nothing is opened.
    QCOMPARE(OutputFixture::contents(exportPath()), QByteArray("export di ieri"));
    QVERIFY(m_dialogs.openedUrls.isEmpty());
}

void TestTfrmExpCartoline::readFailingPartWayOffersNoExport()
{
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards()));
    QVERIFY(OutputFixture::put(exportPath(), "export di ieri"));
    // Passes the first two records on, refuses the rest, and reports failure whatever the scan
    // returned.
    auto failing = [](const QString &path, const std::function<bool(qint64, const TScheda &)> &visit, QString *error) {
        int seen = 0;
        Catalog::scan(
            path, [&](qint64 p, const TScheda &r) { return ++seen <= 2 && visit(p, r); }, error);
        return false;
    };
    open(failing);

    // QTRY waits for the error, which may come after the window is shown.
    QTRY_COMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Error);
    QCOMPARE(m_dialogs.lastMessage(), CatalogAccessMessage::text());
    auto *cmdEsporta = child<PictureButton>(u"cmdEsporta"_s);
    // With the catalog only partly read, export is disabled, and a click on it asks nothing and
    // writes nothing.
    QVERIFY(!cmdEsporta->isEnabled());
    QTest::mouseClick(cmdEsporta, Qt::LeftButton);
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(OutputFixture::contents(exportPath()), QByteArray("export di ieri"));
    // The grid still shows the two records read before the failure.
    QCOMPARE(child<QTableView>(u"grdRecords"_s)->model()->rowCount(), 2);
}

void TestTfrmExpCartoline::unreadableCatalogOffersNoExport()
{
    // A folder in place of the catalog cannot be read as a file.
    QVERIFY(QDir().mkpath(m_catalog));
    open();
    QTRY_COMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastMessage(), CatalogAccessMessage::text());
    QVERIFY(!child<PictureButton>(u"cmdEsporta"_s)->isEnabled());
    // No export file is created.
    QVERIFY(!QFileInfo::exists(exportPath()));
}

void TestTfrmExpCartoline::hintLine()
{
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards()));
    open();
    auto *panInfo = child<QLabel>(u"panInfo"_s);
    auto *grid = child<QTableView>(u"grdRecords"_s);
    // Each button shows its own hint in panInfo while the mouse is over it, and moving onto the
    // grid clears the hint.
    const QList<QPair<QString, QString>> hints = {
        {u"cmdEsporta"_s, u"Esporta l'archivio in formato Microsoft Excel."_s},
        {u"cmdGuida"_s, u"Visualizza la pagina della guida sensibile al contesto."_s},
        {u"cmdEsci"_s, u"Esci da questo ambiente di lavoro."_s},
    };
    for (const auto &[name, hint] : hints) {
        QTest::mouseMove(child<QWidget>(name));
        QTRY_COMPARE(panInfo->text(), hint);
        QTest::mouseMove(grid->viewport(), QPoint(50, 50));
        QTRY_COMPARE(panInfo->text(), QString());
    }
    // Moving onto any of these background widgets, the grid's header among them, clears the hint
    // shown before. The mouse goes to cmdEsci first each time, so there is a hint to clear.
    for (QWidget *background : {child<QWidget>(u"shpSfondo"_s), child<QWidget>(u"shpInfo"_s),
                                child<QWidget>(u"panContainer"_s), static_cast<QWidget *>(grid->horizontalHeader())}) {
        QTest::mouseMove(child<QWidget>(u"cmdEsci"_s));
        QTRY_VERIFY(!panInfo->text().isEmpty());
        QTest::mouseMove(background, QPoint(3, 3));
        QTRY_COMPARE(panInfo->text(), QString());
    }
}

void TestTfrmExpCartoline::guideAndExit()
{
    QVERIFY(OutputFixture::put(m_catalog, {}));
    open();
    // The guide button asks for the Export topic exactly once.
    QTest::mouseClick(child<PictureButton>(u"cmdGuida"_s), Qt::LeftButton);
    QCOMPARE(m_topics, QList<HelpTopic>{HelpTopic::Export});
    // Exit hides the dialog with the Rejected result.
    QTest::mouseClick(child<PictureButton>(u"cmdEsci"_s), Qt::LeftButton);
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_form->result(), int(QDialog::Rejected));
}

// QTEST_MAIN creates the application object that widgets need.
QTEST_MAIN(TestTfrmExpCartoline)
#include "tst_tfrmexpcartoline.moc"
