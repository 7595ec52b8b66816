/*
 * Tests the catalog-opening screen TfrmApriCatalogo through its own widgets: buttons and the list
 * are found by object name and driven with real mouse clicks, so those object names are part of
 * what the screen must keep. Each test function gets a fresh temporary folder as the program
 * folder from init(). A FakeDialogs object records every message the screen shows and answers its
 * questions from a queue; with an empty queue the tests expect a question to be taken as yes. Two
 * signal spies count closedToLauncher and catalogChosen, and a guide callback collects the help
 * topics asked for.
 */
#include "support/fakedialogs.h"
#include "base/backgroundtask.h"
#include "store/safetycopies.h"
#include "store/tfrmapricatalogo.h"
#include "store/tfrmripristina.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The exact texts the screen must show, compared whole with lastMessage(), so any change of
// wording in the screen has to be made here too.
const QString kM4 = QStringLiteral("Attenzione: l'elenco non contiene nessun archivio.");
const QString kM5 = QStringLiteral(
    "Attenzione: selezionare l'archivio di carte Pokémon dall'elenco prima di premere il pulsante Apri archivio.");
const QString kM6 = QStringLiteral("Attenzione: l'elenco non contiene nessun archivio di carte Pokémon.");
const QString kM7 = QStringLiteral(
    "Attenzione: selezionare dall'elenco l'archivio da eliminare prima di premere il pulsante del cestino.");
// The blank lines inside the question are written as \r\n pairs, and the comparison is exact, so
// plain \n in the screen would not match.
const QString kM8 = QStringLiteral(
    "Si sta per eliminare l'archivio di carte Pokémon selezionato. Si ricorda che il file eliminato non potrà "
    "essere recuperato.\r\n\r\nSi conferma l'eliminazione dell'archivio?");
const QString kM9 = QStringLiteral("L'archivio di carte Pokémon è stato eliminato con successo.");

QString countLine(int n)
{
    return QStringLiteral("Sono stati creati %1 archivi di carte Pokémon.").arg(n);
}

} // namespace

// One test object serves every test function, so everything a test leaves behind is rebuilt in
// init() and torn down in cleanup().
class TestTfrmApriCatalogo final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsCatalogsSortedWithCountLine();
    void unselectedEntriesLookAlike();
    void emptyFolder_data();
    void emptyFolder();
    void noSelection_data();
    void noSelection();
    void openHandsCatalogToEditor_data();
    void openHandsCatalogToEditor();
    void leavingWithoutChoosing_data();
    void leavingWithoutChoosing();
    void everyShowStartsAfresh();
    void deleteDeclinedChangesNothing();
    void deleteConfirmedRemovesOnlyTheCatalogFile();
    void deletingTheLastCatalog();
    void deleteUsesTheListedFileName();
    void deleteFailureIsReported_data();
    void deleteFailureIsReported();
    void guideIconOpensCatalogTopic();
    void untrimmedNameIsRenamedBeforeOpening();
    void untrimmedNameNotRenamedWhenDeclined();
    void untrimmedNameBesideTheTrimmedOneIsNotOpened();
    void restoreBringsBackADeletedCatalog();

private:
    // Writes records blocks of 3376 spaces, or an empty file for 0, so a later size check such as
    // 2 * 3376 shows whether the screen changed the file.
    void touch(const QString &name, int records = 0);
    void showScreen();
    void select(const QString &text);
    QStringList listed() const;
    // Each call looks the widget up again by object name, so the helpers keep working after the
    // screen refills or reshows its list.
    QListWidget *lstFiles() const { return m_screen->findChild<QListWidget *>(QStringLiteral("lstFiles")); }
    QString label(const QString &name) const { return m_screen->findChild<QLabel *>(name)->text(); }
    void click(const QString &name) { m_screen->findChild<QAbstractButton *>(name)->click(); }

    // Held by pointer so that each init() gets a new, empty folder and cleanup() deletes it with
    // everything the test created.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    // Member rather than local, because the screen keeps the pointer given in the context for its
    // whole life.
    FakeDialogs m_dialogs;
    QList<HelpTopic> m_topics;
    std::unique_ptr<TfrmApriCatalogo> m_screen;
    // Both spies are created after the screen and connected to it, so they count only what the
    // screen emits during the current test.
    std::unique_ptr<QSignalSpy> m_toLauncher;
    std::unique_ptr<QSignalSpy> m_chosen;
};

