/*
 * Drives the TfrmAllegaCartella attach screen, which keeps three slots of file name and
 * description and copies each chosen file into the Documenti_Allegati folder under the program
 * folder it is given. User choices come from FakeDialogs: file names and Yes/No answers queued
 * before a click are handed out in order. The fake also records file requests, messages and opened
 * URLs for the checks. Each test gets a fresh temporary folder holding the program folder, a
 * Scansioni folder outside it for source files, and a newly shown screen. choose() queues a path
 * and clicks the slot's Sfoglia button.
 */
#include "editor/tfrmallegacartella.h"
#include "support/scratchmount.h"
#include "support/fakedialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Exact text of the overwrite question, CR LF line breaks included; it is compared whole, so any
// change to the message shows up.
const QString kOverwrite = u"Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome."
                           "\r\n\r\nSi vuole sovrascrivere il file esistente?"_s;

// The parent folders are made first; the result is true only if the file opened and every byte was
// written. The failed-copy test also uses it to put a plain file where the attachments folder
// should be.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// keyClicks() takes Latin-1 only; a key event carrying the character's text
// is what a keyboard layout with that letter sends.
void typeCharacter(QWidget *widget, QChar character)
{
    // Sends a press and a release; the character reaches the widget through the event's text, not
    // its key code.
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An empty array on failure makes comparisons with the expected content fail.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestTfrmAllegaCartella final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void screenLayout();
    void valuesComeInTrimmed();
    void longNamesShowTheirBeginning_data();
    void longNamesShowTheirBeginning();
    void storedNameWithFoldersShowsAndOpensTheBareName_data();
    void storedNameWithFoldersShowsAndOpensTheBareName();

    void documentInSlotTwo();
    void cancelledDialogChangesNothing();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void sameFileChosenTwice();
    void fileFromTheAttachmentsFolderIsLeftAsItIs_data();
    void fileFromTheAttachmentsFolderIsLeftAsItIs();
    void eraserKeepsTheDescription();
    void apriFollowsTheName();
    void apriQuotesAFolderWithBlanks();

    void failedCopyKeepsThePreviousName_data();
    void failedCopyKeepsThePreviousName();
    void unstorableNamesAreRefused_data();
    void unstorableNamesAreRefused();
    void descriptionsStopAt250();
    void unstorableDescriptionIsRefusedWhileTyped();

    void applyHandsBackTrimmedValues();
    void applyRefusesValuesTheRecordCannotHold();
    void annullaKeepsCopiesAlreadyMade();

private:
    QString program() const { return m_dir->path() + u"/Velmira"_s; }
    QString attachments() const { return program() + u"/Documenti_Allegati"_s; }
    // Source files live outside the program folder, so choosing one always means copying it.
    QString scan(const QString &name) const { return m_dir->path() + u"/Scansioni/"_s + name; }
    // findChild by object name returns null when there is no such child, which the QVERIFY checks
    // on the result catch.
    QLineEdit *box(const QString &name) const { return m_screen->findChild<QLineEdit *>(name); }
    QAbstractButton *button(const QString &name) const { return m_screen->findChild<QAbstractButton *>(name); }
    void makeScreen(const QString &programFolder);
    // Chooses `path` in the open dialog of slot n (1..3).
    void choose(int slot, const QString &path);
    TfrmAllegaCartella::Values filled() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    FakeDialogs m_dialogs;
    std::unique_ptr<TfrmAllegaCartella> m_screen;
};

void TestTfrmAllegaCartella::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(program()));
    m_dialogs.clear();
    makeScreen(program() + u'/');
}

void TestTfrmAllegaCartella::cleanup()
{
    m_screen.reset();
    // The screen is destroyed before the temporary folder is removed.
    m_dir.reset();
}

void TestTfrmAllegaCartella::makeScreen(const QString &programFolder)
{
    // The old screen is destroyed before the new one is built, so two screens never exist at the
    // same time.
    m_screen.reset();
    // The screen receives the program folder and the fake dialogs, and has no parent widget.
    m_screen = std::make_unique<TfrmAllegaCartella>(AppContext{programFolder, &m_dialogs, {}}, nullptr);
    m_screen->show();
    // Waits until the window is exposed, so that clicks and focus changes act on a window that is
    // really shown.
    QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
}

