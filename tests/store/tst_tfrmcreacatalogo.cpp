/*
 * Exercises the catalog-creation screen through its widgets, with a fresh temporary program folder
 * for each test. Each test also gets a new screen that is shown and active, plus a spy on its
 * closed signal. Names are either typed as key events, which pass through the screen's key filter,
 * or inserted directly, which is how a paste reaches the field. The checks look at the message
 * recorded by FakeDialogs, the file label, the entries left in the folder, and whether the screen
 * stayed open or emitted closed. kM1, kM2 and kM3 hold the exact texts for a missing name, a name
 * already in use and a successful creation.
 */
#include "support/fakedialogs.h"
#include "store/tfrmcreacatalogo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kM1 =
    QStringLiteral("Attenzione: per creare l'archivio di carte Pokémon è necessario indicarne il nome.");
const QString kM2 = QStringLiteral(
    "Attenzione: il nome dell'archivio di carte Pokémon indicato è già stato utilizzato in precedenza.\r\n\r\n"
    "Inserire un nome diverso oppure, se si desidera aprire un archivio di carte Pokémon già creato, premere il "
    "pulsante Apri archivio esistente.");
const QString kM3 =
    QStringLiteral("Il file relativo al nuovo archivio di carte Pokémon è stato creato con successo.\r\n\r\n"
                   "E' ora possibile visualizzarlo nell'elenco degli archivi esistenti.");

// Types one character the way a keyboard does, whatever the character.
void typeChar(QWidget *widget, QChar c)
{
    // Both events go straight to the widget through sendEvent, so the line edit handles them at
    // once and its text can be checked right afterwards.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
}

// Hidden files are included and "." and ".." are left out, so an empty list means nothing at all
// was written. Sorting by name makes the one-entry list comparisons exact.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestTfrmCreaCatalogo final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showStartsWithEmptyFocusedName();
    void blankNameGivesM1AndFocusBack_data();
    void blankNameGivesM1AndFocusBack();
    void createsCatalogAndCloses_data();
    void createsCatalogAndCloses();
    void usedNameGivesM2AndKeepsScreen_data();
    void usedNameGivesM2AndKeepsScreen();
    void sameNameTwiceGivesM2();
    void keyFilter_data();
    void keyFilter();
    void pastedNameIsRefused_data();
    void pastedNameIsRefused();
    void nameIsCutAt250Characters();
    void creationFailureIsReported();
    void leavingWithoutCreating_data();
    void leavingWithoutCreating();
    void guideIconOpensCatalogTopic();

private:
    // These helpers look controls up by object name on each call, so they always refer to the
    // screen created by the current init. lblFile uses its result without a null check and assumes
    // the label exists.
    QLineEdit *txtFile() const { return m_screen->findChild<QLineEdit *>(QStringLiteral("txtFile")); }
    QAbstractButton *button(const QString &name) const { return m_screen->findChild<QAbstractButton *>(name); }
    QString lblFile() const { return m_screen->findChild<QLabel *>(QStringLiteral("lblFile"))->text(); }
    void showScreen();

    // These are held by unique_ptr so that init can replace them for each test and cleanup can
    // destroy them in a set order.
    std::unique_ptr<QTemporaryDir> m_dir;
    FakeDialogs m_dialogs;
    QList<HelpTopic> m_topics;
    std::unique_ptr<TfrmCreaCatalogo> m_screen;
    std::unique_ptr<QSignalSpy> m_closed;
};

void TestTfrmCreaCatalogo::init()
{
    // A new temporary directory for each test keeps files made by one test out of the entry checks
    // of the next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_dialogs.clear();
    // The onMessage hook is reset along with the records, so a hook set in one test cannot act in
    // the next.
    m_dialogs.onMessage = nullptr;
    m_topics.clear();
    AppContext context;
    // The folder is given with a trailing slash, yet createsCatalogAndCloses expects a label with
    // a single slash before the file name.
    context.programFolder = m_dir->path() + u'/';
    context.dialogs = &m_dialogs;
    // The guide callback only records the requested topic, which guideIconOpensCatalogTopic then
    // compares.
    context.showGuide = [this](QWidget *, HelpTopic topic) { m_topics.append(topic); };
    m_screen = std::make_unique<TfrmCreaCatalogo>(context);
    // The spy is made before the screen is shown, so every emission of closed during the test is
    // counted.
    m_closed = std::make_unique<QSignalSpy>(m_screen.get(), &TfrmCreaCatalogo::closed);
    showScreen();
}

void TestTfrmCreaCatalogo::cleanup()
{
    // The spy goes first because it watches the screen. The screen goes next, and last the folder
    // it may have written into.
    m_closed.reset();
    m_screen.reset();
    m_dir.reset();
}