void TestTfrmApriCatalogo::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Ends with a slash because the tests build paths as m_folder + name and compare them with the
    // path the screen emits.
    m_folder = m_dir->path() + u'/';
    // Cleared here because the fake and the topic list outlive each test function, and leftover
    // messages would break counts such as messages.size() == 1.
    m_dialogs.clear();
    m_topics.clear();
    AppContext context;
    context.programFolder = m_folder;
    context.dialogs = &m_dialogs;
    context.showGuide = [this](QWidget *, HelpTopic topic) { m_topics.append(topic); };
    m_screen = std::make_unique<TfrmApriCatalogo>(context);
    m_toLauncher = std::make_unique<QSignalSpy>(m_screen.get(), &TfrmApriCatalogo::closedToLauncher);
    m_chosen = std::make_unique<QSignalSpy>(m_screen.get(), &TfrmApriCatalogo::catalogChosen);
}

void TestTfrmApriCatalogo::cleanup()
{
    // The spies go before the screen they watch, and the screen before the folder it lists.
    m_toLauncher.reset();
    m_chosen.reset();
    m_screen.reset();
    m_dir.reset();
}

void TestTfrmApriCatalogo::touch(const QString &name, int records)
{
    QFile file(m_folder + name);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(name));
    file.write(QByteArray(records * 3376, ' '));
}

// Waits until the window is exposed so that item rectangles, clicks and grabbed pixels refer to a
// laid out list.
void TestTfrmApriCatalogo::showScreen()
{
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
}