void TestTfrmAllegaCartella::choose(int slot, const QString &path)
{
    m_dialogs.fileNames.enqueue(path);
    // Object names pad the slot to two digits, so slot 2 clicks btnSfoglia02; the dialog opened by
    // the click takes the queued path.
    button(u"btnSfoglia0"_s + QString::number(slot))->click();
}

TfrmAllegaCartella::Values TestTfrmAllegaCartella::filled() const
{
    TfrmAllegaCartella::Values values;
    // These slot contents are used by many tests; slot 2's cert.pdf is the one the later tests
    // replace or erase.
    values.files = {u"fattura.pdf"_s, u"cert.pdf"_s, u"fronte.png"_s};
    values.descriptions = {u"Fattura d'acquisto"_s, u"Certificato PSA 10"_s, u"Scansione ad alta risoluzione"_s};
    return values;
}

void TestTfrmAllegaCartella::screenLayout()
{
    QCOMPARE(m_screen->windowTitle(), u" Allega file"_s);
    QCOMPARE(m_screen->size(), QSize(634, 534));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(m_screen->minimumSize(), m_screen->maximumSize());
    QVERIFY(!(m_screen->windowFlags() & Qt::WindowCloseButtonHint));

    const QStringList captions = {u"Nome 1° file allegato:"_s, u"Descrizione 1° file allegato:"_s,
                                  u"Nome 2° file allegato:"_s, u"Descrizione 2° file allegato:"_s,
                                  u"Nome 3° file allegato:"_s, u"Descrizione 3° file allegato:"_s};
    for (int i = 0; i < captions.size(); ++i) {
        // The captions are lblCampo01 to lblCampo06, two per slot: name first, then description.
        auto *caption = m_screen->findChild<QLabel *>(u"lblCampo0"_s + QString::number(i + 1));
        QVERIFY(caption);
        QCOMPARE(caption->text(), captions[i]);
        // Screen font sizes are pixels.
        QCOMPARE(caption->font().pixelSize(), 13);
    }
    for (const QString &n : {u"01"_s, u"02"_s, u"03"_s}) {
        QLineEdit *file = box(u"txtFile"_s + n);
        QLineEdit *desc = box(u"txtDesc"_s + n);
        QVERIFY(file && desc);
        // Names are read-only; they change only through Sfoglia, the eraser or setValues.
        QVERIFY(file->isReadOnly());
        QVERIFY(file->text().isEmpty());
        QVERIFY(!desc->isReadOnly());
        // 250 characters is also where typing stops; see descriptionsStopAt250.
        QCOMPARE(desc->maxLength(), 250);
        QCOMPARE(desc->font().family(), u"Verdana"_s);
        QCOMPARE(desc->font().pixelSize(), 12);
        QVERIFY(desc->font().bold());
        QCOMPARE(file->font().pixelSize(), 13);
        QVERIFY(button(u"imgCancella"_s + n));
        QCOMPARE(button(u"btnSfoglia"_s + n)->text(), u"Sfoglia..."_s);
        QCOMPARE(button(u"btnApri"_s + n)->text(), u"Apri"_s);
        // Apri starts disabled because every name box starts empty.
        QVERIFY(!button(u"btnApri"_s + n)->isEnabled());
        // Every control lies inside the fixed client area.
        for (QWidget *w : {static_cast<QWidget *>(file), static_cast<QWidget *>(desc),
                           static_cast<QWidget *>(button(u"btnApri"_s + n))})
            QVERIFY(m_screen->rect().contains(QRect(w->mapTo(m_screen.get(), QPoint(0, 0)), w->size())));
    }
    QCOMPARE(button(u"btnApplica"_s)->text(), u"Applica e chiudi"_s);
    QCOMPARE(button(u"btnAnnulla"_s)->text(), u"Annulla"_s);
    QLabel *marker = m_screen->findChild<QLabel *>(u"lblMemory"_s);
    // The lblMemory label exists and has its text, but it is not visible.
    QVERIFY(marker && !marker->isVisible());
    QCOMPARE(marker->text(), u"cartoline"_s);
}