void TestTfrmCreaCatalogo::showScreen()
{
    m_screen->show();
    // Waiting for the window to become active gives the field real keyboard focus, which the focus
    // checks and key clicks depend on.
    QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
}

void TestTfrmCreaCatalogo::showStartsWithEmptyFocusedName()
{
    QCOMPARE(m_screen->windowTitle(), QStringLiteral(" Velmira - Creazione archivio carte Pokémon"));
    QVERIFY(txtFile()->hasFocus());
    QTest::keyClicks(txtFile(), QStringLiteral("Giungla"));
    // Text is typed and focus moved away, so the hide and show below have both a stale text and a
    // wrong focus to reset.
    txtFile()->clearFocus();
    QVERIFY(m_screen->focusWidget() != txtFile());
    m_screen->hide();
    m_screen->show();
    // After a second show the field is empty again and holds the focus.
    QVERIFY(txtFile()->text().isEmpty());
    QCOMPARE(m_screen->focusWidget(), txtFile());
    const QFont font = txtFile()->font();
    QCOMPARE(font.family(), QStringLiteral("Verdana"));
    QCOMPARE(font.pointSize(), 16);
    QVERIFY(font.bold());
}

void TestTfrmCreaCatalogo::blankNameGivesM1AndFocusBack_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("nothing") << QString();
    QTest::newRow("blanks") << QStringLiteral("     ");
    // insert puts the tabs into the field as a paste would. All three rows contain only blank
    // characters, so each must count as no name.
    QTest::newRow("pasted tabs and blanks") << QStringLiteral("\t  \t");
}

void TestTfrmCreaCatalogo::blankNameGivesM1AndFocusBack()
{
    QFETCH(QString, typed);
    txtFile()->insert(typed);
    // Focus is taken away first, so the hasFocus check below shows that the warning gave focus
    // back to the field.
    txtFile()->clearFocus();
    QVERIFY(!txtFile()->hasFocus());

    button(QStringLiteral("btnApplica"))->click();

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
    QCOMPARE(m_dialogs.lastMessage(), kM1);
    QVERIFY(txtFile()->hasFocus());
    QVERIFY(lblFile().isEmpty());
    QVERIFY(m_screen->isVisible());
    QCOMPARE(m_closed->count(), 0);
    // Nothing is left in the folder, not even a zero-byte file.
    QVERIFY(entries(m_dir->path()).isEmpty());
}

void TestTfrmCreaCatalogo::createsCatalogAndCloses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fileName");
    // The typed name is trimmed and ".pkm" is always appended, even to a name that already ends in
    // ".pkm". '|' gets through the key filter and stays in the file name.
    QTest::newRow("  Base  ") << QStringLiteral("  Base  ") << QStringLiteral("Base.pkm");
    QTest::newRow("Base.pkm") << QStringLiteral("Base.pkm") << QStringLiteral("Base.pkm.pkm");
    QTest::newRow("Team Rocket 2") << QStringLiteral("Team Rocket 2") << QStringLiteral("Team Rocket 2.pkm");
    QTest::newRow("a|b") << QStringLiteral("a|b") << QStringLiteral("a|b.pkm");
}

void TestTfrmCreaCatalogo::createsCatalogAndCloses()
{
    QFETCH(QString, typed);
    QFETCH(QString, fileName);
    QTest::keyClicks(txtFile(), typed);
    // keyClicks goes through the key filter, so this check shows that none of these characters was
    // dropped.
    QCOMPARE(txtFile()->text(), typed);

    button(QStringLiteral("btnApplica"))->click();

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Information);
    QCOMPARE(m_dialogs.lastMessage(), kM3);
    const QString path = m_dir->path() + u'/' + fileName;
    QCOMPARE(lblFile(), path);
    QCOMPARE(entries(m_dir->path()), QStringList{fileName});
    // The new catalog is an empty file of zero bytes.
    QCOMPARE(QFileInfo(path).size(), 0);
    QCOMPARE(m_closed->count(), 1);
    QVERIFY(!m_screen->isVisible());
}

void TestTfrmCreaCatalogo::usedNameGivesM2AndKeepsScreen_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("typed");
    // The match with an existing file ignores case and leading blanks: for example, "  BaSe" finds
    // base.pkm. The existing file must be left untouched and the typed text kept.
    QTest::newRow("Base over Base.pkm") << QStringLiteral("Base.pkm") << QStringLiteral("Base");
    QTest::newRow("base over BASE.PKM copied in") << QStringLiteral("BASE.PKM") << QStringLiteral("base");
    QTest::newRow("BaSe over base.pkm") << QStringLiteral("base.pkm") << QStringLiteral("  BaSe");
}