// Requires exactly one item with that text, clicks the centre of its rectangle in the viewport as
// a user would, and then checks that this item alone ended up selected.
void TestTfrmApriCatalogo::select(const QString &text)
{
    const QList<QListWidgetItem *> items = lstFiles()->findItems(text, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    const QRect rect = lstFiles()->visualItemRect(items.constFirst());
    QTest::mouseClick(lstFiles()->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(lstFiles()->selectedItems(), items);
}

// Item texts in the order the list shows them, so comparisons also check the sort.
QStringList TestTfrmApriCatalogo::listed() const
{
    QStringList texts;
    for (int i = 0; i < lstFiles()->count(); ++i)
        texts.append(lstFiles()->item(i)->text());
    return texts;
}

void TestTfrmApriCatalogo::listsCatalogsSortedWithCountLine()
{
    // A mix of case and doubled extensions that should be listed, two other files that should not,
    // and a .pkm file inside a subfolder that should not be listed either.
    for (const QString &name : {QStringLiteral("zeta.pkm"), QStringLiteral("BASE.PKM"), QStringLiteral("alfa.pkm"),
                                QStringLiteral("_extra.pkm"), QStringLiteral("Base.pkm.pkm"),
                                QStringLiteral("note.txt"), QStringLiteral("unins000.dll")})
        touch(name);
    QVERIFY(QDir(m_folder).mkpath(QStringLiteral("Foto_Carte")));
    touch(QStringLiteral("Foto_Carte/nascosto.pkm"));

    showScreen();

    QCOMPARE(m_screen->windowTitle(), QStringLiteral(" Velmira - Apertura archivio carte Pokémon"));
    // The order ignores case and puts "_extra.pkm" first; "BASE.PKM" comes before "Base.pkm.pkm"
    // because it is its prefix once case is ignored.
    QCOMPARE(listed(),
             (QStringList{QStringLiteral("_extra.pkm"), QStringLiteral("alfa.pkm"), QStringLiteral("BASE.PKM"),
                          QStringLiteral("Base.pkm.pkm"), QStringLiteral("zeta.pkm")}));
    for (int i = 0; i < lstFiles()->count(); ++i) {
        const QListWidgetItem *item = lstFiles()->item(i);
        QCOMPARE(item->font().family(), QStringLiteral("Courier New"));
        QCOMPARE(item->font().pixelSize(), 14);
        QCOMPARE(item->foreground().color(), QColor(Qt::black));
    }
    // Five, not seven or eight: the .txt and .dll files and the file inside Foto_Carte are left
    // out of the count as well as the list.
    QCOMPARE(label(QStringLiteral("lblCreati")), countLine(5));
    QVERIFY(lstFiles()->selectedItems().isEmpty());
    // On first show neither label is visible, whatever the list holds.
    QVERIFY(!m_screen->findChild<QLabel *>(QStringLiteral("lblMemory"))->isVisible());
    QVERIFY(!m_screen->findChild<QLabel *>(QStringLiteral("lblFile"))->isVisible());
}

void TestTfrmApriCatalogo::unselectedEntriesLookAlike()
{
    touch(QStringLiteral("alfa.pkm"));
    touch(QStringLiteral("beta.pkm"));
    showScreen();
    // The window must be active for setFocus to give the list real keyboard focus, which is what
    // makes its first entry current.
    m_screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
    // Reaching the list with the keyboard makes its first entry the current
    // one, without selecting it: it must not look selected, or APRI ARCHIVIO
    // would answer "select a catalog" with one apparently chosen.
    lstFiles()->setFocus(Qt::TabFocusReason);
    QVERIFY(lstFiles()->hasFocus());
    QVERIFY(lstFiles()->selectedItems().isEmpty());

    const QImage image = lstFiles()->viewport()->grab().toImage();
    const QRect first = lstFiles()->visualItemRect(lstFiles()->item(0));
    const QRect second = lstFiles()->visualItemRect(lstFiles()->item(1));
    // Sampled near the right edge of the row, past the text, so the pixel is the row background
    // rather than a glyph.
    const int x = first.right() - 4; // past the text
    QCOMPARE(image.pixelColor(x, first.center().y()), image.pixelColor(x, second.center().y()));
    // Both the current-but-unselected row and an ordinary row must show plain white.
    QCOMPARE(image.pixelColor(x, first.center().y()), QColor(Qt::white));

    // A selected entry still stands out.
    select(QStringLiteral("beta.pkm"));
    const QImage selected = lstFiles()->viewport()->grab().toImage();
    // The same spot on the selected second row must differ from white, so the check above is not
    // passing because no highlight is drawn at all.
    QVERIFY(selected.pixelColor(x, second.center().y()) != QColor(Qt::white));
}

void TestTfrmApriCatalogo::emptyFolder_data()
{
    // One row per button; each finds the same empty list but warns with its own text.
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("expected");
    QTest::newRow("APRI ARCHIVIO") << QStringLiteral("btnApri") << kM4;
    QTest::newRow("waste bin") << QStringLiteral("btnElimina") << kM6;
}

void TestTfrmApriCatalogo::emptyFolder()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, expected);
    // A .pkm.bak file is in the folder yet does not end in .pkm, so the list stays empty and the
    // count reads zero.
    touch(QStringLiteral("Base.pkm.bak"));
    showScreen();
    QCOMPARE(lstFiles()->count(), 0);
    QCOMPARE(label(QStringLiteral("lblCreati")), countLine(0));

    click(buttonName);

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
    QCOMPARE(m_dialogs.lastMessage(), expected);
    QVERIFY(m_screen->isVisible());
    // A warning keeps the screen open and emits neither signal.
    QCOMPARE(m_toLauncher->count() + m_chosen->count(), 0);
}

void TestTfrmApriCatalogo::noSelection_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("expected");
    QTest::newRow("APRI ARCHIVIO") << QStringLiteral("btnApri") << kM5;
    QTest::newRow("waste bin") << QStringLiteral("btnElimina") << kM7;
}

void TestTfrmApriCatalogo::noSelection()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, expected);
    // Two catalogs and no selection: both buttons must refuse before touching any file.
    touch(QStringLiteral("Base.pkm"));
    touch(QStringLiteral("Giungla.pkm"));
    showScreen();

    click(buttonName);

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
    QCOMPARE(m_dialogs.lastMessage(), expected);
    // Nothing was deleted from the list or the disk by the refused delete.
    QCOMPARE(listed().size(), 2);
    QVERIFY(QFileInfo::exists(m_folder + QStringLiteral("Base.pkm")));
    QVERIFY(QFileInfo::exists(m_folder + QStringLiteral("Giungla.pkm")));
    QVERIFY(m_screen->isVisible());
    QCOMPARE(m_toLauncher->count() + m_chosen->count(), 0);
}