void TestTfrmAllegaCartella::longNamesShowTheirBeginning_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("handed in") << u"handed in"_s;
    QTest::newRow("chosen with Sfoglia") << u"chosen"_s;
    QTest::newRow("description typed, box left") << u"typed"_s;
}

// A name or description longer than its box shows its beginning (as the
// other screens do), the whole of it on hovering.
void TestTfrmAllegaCartella::longNamesShowTheirBeginning()
{
    QFETCH(QString, how);
    const QString name =
        u"Certificato_di_autenticita_PSA_10_Gem_Mint_Charizard_VMAX_Gigantamax_2020_fronte_retro.pdf"_s;
    const QString description = u"Certificato di autenticità PSA 10 Gem Mint rilasciato a marzo 2021, con numero "
                                u"di serie e ricevuta di acquisto allegata"_s;
    QLineEdit *file = box(u"txtFile01"_s);
    QLineEdit *desc = box(u"txtDesc01"_s);
    if (how == u"handed in") {
        TfrmAllegaCartella::Values values;
        values.files[0] = name;
        values.descriptions[0] = description;
        m_screen->setValues(values);
    } else if (how == u"chosen") {
        const QString picked = m_dir->filePath(name);
        QFile source(picked);
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.write("PDF");
        source.close();
        choose(1, picked);
        QVERIFY(m_dialogs.messages.isEmpty());
    } else {
        m_screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
        desc->setFocus();
        // Typed as the keyboard does (keyClicks takes ASCII only).
        const QString typed = QString(description).replace(u'à', u'a');
        // The description is typed to its end, which leaves the cursor there; focus then moves to
        // another box, and the checks below need the cursor back at 0.
        QTest::keyClicks(desc, typed);
        QCOMPARE(desc->cursorPosition(), int(typed.size()));
        box(u"txtDesc02"_s)->setFocus();
    }

    QList<QLineEdit *> boxes;
    // The typed case checks only the description and the chosen case only the name, since the
    // other box stays empty in each.
    if (how != u"typed")
        boxes.append(file);
    if (how != u"chosen")
        boxes.append(desc);
    for (QLineEdit *shown : std::as_const(boxes)) {
        // Only text wider than its box can tell its beginning being shown from its end being
        // shown.
        QVERIFY(shown->fontMetrics().horizontalAdvance(shown->text()) > shown->width());
        // A cursor at 0 is what makes a line edit show the beginning of its text.
        QVERIFY2(shown->cursorPosition() == 0, qPrintable(shown->objectName()));
        QCOMPARE(shown->toolTip(), shown->text());
    }
    if (how != u"typed")
        QCOMPARE(file->text(), name);
    if (how == u"handed in")
        QCOMPARE(desc->text(), description);
}

void TestTfrmAllegaCartella::valuesComeInTrimmed()
{
    TfrmAllegaCartella::Values values;
    // Blanks and tabs around names and descriptions are removed, and a name made only of blanks
    // becomes empty.
    values.files = {u"  fattura.pdf \t"_s, QString(), u"   "_s};
    values.descriptions = {u" Fattura "_s, u"  Solo descrizione"_s, QString()};
    m_screen->setValues(values);

    QCOMPARE(box(u"txtFile01"_s)->text(), u"fattura.pdf"_s);
    QCOMPARE(box(u"txtDesc01"_s)->text(), u"Fattura"_s);
    QCOMPARE(box(u"txtDesc02"_s)->text(), u"Solo descrizione"_s);
    // A non-empty name enables its slot's Apri, and only that one.
    QVERIFY(button(u"btnApri01"_s)->isEnabled());
    QVERIFY(!button(u"btnApri02"_s)->isEnabled());
    QVERIFY(!button(u"btnApri03"_s)->isEnabled());
}

