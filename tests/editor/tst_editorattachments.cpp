/*
 * Drives the card editor TfrmCartoline through its attachments screen TfrmAllegaCartella, with
 * fake dialogs answering file choices, message boxes and opened links. Each test starts in a fresh
 * temporary folder. When a test needs a card, it writes a record with TestFiles and shows it with
 * openChosenRecord. onAttachmentsScreen clicks cmdFile and acts on the modal screen from a queued
 * timer. The test then reads back what the editor would save, and after cmdSalva what
 * Catalog::readAt finds in the file. Files chosen on the screen end up copied into the
 * Documenti_Allegati folder beside the catalog.
 */
#include "editor/tfrmallegacartella.h"
#include "editor/tfrmcartoline.h"
#include "store/catalogfile.h"
#include "support/fakedialogs.h"
#include "support/testfiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Creates the parent folders first, since test files live in subfolders such as Scansioni that the
// fresh temporary folder does not have.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    return TestFiles::writeBytes(path, bytes);
}

// The six attachment fields in the order the screen's boxes are listed: the three file names, then
// the three descriptions.
const TScheda::Field kAttachmentFields[] = {TScheda::File01, TScheda::File02, TScheda::File03,
                                            TScheda::Desc01, TScheda::Desc02, TScheda::Desc03};

} // namespace

// The attachments screen as the card editor uses it: opened by cmdFile with
// the card's three files and descriptions, handing them back on "Applica e
// chiudi", and the values reaching the record with the next save.
class TestEditorAttachments final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void screenStartsFromTheShownCard();
    void applyThenSaveStoresNamesAndDescriptions();
    void eraserThenSaveKeepsTheDescription();
    void annullaLeavesTheCardAndTheCopy();
    void nameWithFoldersComesBackBare();

private:
    // Catalog and attachments folder both sit in the temporary folder, which init also hands to
    // the editor as its base path.
    QString catalog() const { return m_dir->path() + u"/Base.pkm"_s; }
    QString attachments() const { return m_dir->path() + u"/Documenti_Allegati"_s; }
    QLineEdit *box(const QString &name) const { return m_editor->findChild<QLineEdit *>(name); }
    // What saving would store in an attachment field of the card on screen.
    QString attached(TScheda::Field field) const { return m_editor->currentCard().text(field); }
    void click(const QString &name) const { m_editor->findChild<QAbstractButton *>(name)->click(); }
    void writeCard(const TScheda &record);
    void fillRequired();
    // Clicks cmdFile and runs `act` on the screen while it is shown modally.
    // The screen is closed afterwards if `act` left it open, so no test can
    // hang on it.
    bool onAttachmentsScreen(const std::function<void(TfrmAllegaCartella *)> &act);

    // Recreated by init and dropped by cleanup, so each test works in an empty folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    FakeDialogs m_dialogs;
    std::unique_ptr<TfrmCartoline> m_editor;
};

void TestEditorAttachments::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_dialogs.clear();
    // The editor gets the temporary folder with a trailing slash as its base, the fake dialogs and
    // default remaining settings.
    m_editor = std::make_unique<TfrmCartoline>(AppContext{m_dir->path() + u'/', &m_dialogs, {}});
    // The catalog is opened before any record is written; tests that need a card write it
    // afterwards and then load it with openChosenRecord.
    m_editor->openCatalog(catalog(), u"Base"_s);
    m_editor->show();
    // The editor must be exposed before tests click on it and look for the active modal widget.
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
}

void TestEditorAttachments::cleanup()
{
    // The editor is destroyed before the temporary folder, so the folder it works in outlives it.
    m_editor.reset();
    m_dir.reset();
}

void TestEditorAttachments::writeCard(const TScheda &record)
{
    QVERIFY(TestFiles::writeRecords(catalog(), {record}));
}

void TestEditorAttachments::fillRequired()
{
    box(u"txtTitolo"_s)->setText(u"Dragone"_s);
    box(u"txtTipologia"_s)->setText(u"Set Base"_s);
    box(u"txtEditore"_s)->setText(u"Pokémon"_s);
    box(u"txtSerie"_s)->setText(u"4/102"_s);
    box(u"txtAnno"_s)->setText(u"1999"_s);
}