// catalogName is the file name with its last ".pkm" dropped and case and inner blanks kept:
// "BASE.PKM" gives "BASE", "Base.pkm.pkm" gives "Base.pkm".
void TestTfrmApriCatalogo::openHandsCatalogToEditor_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("catalogName");
    QTest::addColumn<bool>("doubleClick");
    // A double-click on the catalog in the list is the same as APRI ARCHIVIO.
    for (const bool doubleClick : {false, true}) {
        const char *how = doubleClick ? "double-click" : "APRI ARCHIVIO";
        QTest::addRow("Base.pkm, %s", how) << QStringLiteral("Base.pkm") << QStringLiteral("Base") << doubleClick;
        QTest::addRow("BASE.PKM copied in, %s", how)
            << QStringLiteral("BASE.PKM") << QStringLiteral("BASE") << doubleClick;
        QTest::addRow("Base.pkm.pkm, %s", how)
            << QStringLiteral("Base.pkm.pkm") << QStringLiteral("Base.pkm") << doubleClick;
        QTest::addRow("Team Rocket.pkm, %s", how)
            << QStringLiteral("Team Rocket.pkm") << QStringLiteral("Team Rocket") << doubleClick;
    }
}

void TestTfrmApriCatalogo::openHandsCatalogToEditor()
{
    QFETCH(QString, fileName);
    QFETCH(QString, catalogName);
    QFETCH(bool, doubleClick);
    // A second catalog is listed so that the one opened must really be the one selected, not the
    // only entry.
    touch(QStringLiteral("altro.pkm"));
    touch(fileName, 2);
    showScreen();

    if (doubleClick) {
        const QList<QListWidgetItem *> items = lstFiles()->findItems(fileName, Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        const QPoint at = lstFiles()->visualItemRect(items.constFirst()).center();
        // As the mouse does it: a press and release, then the double-click.
        QTest::mouseClick(lstFiles()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(lstFiles()->viewport(), Qt::LeftButton, {}, at);
    } else {
        select(fileName);
        click(QStringLiteral("btnApri"));
    }

    QVERIFY(m_dialogs.messages.isEmpty());
    QCOMPARE(m_toLauncher->count(), 0);
    QCOMPARE(m_chosen->count(), 1);
    // The first argument is the full path in the program folder, the second the catalog name
    // derived from the file name.
    QCOMPARE(m_chosen->constFirst().at(0).toString(), m_folder + fileName);
    QCOMPARE(m_chosen->constFirst().at(1).toString(), catalogName);
    // Choosing a catalog hides the screen and sends nothing to the launcher.
    QVERIFY(!m_screen->isVisible());
    // Opening reads and changes nothing.
    QCOMPARE(QFileInfo(m_folder + fileName).size(), 2 * 3376);
}

void TestTfrmApriCatalogo::leavingWithoutChoosing_data()
{
    // Leaving by ANNULLA and by the window's close box must behave the same.
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("ANNULLA") << false;
    QTest::newRow("close box") << true;
}

void TestTfrmApriCatalogo::leavingWithoutChoosing()
{
    QFETCH(bool, closeBox);
    touch(QStringLiteral("Base.pkm"));
    showScreen();
    // A catalog is selected first to show that leaving ignores the selection.
    select(QStringLiteral("Base.pkm"));
    if (closeBox)
        m_screen->close();
    else
        click(QStringLiteral("btnAnnulla"));

    // Exactly one signal to the launcher, none to the editor, and no message.
    QCOMPARE(m_toLauncher->count(), 1);
    QCOMPARE(m_chosen->count(), 0);
    QVERIFY(!m_screen->isVisible());
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestTfrmApriCatalogo::everyShowStartsAfresh()
{
    touch(QStringLiteral("Base.pkm"));
    showScreen();
    select(QStringLiteral("Base.pkm"));
    // The first show ends with a catalog chosen and the screen hidden.
    click(QStringLiteral("btnApri"));

    // Meanwhile a catalog was created.
    touch(QStringLiteral("Giungla.pkm"));
    showScreen();
    // The reshown list is read from disk again, includes the new file and has no selection carried
    // over.
    QCOMPARE(listed(), (QStringList{QStringLiteral("Base.pkm"), QStringLiteral("Giungla.pkm")}));
    QCOMPARE(label(QStringLiteral("lblCreati")), countLine(2));
    QVERIFY(lstFiles()->selectedItems().isEmpty());

    // Closing now goes back to the launcher, not to the editor.
    m_screen->close();
    // Closing after the reshow emits only closedToLauncher; the earlier choice is not sent again.
    QCOMPARE(m_chosen->count(), 1);
    QCOMPARE(m_toLauncher->count(), 1);
}

void TestTfrmApriCatalogo::deleteDeclinedChangesNothing()
{
    touch(QStringLiteral("Base.pkm"), 1);
    touch(QStringLiteral("Giungla.pkm"));
    showScreen();
    select(QStringLiteral("Base.pkm"));
    // One No queued, so the confirmation question is declined.
    m_dialogs.answers.enqueue(Dialogs::Answer::No);

    click(QStringLiteral("btnElimina"));

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Question);
    QCOMPARE(m_dialogs.lastMessage(), kM8);
    // The catalog keeps its single 3376-byte block, and the selection stays on it for another try.
    QCOMPARE(QFileInfo(m_folder + QStringLiteral("Base.pkm")).size(), 3376);
    QCOMPARE(listed(), (QStringList{QStringLiteral("Base.pkm"), QStringLiteral("Giungla.pkm")}));
    QCOMPARE(lstFiles()->selectedItems().size(), 1);
    QCOMPARE(lstFiles()->selectedItems().constFirst()->text(), QStringLiteral("Base.pkm"));
    QVERIFY(m_screen->isVisible());
}

void TestTfrmApriCatalogo::deleteConfirmedRemovesOnlyTheCatalogFile()
{
    // Nothing is queued, so the confirmation is taken as yes; the photos and attachment are named
    // after Base to show that deletion does not follow the name into those folders.
    touch(QStringLiteral("Base.pkm"), 3);
    touch(QStringLiteral("Giungla.pkm"));
    touch(QStringLiteral("Fossili.pkm"));
    QVERIFY(QDir(m_folder).mkpath(QStringLiteral("Foto_Carte")));
    QVERIFY(QDir(m_folder).mkpath(QStringLiteral("Documenti_Allegati")));
    touch(QStringLiteral("Foto_Carte/Base_Foto_A_1.jpg"));
    touch(QStringLiteral("Foto_Carte/Base_Foto_B_1.jpg"));
    touch(QStringLiteral("Documenti_Allegati/ricevuta.pdf"));
    touch(QStringLiteral("Base.storico"));
    showScreen();
    select(QStringLiteral("Base.pkm"));

    click(QStringLiteral("btnElimina"));

    // The question stays as it is; the value history goes without a word.
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral("Base.storico")));
    QCOMPARE(m_dialogs.messages.size(), 2);
    QCOMPARE(m_dialogs.messages.at(0).text, kM8);
    QCOMPARE(m_dialogs.messages.at(1).kind, Dialogs::Kind::Information);
    QCOMPARE(m_dialogs.messages.at(1).text, kM9);
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral("Base.pkm")));
    // Photos and attachments of the deleted catalog are kept.
    QVERIFY(QFileInfo::exists(m_folder + QStringLiteral("Foto_Carte/Base_Foto_A_1.jpg")));
    QVERIFY(QFileInfo::exists(m_folder + QStringLiteral("Foto_Carte/Base_Foto_B_1.jpg")));
    QVERIFY(QFileInfo::exists(m_folder + QStringLiteral("Documenti_Allegati/ricevuta.pdf")));
    // The list is refilled from disk, the count drops to two and the selection is cleared.
    QCOMPARE(listed(), (QStringList{QStringLiteral("Fossili.pkm"), QStringLiteral("Giungla.pkm")}));
    QCOMPARE(label(QStringLiteral("lblCreati")), countLine(2));
    QVERIFY(lstFiles()->selectedItems().isEmpty());
    QVERIFY(m_screen->isVisible());
    QCOMPARE(m_toLauncher->count() + m_chosen->count(), 0);

    // With nothing selected after the refill, a second press asks for a selection.
    click(QStringLiteral("btnElimina"));
    QCOMPARE(m_dialogs.lastMessage(), kM7);
}