void TestTfrmAllegaCartella::storedNameWithFoldersShowsAndOpensTheBareName_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("bare");
    // Both backslash and slash count as folder separators, and a drive letter goes with the
    // folders, leaving only the last part.
    QTest::newRow("..\\x") << u"..\\x"_s << u"x"_s;
    QTest::newRow("/etc/x") << u"/etc/x"_s << u"x"_s;
    QTest::newRow("windows path") << u"C:\\Documenti\\cert.pdf"_s << u"cert.pdf"_s;
}

void TestTfrmAllegaCartella::storedNameWithFoldersShowsAndOpensTheBareName()
{
    QFETCH(QString, stored);
    QFETCH(QString, bare);
    TfrmAllegaCartella::Values values;
    values.files[1] = stored;
    m_screen->setValues(values);
    QCOMPARE(box(u"txtFile02"_s)->text(), bare);

    button(u"btnApri02"_s)->click();
    // Apri opens the bare name inside the attachments folder, never the stored path, and values()
    // also hands back the bare name.
    QCOMPARE(m_dialogs.openedUrls, QList<QUrl>{QUrl::fromLocalFile(attachments() + u'/' + bare)});
    QCOMPARE(m_screen->values().files[1], bare);
}

void TestTfrmAllegaCartella::documentInSlotTwo()
{
    QVERIFY(writeFile(scan(u"cert.pdf"_s), "%PDF certificate"));
    // This fills slot 2 only; no file of that name is in the attachments folder yet, so no
    // question is asked.
    choose(2, scan(u"cert.pdf"_s));

    QCOMPARE(m_dialogs.fileRequests.size(), 1);
    QCOMPARE(m_dialogs.fileRequests[0].title, u"Selezionare il file da allegare:"_s);
    QCOMPARE(m_dialogs.fileRequests[0].filter, u"Tutti i file (*.*)"_s);
    // The request is for an open dialog, not a save dialog.
    QVERIFY(!m_dialogs.fileRequests[0].save);

    QCOMPARE(box(u"txtFile02"_s)->text(), u"cert.pdf"_s);
    QVERIFY(box(u"txtFile01"_s)->text().isEmpty());
    QVERIFY(box(u"txtFile03"_s)->text().isEmpty());
    // The copy holds the source's bytes under the same name.
    QCOMPARE(readFile(attachments() + u"/cert.pdf"_s), QByteArray("%PDF certificate"));
    QVERIFY(button(u"btnApri02"_s)->isEnabled());
    QVERIFY(!button(u"btnApri01"_s)->isEnabled());
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestTfrmAllegaCartella::cancelledDialogChangesNothing()
{
    m_screen->setValues(filled());
    button(u"btnSfoglia01"_s)->click(); // no file queued: the dialog is cancelled

    QCOMPARE(m_dialogs.fileRequests.size(), 1);
    QCOMPARE(box(u"txtFile01"_s)->text(), u"fattura.pdf"_s);
    QVERIFY(m_dialogs.messages.isEmpty());
    // With nothing chosen, the attachments folder is not even created.
    QVERIFY(!QFileInfo::exists(attachments()));
}

void TestTfrmAllegaCartella::overwriteQuestion_data()
{
    QTest::addColumn<Dialogs::Answer>("answer");
    QTest::addColumn<QByteArray>("kept");
    QTest::newRow("Yes replaces") << Dialogs::Answer::Yes << QByteArray("new scan");
    QTest::newRow("No keeps the existing file") << Dialogs::Answer::No << QByteArray("old copy");
}

void TestTfrmAllegaCartella::overwriteQuestion()
{
    QFETCH(Dialogs::Answer, answer);
    QFETCH(QByteArray, kept);
    // An older copy under the same name already sits in the folder.
    QVERIFY(writeFile(attachments() + u"/cert.pdf"_s, "old copy"));
    QVERIFY(writeFile(scan(u"cert.pdf"_s), "new scan"));
    m_screen->setValues(filled());

    // The answer is queued before the click, and the overwrite question takes it.
    m_dialogs.answers.enqueue(answer);
    choose(3, scan(u"cert.pdf"_s));

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.messages[0].kind, Dialogs::Kind::Question);
    QCOMPARE(m_dialogs.messages[0].text, kOverwrite);
    // Yes leaves the new scan's bytes in the folder; No keeps the old copy's.
    QCOMPARE(readFile(attachments() + u"/cert.pdf"_s), kept);
    // Either way the slot names the file that is now in the folder.
    QCOMPARE(box(u"txtFile03"_s)->text(), u"cert.pdf"_s);
    // Choosing a file changes only the name; slot 3's description from filled() stays.
    QCOMPARE(box(u"txtDesc03"_s)->text(), u"Scansione ad alta risoluzione"_s);
}