void TestTfrmCreaCatalogo::usedNameGivesM2AndKeepsScreen()
{
    QFETCH(QString, existing);
    QFETCH(QString, typed);
    QFile file(m_dir->filePath(existing));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The contents give a known size of 3376, so a rewrite or truncation of the existing file
    // would show in the size check.
    file.write(QByteArray(3376, 'x'));
    file.close();

    QTest::keyClicks(txtFile(), typed);
    button(QStringLiteral("btnApplica"))->click();

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
    QCOMPARE(m_dialogs.lastMessage(), kM2);
    QCOMPARE(entries(m_dir->path()), QStringList{existing});
    QCOMPARE(QFileInfo(m_dir->filePath(existing)).size(), 3376);
    QVERIFY(m_screen->isVisible());
    QCOMPARE(txtFile()->text(), typed);
    QCOMPARE(m_closed->count(), 0);
}

void TestTfrmCreaCatalogo::sameNameTwiceGivesM2()
{
    // The first creation closes the screen. Showing it again starts a second attempt with an
    // emptied field, and "Base" now finds the file made by the trimmed first name.
    QTest::keyClicks(txtFile(), QStringLiteral("  Base  "));
    button(QStringLiteral("btnApplica"))->click();
    QCOMPARE(m_dialogs.lastMessage(), kM3);

    showScreen();
    QTest::keyClicks(txtFile(), QStringLiteral("Base"));
    button(QStringLiteral("btnApplica"))->click();
    QCOMPARE(m_dialogs.messages.size(), 2);
    QCOMPARE(m_dialogs.lastMessage(), kM2);
    // The count is still one, so the refused second attempt did not emit closed.
    QCOMPARE(m_closed->count(), 1);
}

void TestTfrmCreaCatalogo::keyFilter_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("kept");
    for (int code : {34, 42, 47, 58, 60, 62, 63, 92, 176, 199, 209, 231, 241})
        QTest::newRow(qPrintable(QString(QChar(char16_t(code))))) << code << false;
    // Accepted, also where the low byte of the code is that of a blocked one.
    for (int code : {124, 46, 39, 233, 0x122, 0x12A, 0x1B0, 0x1C7})
        QTest::newRow(qPrintable(QString(QChar(char16_t(code))))) << code << true;
}

// Each character is typed between "ab" and "c", so a dropped character leaves "abc" and a kept one
// sits in the middle. For example, 0x12A has low byte 0x2A, which is 42 from the blocked list, and
// 0x1B0 shares 0xB0 with 176, yet both must stay.
void TestTfrmCreaCatalogo::keyFilter()
{
    QFETCH(int, code);
    QFETCH(bool, kept);
    QTest::keyClicks(txtFile(), QStringLiteral("ab"));
    typeChar(txtFile(), QChar(char16_t(code)));
    QTest::keyClicks(txtFile(), QStringLiteral("c"));
    const QString expected = kept ? QStringLiteral("ab") + QChar(char16_t(code)) + u'c' : QStringLiteral("abc");
    QCOMPARE(txtFile()->text(), expected);
}

void TestTfrmCreaCatalogo::pastedNameIsRefused_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");
    // Each refusal text names its kind of problem (blocked character, control character, reserved
    // name or edge dot) and ends by saying that no catalog was created.
    const QString blocked = QStringLiteral(
        "Attenzione: il nome dell'archivio di carte Pokémon non può contenere i caratteri \" * / : < > ? \\ ° Ç Ñ "
        "ç ñ.\r\n\r\nInserire un nome diverso, senza questi caratteri. Nessun archivio è stato creato.");
    const QString control = QStringLiteral(
        "Attenzione: il nome dell'archivio di carte Pokémon contiene caratteri non validi (per esempio tabulazioni "
        "o ritorni a capo incollati insieme al testo).\r\n\r\nInserire un nome diverso. Nessun archivio è stato "
        "creato.");
    const QString reserved = QStringLiteral(
        "Attenzione: il nome indicato è riservato dal sistema operativo e non può essere usato per un archivio di "
        "carte Pokémon.\r\n\r\nInserire un nome diverso. Nessun archivio è stato creato.");
    // Path separators are refused as blocked characters. So neither a file above the folder nor
    // one inside its sub-folder can be made.
    QTest::newRow("../fuori") << QStringLiteral("../fuori") << blocked;
    QTest::newRow("..\\fuori") << QStringLiteral("..\\fuori") << blocked;
    QTest::newRow("sotto/Base") << QStringLiteral("sotto/Base") << blocked;
    QTest::newRow("Piñata") << QStringLiteral("Piñata") << blocked;
    QTest::newRow("Ba<tab>se") << QStringLiteral("Ba\tse") << control;
    QTest::newRow("Ba<newline>se") << QStringLiteral("Ba\nse") << control;
    QTest::newRow("nul") << QStringLiteral("nul") << reserved;
    const QString dot = QStringLiteral(
        "Attenzione: il nome dell'archivio di carte Pokémon non può iniziare o terminare con un punto.\r\n\r\n"
        "Inserire un nome diverso. Nessun archivio è stato creato.");
    QTest::newRow("..") << QStringLiteral("..") << dot;
    // A blank before the dot still counts as a leading dot, which matches the trimming seen with "
    // Base  ".
    QTest::newRow(" .Base") << QStringLiteral(" .Base") << dot;
    QTest::newRow("Base. ") << QStringLiteral("Base. ") << dot;
}