void TestTfrmApriCatalogo::deletingTheLastCatalog()
{
    touch(QStringLiteral("Base.pkm"));
    showScreen();
    // With one catalog the count reads one before the delete.
    QCOMPARE(label(QStringLiteral("lblCreati")), countLine(1));
    select(QStringLiteral("Base.pkm"));

    click(QStringLiteral("btnElimina"));

    // After the last catalog goes, the list is empty, the count reads zero and APRI ARCHIVIO gives
    // the empty-list warning, not the no-selection one.
    QCOMPARE(m_dialogs.lastMessage(), kM9);
    QCOMPARE(lstFiles()->count(), 0);
    QCOMPARE(label(QStringLiteral("lblCreati")), countLine(0));
    click(QStringLiteral("btnApri"));
    QCOMPARE(m_dialogs.lastMessage(), kM4);
}

void TestTfrmApriCatalogo::deleteUsesTheListedFileName()
{
    // A file copied in with a blank before its name stands beside the
    // catalog whose name it would have once trimmed.
    touch(QStringLiteral(" Base.pkm"));
    // The trimmed-name catalog has four blocks so its size proves it was left alone.
    touch(QStringLiteral("Base.pkm"), 4);
    showScreen();
    QCOMPARE(listed(), (QStringList{QStringLiteral(" Base.pkm"), QStringLiteral("Base.pkm")}));
    select(QStringLiteral(" Base.pkm"));

    click(QStringLiteral("btnElimina"));

    // Only the file whose exact listed name was selected, leading blank included, is removed.
    QCOMPARE(m_dialogs.lastMessage(), kM9);
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral(" Base.pkm")));
    QCOMPARE(QFileInfo(m_folder + QStringLiteral("Base.pkm")).size(), 4 * 3376);
    QCOMPARE(listed(), QStringList{QStringLiteral("Base.pkm")});
}