void TestTfrmAllegaCartella::sameFileChosenTwice()
{
    QVERIFY(writeFile(scan(u"cert.pdf"_s), "%PDF certificate"));
    choose(1, scan(u"cert.pdf"_s));
    QVERIFY(m_dialogs.messages.isEmpty());

    // The first choice already copied cert.pdf, so the second finds it in the folder and asks,
    // with no answer queued.
    choose(3, scan(u"cert.pdf"_s));
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.messages[0].text, kOverwrite);
    QCOMPARE(box(u"txtFile01"_s)->text(), u"cert.pdf"_s);
    QCOMPARE(box(u"txtFile03"_s)->text(), u"cert.pdf"_s);
    QCOMPARE(readFile(attachments() + u"/cert.pdf"_s), QByteArray("%PDF certificate"));
    // Hidden files are listed too, so any other file left in the folder, hidden or not, would make
    // this fail.
    QCOMPARE(QDir(attachments()).entryList(QDir::Files | QDir::Hidden), QStringList{u"cert.pdf"_s});
}

void TestTfrmAllegaCartella::fileFromTheAttachmentsFolderIsLeftAsItIs_data()
{
    QTest::addColumn<Dialogs::Answer>("answer");
    QTest::newRow("Yes") << Dialogs::Answer::Yes;
    QTest::newRow("No") << Dialogs::Answer::No;
}

void TestTfrmAllegaCartella::fileFromTheAttachmentsFolderIsLeftAsItIs()
{
    QFETCH(Dialogs::Answer, answer);
    // The file holds 100000 bytes of one letter, and the check below needs all of them still there
    // after either answer.
    const QByteArray content(100000, 'c');
    QVERIFY(writeFile(attachments() + u"/cert.pdf"_s, content));

    m_dialogs.answers.enqueue(answer);
    // The source is the very file that sits in the attachments folder.
    choose(2, attachments() + u"/cert.pdf"_s);

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.messages[0].text, kOverwrite);
    QCOMPARE(readFile(attachments() + u"/cert.pdf"_s), content);
    QCOMPARE(box(u"txtFile02"_s)->text(), u"cert.pdf"_s);
}

void TestTfrmAllegaCartella::eraserKeepsTheDescription()
{
    QVERIFY(writeFile(attachments() + u"/cert.pdf"_s, "copy"));
    m_screen->setValues(filled());
    QVERIFY(button(u"btnApri02"_s)->isEnabled());

    // The eraser clears the name and disables Apri, and leaves the description, the other slots
    // and the copied file as they were.
    button(u"imgCancella02"_s)->click();
    QVERIFY(box(u"txtFile02"_s)->text().isEmpty());
    QVERIFY(!button(u"btnApri02"_s)->isEnabled());
    QCOMPARE(box(u"txtDesc02"_s)->text(), u"Certificato PSA 10"_s);
    QCOMPARE(box(u"txtFile01"_s)->text(), u"fattura.pdf"_s);
    // The file itself stays in the attachments folder.
    QCOMPARE(readFile(attachments() + u"/cert.pdf"_s), QByteArray("copy"));
}