void TestTfrmCreaCatalogo::pastedNameIsRefused()
{
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    // A real sub-folder exists so that "sotto/Base" would have somewhere to land. The checks below
    // confirm that it stays empty.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sotto")));

    txtFile()->insert(pasted); // what a paste does: the key filter never sees it
    button(QStringLiteral("btnApplica"))->click();

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
    QCOMPARE(m_dialogs.lastMessage(), expected);
    QCOMPARE(entries(m_dir->path()), QStringList{QStringLiteral("sotto")});
    QVERIFY(entries(m_dir->filePath(QStringLiteral("sotto"))).isEmpty());
    // This relative path points next to the temporary directory, outside it, which is where
    // "../fuori" would have put its file.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("../fuori.pkm"))));
    QVERIFY(lblFile().isEmpty());
    QVERIFY(m_screen->isVisible());
    QVERIFY(txtFile()->hasFocus());
    QCOMPARE(m_closed->count(), 0);
}

void TestTfrmCreaCatalogo::nameIsCutAt250Characters()
{
    // Inserting 300 characters leaves 250 in the field, so the limit belongs to the field itself.
    // The created file is named with 250 letters plus ".pkm".
    txtFile()->insert(QString(300, u'x'));
    QCOMPARE(txtFile()->text().size(), 250);
    button(QStringLiteral("btnApplica"))->click();
    QCOMPARE(m_dialogs.lastMessage(), kM3);
    QCOMPARE(entries(m_dir->path()), QStringList{QString(250, u'x') + QStringLiteral(".pkm")});
}

void TestTfrmCreaCatalogo::creationFailureIsReported()
{
    QTest::keyClicks(txtFile(), QStringLiteral("Base"));
    // The drive holding the program folder went away.
    QVERIFY(QDir(m_dir->path()).removeRecursively());

    // With the folder gone, creation fails. An error is shown rather than a warning, no folder is
    // recreated, and the screen keeps the typed name for another try.
    button(QStringLiteral("btnApplica"))->click();

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Error);
    QCOMPARE(m_dialogs.lastMessage(),
             QStringLiteral("Attenzione: non è stato possibile creare il file del nuovo archivio di carte "
                            "Pokémon.\r\n\r\nLa cartella del programma non è più disponibile (per esempio perché "
                            "il supporto rimovibile è stato scollegato)."));
    QVERIFY(!QFileInfo::exists(m_dir->path()));
    QVERIFY(m_screen->isVisible());
    QCOMPARE(txtFile()->text(), QStringLiteral("Base"));
    QCOMPARE(m_closed->count(), 0);
}

void TestTfrmCreaCatalogo::leavingWithoutCreating_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("ANNULLA") << false;
    QTest::newRow("close box") << true;
}

void TestTfrmCreaCatalogo::leavingWithoutCreating()
{
    QFETCH(bool, closeBox);
    QTest::keyClicks(txtFile(), QStringLiteral("Base"));
    // The cancel button and the window's close box must each emit closed once, show no message and
    // create nothing, even with a name typed.
    if (closeBox)
        m_screen->close();
    else
        button(QStringLiteral("btnAnnulla"))->click();

    QCOMPARE(m_closed->count(), 1);
    QVERIFY(!m_screen->isVisible());
    QVERIFY(m_dialogs.messages.isEmpty());
    QVERIFY(entries(m_dir->path()).isEmpty());
}

void TestTfrmCreaCatalogo::guideIconOpensCatalogTopic()
{
    // imgGuida is found as a button. A click asks the guide for the catalogs topic and leaves the
    // screen open.
    button(QStringLiteral("imgGuida"))->click();
    QCOMPARE(m_topics, QList<HelpTopic>{HelpTopic::Catalogs});
    QVERIFY(m_screen->isVisible());
}

QTEST_MAIN(TestTfrmCreaCatalogo)
#include "tst_tfrmcreacatalogo.moc"