void TestTfrmApriCatalogo::deleteFailureIsReported_data()
{
    QTest::addColumn<bool>("replacedByFolder");
    QTest::addColumn<QString>("expectedStart");
    // Shared start of both error messages, with \r\n blank lines as the screen writes them.
    const QString head =
        QStringLiteral("Attenzione: non è stato possibile eliminare l'archivio di carte Pokémon selezionato.\r\n\r\n");
    QTest::newRow("file gone meanwhile") << false
                                         << head
            + QStringLiteral("Il file dell'archivio non si trova più nella cartella del programma: potrebbe "
                             "essere stato spostato o eliminato nel frattempo.");
    // This message ends with a detail text from the system that varies, so only the start is
    // compared.
    QTest::newRow("system refuses") << true
                                    << head
            + QStringLiteral("Il sistema non ha consentito l'eliminazione del file, che potrebbe essere in "
                             "uso da parte di un altro programma.\r\n\r\nDettaglio: ");
}

void TestTfrmApriCatalogo::deleteFailureIsReported()
{
    QFETCH(bool, replacedByFolder);
    QFETCH(QString, expectedStart);
    touch(QStringLiteral("Base.pkm"));
    touch(QStringLiteral("Giungla.pkm"));
    showScreen();
    select(QStringLiteral("Base.pkm"));
    // The file is removed after the list was filled, so the screen still shows it when the delete
    // is confirmed.
    QVERIFY(QFile::remove(m_folder + QStringLiteral("Base.pkm")));
    // A folder with something inside, under the same name, cannot be removed as a file, so the
    // removal itself fails.
    if (replacedByFolder)
        QVERIFY(QDir(m_folder).mkpath(QStringLiteral("Base.pkm/dentro")));

    click(QStringLiteral("btnElimina"));

    // The confirmation comes first, then the error.
    QCOMPARE(m_dialogs.messages.size(), 2);
    QCOMPARE(m_dialogs.messages.at(0).text, kM8);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Error);
    QVERIFY2(m_dialogs.lastMessage().startsWith(expectedStart), qPrintable(m_dialogs.lastMessage()));
    // After the error the list is refilled from disk; the folder named Base.pkm is not listed, and
    // the other catalog is untouched.
    QCOMPARE(listed(), QStringList{QStringLiteral("Giungla.pkm")});
    QCOMPARE(label(QStringLiteral("lblCreati")), countLine(1));
    QVERIFY(QFileInfo::exists(m_folder + QStringLiteral("Giungla.pkm")));
    QVERIFY(m_screen->isVisible());
}