void TestTfrmAllegaCartella::apriFollowsTheName()
{
    m_screen->setValues(filled());
    button(u"btnApri03"_s)->click();
    button(u"btnApri01"_s)->click();
    // The URLs come in the order Apri was clicked, slot 3 then slot 1, although neither file
    // exists on disk.
    QCOMPARE(m_dialogs.openedUrls,
             (QList<QUrl>{QUrl::fromLocalFile(attachments() + u"/fronte.png"_s),
                          QUrl::fromLocalFile(attachments() + u"/fattura.pdf"_s)}));
    // A missing file is left to the system: nothing is reported.
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestTfrmAllegaCartella::apriQuotesAFolderWithBlanks()
{
    const QString folder = m_dir->path() + u"/Collezione carte/"_s;
    // The program folder's name contains a blank; the expected URL is built with
    // QUrl::fromLocalFile from the same path.
    makeScreen(folder);
    TfrmAllegaCartella::Values values;
    values.files[0] = u"ricevuta negozio.pdf"_s;
    m_screen->setValues(values);
    button(u"btnApri01"_s)->click();
    QCOMPARE(m_dialogs.openedUrls,
             QList<QUrl>{QUrl::fromLocalFile(folder + u"Documenti_Allegati/ricevuta negozio.pdf"_s)});
}

void TestTfrmAllegaCartella::failedCopyKeepsThePreviousName_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("disk full") << u"tiny"_s;
    QTest::newRow("read-only folder") << u"read-only"_s;
    QTest::newRow("folder cannot be made") << u"file in the way"_s;
}

void TestTfrmAllegaCartella::failedCopyKeepsThePreviousName()
{
    QFETCH(QString, how);
    // The file is 300 KiB, more than the 64 KiB mount in the "tiny" row can hold.
    QVERIFY(writeFile(scan(u"scansione.tif"_s), QByteArray(300 * 1024, 't')));
    std::unique_ptr<ScratchMount> disk;
    QString why;
    if (how == u"file in the way"_s) {
        // A plain file at the attachments path stops the folder from being made.
        QVERIFY(writeFile(attachments(), "a file where the folder should be"));
    } else if (how == u"tiny"_s) {
        // A 64 KiB tmpfs hides what the folder held: the attachments
        // folder is made on it.
        disk = ScratchMount::tmpfs(program(), 64 * 1024, &why);
        if (!disk)
            QSKIP(qPrintable(why));
        QVERIFY(QDir().mkpath(attachments()));
    } else {
        QVERIFY(QDir().mkpath(attachments()));
        // The program folder becomes read-only only after the attachments folder exists, so what
        // fails is writing the copy, not making the folder.
        disk = ScratchMount::readOnlyBind(program(), &why);
        if (!disk)
            QSKIP(qPrintable(why));
    }
    m_screen->setValues(filled());

    choose(1, scan(u"scansione.tif"_s));

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.messages[0].kind, Dialogs::Kind::Warning);
    QVERIFY(m_dialogs.messages[0].text.startsWith(
        u"Attenzione: non è stato possibile copiare il file nella cartella dei documenti allegati"_s));
    // The slot keeps fattura.pdf from filled(), and no copy of any size is left under the new
    // name.
    QCOMPARE(box(u"txtFile01"_s)->text(), u"fattura.pdf"_s);
    QVERIFY(!QFileInfo::exists(attachments() + u"/scansione.tif"_s));
}

void TestTfrmAllegaCartella::unstorableNamesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // 247 letters plus ".pdf" make 251 characters, one over the 250 that the message states.
    QTest::newRow("251 characters") << QString(247, u'n') + u".pdf"_s
                                    << u"Attenzione: il nome del file scelto supera i 250 caratteri"_s;
    QTest::newRow("no Windows-1252 byte")
        << u"Gyűjtő.pdf"_s << u"Attenzione: il nome del file scelto contiene caratteri che non possono"_s;
}

void TestTfrmAllegaCartella::unstorableNamesAreRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QVERIFY(writeFile(scan(name), "scan"));
    m_screen->setValues(filled());

    choose(2, scan(name));

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.messages[0].kind, Dialogs::Kind::Warning);
    QVERIFY2(m_dialogs.messages[0].text.startsWith(message), qPrintable(m_dialogs.messages[0].text));
    // The refusal keeps slot 2's cert.pdf and copies nothing into the attachments folder.
    QCOMPARE(box(u"txtFile02"_s)->text(), u"cert.pdf"_s);
    QVERIFY(!QFileInfo::exists(attachments() + u'/' + name));
}