bool TestEditorAttachments::onAttachmentsScreen(const std::function<void(TfrmAllegaCartella *)> &act)
{
    bool seen = false;
    // The timer is queued before the click; cmdFile then shows the screen modally, and the modal
    // event loop fires the timer while the screen is the active modal widget. The click does not
    // return until the screen closes, so the captured locals are still alive when the lambda runs.
    QTimer::singleShot(0, m_editor.get(), [&] {
        auto *screen = qobject_cast<TfrmAllegaCartella *>(QApplication::activeModalWidget());
        if (screen) {
            seen = true;
            act(screen);
        }
        // Runs whether or not act closed the screen; when no modal window is left, nothing is
        // closed.
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    click(u"cmdFile"_s);
    // false means the timer found no attachments screen, e.g. when cmdFile showed some other modal
    // window, which is then closed.
    return seen;
}

void TestEditorAttachments::screenStartsFromTheShownCard()
{
    TScheda record;
    record.setText(TScheda::Titolo, u"Dragone"_s);
    record.setText(TScheda::File01, u"fattura.pdf"_s);
    record.setText(TScheda::Desc01, u"Fattura del negozio"_s);
    record.setText(TScheda::Desc03, u"Solo una descrizione"_s);
    writeCard(record);
    // Choice::Shown means record 1 was loaded into the editor.
    QCOMPARE(m_editor->openChosenRecord(1), TfrmCartoline::Choice::Shown);

    QStringList shown;
    QString marker;
    // States of btnApri01 to btnApri03.
    bool apriEnabled[3] = {};
    QVERIFY(onAttachmentsScreen([&](TfrmAllegaCartella *screen) {
        // The screen is a child of the editor, which the findChildren check at the end relies on.
        QCOMPARE(screen->parentWidget(), m_editor.get());
        for (const QString &name :
             {u"txtFile01"_s, u"txtFile02"_s, u"txtFile03"_s, u"txtDesc01"_s, u"txtDesc02"_s, u"txtDesc03"_s})
            shown << screen->findChild<QLineEdit *>(name)->text();
        marker = screen->findChild<QLabel *>(u"lblMemory"_s)->text();
        for (int i = 0; i < 3; ++i)
            apriEnabled[i] = screen->findChild<QAbstractButton *>(u"btnApri0"_s + QString::number(i + 1))->isEnabled();
    }));

    QCOMPARE(shown,
             (QStringList{u"fattura.pdf"_s, QString(), QString(), u"Fattura del negozio"_s, QString(),
                          u"Solo una descrizione"_s}));
    QCOMPARE(marker, u"cartoline"_s);
    QVERIFY(apriEnabled[0]);
    // Slot 3 has a description but no file name, and its Apri button stays disabled like the one
    // of the empty slot 2.
    QVERIFY(!apriEnabled[1]);
    QVERIFY(!apriEnabled[2]);
    // The screen lives only while it is shown.
    QTRY_VERIFY(m_editor->findChildren<TfrmAllegaCartella *>().isEmpty());
}

void TestEditorAttachments::applyThenSaveStoresNamesAndDescriptions()
{
    // 16 bytes, checked again as the size of the copy after saving.
    QVERIFY(writeFile(m_dir->path() + u"/Scansioni/cert.pdf"_s, "%PDF certificate"));
    fillRequired();

    QVERIFY(onAttachmentsScreen([&](TfrmAllegaCartella *screen) {
        // The fake file dialog hands out queued names, so the path must be queued before
        // btnSfoglia02 asks for one.
        m_dialogs.fileNames.enqueue(m_dir->path() + u"/Scansioni/cert.pdf"_s);
        screen->findChild<QAbstractButton *>(u"btnSfoglia02"_s)->click();
        QLineEdit *desc = screen->findChild<QLineEdit *>(u"txtDesc02"_s);
        desc->setFocus();
        // Keys are typed with blanks around the text; the card gets "Certificato PSA 10", trimmed
        // at both ends.
        QTest::keyClicks(desc, u"  Certificato PSA 10 "_s);
        // 250 characters, which the save stores in full.
        screen->findChild<QLineEdit *>(u"txtDesc03"_s)->setText(QString(250, u'd'));
        screen->findChild<QAbstractButton *>(u"btnApplica"_s)->click();
    }));

    // Only the bare file name is kept, not the Scansioni path it was chosen from.
    QCOMPARE(attached(TScheda::File02), u"cert.pdf"_s);
    QCOMPARE(attached(TScheda::Desc02), u"Certificato PSA 10"_s);
    QVERIFY(attached(TScheda::File01).isEmpty());
    // Nothing reaches the catalog before the save.
    QVERIFY(!QFileInfo::exists(catalog()) || QFileInfo(catalog()).size() == 0);

    // cmdSalva adds the card as record 1 and confirms with the message checked next.
    click(u"cmdSalva"_s);
    QCOMPARE(m_dialogs.lastMessage(), u"La scheda corrente è stata inserita in archivio."_s);
    TScheda stored;
    QVERIFY(Catalog::readAt(catalog(), 1, &stored));
    QCOMPARE(stored.text(TScheda::File01), QString());
    QCOMPARE(stored.text(TScheda::File02), u"cert.pdf"_s);
    QCOMPARE(stored.text(TScheda::Desc02), u"Certificato PSA 10"_s);
    QCOMPARE(stored.text(TScheda::Desc03), QString(250, u'd'));
    // The copy in Documenti_Allegati has the 16 bytes of the source.
    QCOMPARE(QFile(attachments() + u"/cert.pdf"_s).size(), qint64(16));
}

void TestEditorAttachments::eraserThenSaveKeepsTheDescription()
{
    TScheda record;
    record.setText(TScheda::Titolo, u"Dragone"_s);
    record.setText(TScheda::Tipologia, u"Set Base"_s);
    record.setText(TScheda::Editore, u"Pokémon"_s);
    record.setText(TScheda::Serie, u"4/102"_s);
    record.setText(TScheda::Anno, u"1999"_s);
    record.setText(TScheda::File02, u"cert.pdf"_s);
    record.setText(TScheda::Desc02, u"Certificato PSA 10"_s);
    writeCard(record);
    QCOMPARE(m_editor->openChosenRecord(1), TfrmCartoline::Choice::Shown);

    QVERIFY(onAttachmentsScreen([&](TfrmAllegaCartella *screen) {
        // imgCancella02 empties only the file name of slot 2; its description is left as it was.
        screen->findChild<QAbstractButton *>(u"imgCancella02"_s)->click();
        screen->findChild<QAbstractButton *>(u"btnApplica"_s)->click();
    }));
    QVERIFY(attached(TScheda::File02).isEmpty());
    QCOMPARE(attached(TScheda::Desc02), u"Certificato PSA 10"_s);

    click(u"cmdSalva"_s);
    TScheda stored;
    QVERIFY(Catalog::readAt(catalog(), 1, &stored));
    QCOMPARE(stored.text(TScheda::File02), QString());
    QCOMPARE(stored.text(TScheda::Desc02), u"Certificato PSA 10"_s);
}

void TestEditorAttachments::annullaLeavesTheCardAndTheCopy()
{
    QVERIFY(writeFile(m_dir->path() + u"/Scansioni/cert.pdf"_s, "%PDF certificate"));
    TScheda record;
    record.setText(TScheda::File01, u"fattura.pdf"_s);
    record.setText(TScheda::Desc01, u"Fattura"_s);
    writeCard(record);
    QCOMPARE(m_editor->openChosenRecord(1), TfrmCartoline::Choice::Shown);

    QVERIFY(onAttachmentsScreen([&](TfrmAllegaCartella *screen) {
        m_dialogs.fileNames.enqueue(m_dir->path() + u"/Scansioni/cert.pdf"_s);
        screen->findChild<QAbstractButton *>(u"btnSfoglia01"_s)->click();
        screen->findChild<QLineEdit *>(u"txtDesc01"_s)->setText(u"Altro"_s);
        // btnAnnulla drops the name and description edited on the screen.
        screen->findChild<QAbstractButton *>(u"btnAnnulla"_s)->click();
    }));

    QStringList texts;
    for (const TScheda::Field field : kAttachmentFields)
        texts << attached(field);
    QCOMPARE(texts, (QStringList{u"fattura.pdf"_s, QString(), QString(), u"Fattura"_s, QString(), QString()}));
    // The file copied by btnSfoglia01 stays in the attachments folder even though the choice was
    // cancelled.
    QVERIFY(QFileInfo::exists(attachments() + u"/cert.pdf"_s));
}

void TestEditorAttachments::nameWithFoldersComesBackBare()
{
    TScheda record;
    // A stored name with Windows-style parent folders in front of the file name.
    record.setText(TScheda::File01, u"..\\..\\segreti.txt"_s);
    writeCard(record);
    QCOMPARE(m_editor->openChosenRecord(1), TfrmCartoline::Choice::Shown);

    QString shown;
    QVERIFY(onAttachmentsScreen([&](TfrmAllegaCartella *screen) {
        shown = screen->findChild<QLineEdit *>(u"txtFile01"_s)->text();
        // btnApri01 asks the fake dialogs to open a URL; the recorded URL shows which file would
        // be opened.
        screen->findChild<QAbstractButton *>(u"btnApri01"_s)->click();
        screen->findChild<QAbstractButton *>(u"btnApplica"_s)->click();
    }));
    QCOMPARE(shown, u"segreti.txt"_s);
    // The folder parts are gone: the file opened is the one of that name directly inside
    // Documenti_Allegati.
    QCOMPARE(m_dialogs.openedUrls, QList<QUrl>{QUrl::fromLocalFile(attachments() + u"/segreti.txt"_s)});
    // Applying writes the bare name back to the card.
    QCOMPARE(attached(TScheda::File01), u"segreti.txt"_s);
}

QTEST_MAIN(TestEditorAttachments)
#include "tst_editorattachments.moc"