void TestTfrmApriCatalogo::guideIconOpensCatalogTopic()
{
    showScreen();
    click(QStringLiteral("imgGuida"));
    // The guide icon asks for the catalogs topic once and leaves the screen open.
    QCOMPARE(m_topics, QList<HelpTopic>{HelpTopic::Catalogs});
    QVERIFY(m_screen->isVisible());
}

void TestTfrmApriCatalogo::untrimmedNameIsRenamedBeforeOpening()
{
    // Copied in from elsewhere with a blank in front: its photos are named
    // after "Base", so the file takes that name too.
    touch(QStringLiteral(" Base.pkm"), 2);
    showScreen();
    select(QStringLiteral(" Base.pkm"));

    // No answer is queued, so the rename question is taken as yes.
    click(QStringLiteral("btnApri"));

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Question);
    // The question quotes the listed name with its blank and the trimmed name it will get.
    QVERIFY(m_dialogs.lastMessage().contains(QStringLiteral("\" Base.pkm\"")));
    QVERIFY(m_dialogs.lastMessage().contains(QStringLiteral("rinominato in \"Base.pkm\"")));
    QCOMPARE(m_chosen->count(), 1);
    // The editor receives the renamed path and the trimmed catalog name; the old name is gone and
    // the content size is unchanged.
    QCOMPARE(m_chosen->constFirst().at(0).toString(), m_folder + QStringLiteral("Base.pkm"));
    QCOMPARE(m_chosen->constFirst().at(1).toString(), QStringLiteral("Base"));
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral(" Base.pkm")));
    QCOMPARE(QFileInfo(m_folder + QStringLiteral("Base.pkm")).size(), 2 * 3376);
}

void TestTfrmApriCatalogo::untrimmedNameNotRenamedWhenDeclined()
{
    // A blank before the extension counts too: the name before ".pkm" is what gets trimmed.
    touch(QStringLiteral("Base .pkm"), 2);
    showScreen();
    select(QStringLiteral("Base .pkm"));
    m_dialogs.answers.enqueue(Dialogs::Answer::No);

    click(QStringLiteral("btnApri"));

    QCOMPARE(m_dialogs.messages.size(), 1);
    // Declining the rename opens nothing and leaves the file as listed with its size unchanged.
    QCOMPARE(m_chosen->count() + m_toLauncher->count(), 0);
    QVERIFY(m_screen->isVisible());
    QCOMPARE(listed(), QStringList{QStringLiteral("Base .pkm")});
    QCOMPARE(QFileInfo(m_folder + QStringLiteral("Base .pkm")).size(), 2 * 3376);
}

void TestTfrmApriCatalogo::untrimmedNameBesideTheTrimmedOneIsNotOpened()
{
    // Both names exist, with different sizes, so any renaming or overwriting would show in the
    // sizes.
    touch(QStringLiteral(" Base.pkm"), 2);
    touch(QStringLiteral("Base.pkm"), 3);
    showScreen();
    select(QStringLiteral(" Base.pkm"));

    click(QStringLiteral("btnApri"));

    // Asked, then refused: opening it would write over the photos of Base.
    QCOMPARE(m_dialogs.messages.size(), 2);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
    QVERIFY(m_dialogs.lastMessage().contains(QStringLiteral("esiste già il file \"Base.pkm\"")));
    QCOMPARE(m_chosen->count() + m_toLauncher->count(), 0);
    QVERIFY(m_screen->isVisible());
    QCOMPARE(QFileInfo(m_folder + QStringLiteral(" Base.pkm")).size(), 2 * 3376);
    QCOMPARE(QFileInfo(m_folder + QStringLiteral("Base.pkm")).size(), 3 * 3376);
}