void TestTfrmAllegaCartella::descriptionsStopAt250()
{
    QLineEdit *desc = box(u"txtDesc01"_s);
    desc->setFocus();
    QTest::keyClicks(desc, QString(245, u'd'));
    // After 245 letters only 01234 fit: 245 + 5 = 250.
    QTest::keyClicks(desc, u"0123456789"_s);
    QCOMPARE(desc->text(), QString(245, u'd') + u"01234"_s);
    QCOMPARE(m_screen->values().descriptions[0].size(), 250);
}

void TestTfrmAllegaCartella::unstorableDescriptionIsRefusedWhileTyped()
{
    m_screen->setValues(filled());
    QLineEdit *desc = box(u"txtDesc02"_s);
    desc->setFocus();
    // Position 11 is just after "Certificato" in "Certificato PSA 10".
    desc->setCursorPosition(11);
    typeCharacter(desc, u'ő');

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.messages[0].kind, Dialogs::Kind::Warning);
    QVERIFY(m_dialogs.messages[0].text.startsWith(u"Attenzione: la descrizione contiene caratteri"_s));
    // The refused character leaves both the text and the cursor as they were, with exactly one
    // warning.
    QCOMPARE(desc->text(), u"Certificato PSA 10"_s);
    QCOMPARE(desc->cursorPosition(), 11);

    // Typing goes on normally afterwards, accents included.
    typeCharacter(desc, u'è');
    // è exists in Windows-1252, so it goes in at position 11 with no further message.
    QCOMPARE(desc->text(), u"Certificatoè PSA 10"_s);
    QCOMPARE(m_dialogs.messages.size(), 1);
}

void TestTfrmAllegaCartella::applyHandsBackTrimmedValues()
{
    m_screen->setValues(filled());
    box(u"txtDesc03"_s)->setText(u"  Retro  "_s);
    // Erasing slot 1 before applying leaves an empty name there in the values handed back.
    button(u"imgCancella01"_s)->click();
    button(u"btnApplica"_s)->click();

    // Applica accepts and hides the dialog; values() then gives trimmed text, with "  Retro  "
    // becoming "Retro".
    QCOMPARE(m_screen->result(), int(QDialog::Accepted));
    QVERIFY(!m_screen->isVisible());
    const TfrmAllegaCartella::Values values = m_screen->values();
    QCOMPARE(values.files, (std::array<QString, 3>{QString(), u"cert.pdf"_s, u"fronte.png"_s}));
    QCOMPARE(values.descriptions,
             (std::array<QString, 3>{u"Fattura d'acquisto"_s, u"Certificato PSA 10"_s, u"Retro"_s}));
}

void TestTfrmAllegaCartella::applyRefusesValuesTheRecordCannotHold()
{
    TfrmAllegaCartella::Values values = filled();
    // ⚡ has no Windows-1252 byte; here it arrives through setValues, not by typing.
    values.descriptions[2] = u"Fronte ⚡"_s;
    m_screen->setValues(values);
    button(u"btnApplica"_s)->click();

    QCOMPARE(m_dialogs.messages.size(), 1);
    QVERIFY(m_dialogs.messages[0].text.startsWith(u"Attenzione: la descrizione contiene caratteri"_s));
    // Applica refuses with a warning, and the screen stays open.
    QVERIFY(m_screen->isVisible());
}

void TestTfrmAllegaCartella::annullaKeepsCopiesAlreadyMade()
{
    QVERIFY(writeFile(scan(u"cert.pdf"_s), "%PDF certificate"));
    choose(1, scan(u"cert.pdf"_s));
    // Annulla rejects the dialog but does not remove the copy made by the earlier choice.
    button(u"btnAnnulla"_s)->click();

    QCOMPARE(m_screen->result(), int(QDialog::Rejected));
    QVERIFY(!m_screen->isVisible());
    QCOMPARE(readFile(attachments() + u"/cert.pdf"_s), QByteArray("%PDF certificate"));
}

QTEST_MAIN(TestTfrmAllegaCartella)
#include "tst_tfrmallegacartella.moc"