// RIPRISTINA opens the restore screen on the selected catalog; a catalog
// deleted by mistake comes back from its safety copy and is listed again.
void TestTfrmApriCatalogo::restoreBringsBackADeletedCatalog()
{
    touch(QStringLiteral("Base.pkm"), 2);
    touch(QStringLiteral("Altro.pkm"), 1);
    // The test needs the outcome Made, so the copy exists and holds Base.pkm with its two blocks
    // before the catalog is deleted.
    SafetyCopies::Options force;
    force.force = true;
    QCOMPARE(SafetyCopies(m_folder).make(QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7)), force).outcome,
             SafetyCopies::Result::Outcome::Made);
    showScreen();
    select(QStringLiteral("Base.pkm"));
    click(QStringLiteral("btnElimina"));
    // Only Altro.pkm remains and is selected, so the restore screen should open on Altro, not on
    // the deleted catalog.
    QCOMPARE(listed(), QStringList{QStringLiteral("Altro.pkm")});
    select(QStringLiteral("Altro.pkm"));

    QString shownFirst;
    bool restored = false;
    // Queued with delay zero so that it runs once the modal restore screen, opened by the click
    // below, is running its own event loop.
    QTimer::singleShot(0, m_screen.get(), [&] {
        auto *screen = qobject_cast<TfrmRipristina *>(QApplication::activeModalWidget());
        if (screen) {
            // Waited for here, in the modal window's own turn of the event
            // loop: the task's end is delivered by wait() itself.
            const auto settle = [screen] {
                // Keeps waiting while the task runs; the loop ends as soon as the task is no
                // longer running or wait() returns false.
                while (screen->task()->isRunning() && screen->task()->wait(20000)) {
                }
            };
            settle();
            // Read before changing the combo, to check which catalog the restore screen started
            // on.
            shownFirst = screen->findChild<QComboBox *>(QStringLiteral("cboArchivio"))->currentText();
            auto *archivio = screen->findChild<QComboBox *>(QStringLiteral("cboArchivio"));
            archivio->setCurrentIndex(archivio->findText(QStringLiteral("Base")));
            // Emitted by hand because setCurrentIndex only emits currentIndexChanged; activated is
            // what a user's choice emits.
            emit archivio->activated(archivio->currentIndex());
            screen->findChild<QAbstractButton *>(QStringLiteral("btnRipristina"))->click();
            settle();
            // Taken after the restore task has settled, so it reflects the finished restore.
            restored = screen->lastRestored().outcome == SafetyCopies::Restored::Outcome::Restored;
        }
        // Closed in every case, even when the modal is not the restore screen, so that the click
        // below returns instead of waiting forever.
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    click(QStringLiteral("btnRipristina"));

    QCOMPARE(shownFirst, QStringLiteral("Altro"));
    QVERIFY(restored);
    // Once the restore screen closes, the list is refilled and the restored catalog is back with
    // its original size.
    QCOMPARE(listed(), (QStringList{QStringLiteral("Altro.pkm"), QStringLiteral("Base.pkm")}));
    QCOMPARE(QFileInfo(m_folder + QStringLiteral("Base.pkm")).size(), 2 * 3376);
    // Still selected as before.
    QCOMPARE(lstFiles()->currentItem()->text(), QStringLiteral("Altro.pkm"));
    // Restoring neither leaves the screen nor chooses a catalog.
    QCOMPARE(m_toLauncher->count() + m_chosen->count(), 0);
}

// Builds a full QApplication rather than a GUI-less one, because the tests show windows, click
// widgets and grab their pixels.
QTEST_MAIN(TestTfrmApriCatalogo)
#include "tst_tfrmapricatalogo.moc"
