/*
 * Tests the change-password screen through PasswordScreenFixture, from which m_form, m_dialogs,
 * showForm, child, storePath and putStore come. Each test types into the three password boxes with
 * fill, then clicks OK or Chiudi and checks the fake dialog messages, the closed signal, which
 * boxes are emptied, where focus lands, and the password store's bytes before and after. Every
 * refusal must leave the store byte-for-byte unchanged and keep the screen open. The completed
 * change must store the scramble of the trimmed, upper-cased new password and close the screen.
 */
#include "app/crypt.h"
#include "passwordscreenfixture.h"
#include "support/controls.h"
#include "support/fakedialogs.h"
#include "app/passwordrules.h"
#include "app/tfrmcambiapassword.h"
#include "support/passwordstorefixture.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The change-password screen: OK enabling, the Enter ring, each refusal and
// a completed change.
class TestTfrmCambiaPassword : public QObject, private PasswordScreenFixture<TfrmCambiaPassword>
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowAndControls();
    void boxFontsInPixels();
    void okNeedsAllThreeBoxes_data();
    void okNeedsAllThreeBoxes();
    void enterMovesRoundTheBoxes();
    void refusals_data();
    void refusals();
    void completedChangeClosesTheScreen();
    void chiudiLeavesTheStoreAlone();
    void showingAgainStartsEmpty();

private:
    // Reads the store file as raw bytes; a missing or unreadable file gives an empty array, which
    // still compares equal before and after.
    QByteArray storeContent() const;
    void fill(const QString &oldText, const QString &newText, const QString &confirm);
};

void TestTfrmCambiaPassword::init()
{
    initFixture();
}

void TestTfrmCambiaPassword::cleanup()
{
    m_form.reset();
}

QByteArray TestTfrmCambiaPassword::storeContent() const
{
    QFile file(storePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestTfrmCambiaPassword::fill(const QString &oldText, const QString &newText, const QString &confirm)
{
    const QList<std::pair<const char *, QString>> boxes{
        {"txtPasswordOld", oldText}, {"txtPasswordNew", newText}, {"txtConferma", confirm}};
    // Boxes are filled in the order old, new, confirmation; an empty text types nothing, so that
    // box stays empty.
    for (const auto &[name, text] : boxes) {
        auto *edit = child<QLineEdit>(name);
        // Key clicks carry ASCII only; other characters arrive as typed text.
        const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 128; });
        // For example, "10€" is inserted whole, because € lies beyond U+007F.
        if (ascii)
            QTest::keyClicks(edit, text);
        else
            edit->insert(text);
    }
}

void TestTfrmCambiaPassword::windowAndControls()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral(" Cambia password"));
    // Equal minimum and maximum sizes fix the screen at 411x418, and there is no close button in
    // its title bar.
    QCOMPARE(m_form->size(), QSize(411, 418));
    QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
    QVERIFY(!(m_form->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(child<QLabel>("lblRigo05")->text(), QStringLiteral("Vecchia password:"));
    QCOMPARE(child<QLabel>("lblRigo06")->text(), QStringLiteral("Nuova password:"));
    QCOMPARE(child<QLabel>("lblRigo07")->text(), QStringLiteral("Conferma nuova password:"));
    QCOMPARE(child<QPushButton>("cmdEsci")->text(), QStringLiteral("Chiudi"));
    for (const char *name : {"txtPasswordOld", "txtPasswordNew", "txtConferma"})
        QCOMPARE(child<QLineEdit>(name)->echoMode(), QLineEdit::Password);
    showForm();
    // Once shown, OK starts disabled, focus is on the old-password box, and of the three eff
    // widgets only the one beside that box is visible.
    QVERIFY(!child<QPushButton>("cmdOK")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>("txtPasswordOld"));
    QVERIFY(child<QWidget>("effPasswordOld")->isVisible());
    QVERIFY(!child<QWidget>("effPasswordNew")->isVisible());
    QVERIFY(!child<QWidget>("effConferma")->isVisible());
}

// Verdana 14 bold in pixels, the unit of every screen.
void TestTfrmCambiaPassword::boxFontsInPixels()
{
    for (const char *name : {"txtPasswordOld", "txtPasswordNew", "txtConferma"}) {
        const QFont font = child<QLineEdit>(name)->font();
        QCOMPARE(font.family(), QStringLiteral("Verdana"));
        QVERIFY(font.bold());
        // Checked as pixelSize rather than point size, so the text does not scale with screen DPI.
        QCOMPARE(font.pixelSize(), 14);
    }
}

void TestTfrmCambiaPassword::okNeedsAllThreeBoxes_data()
{
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("all three") << QStringLiteral("a") << QStringLiteral("b") << QStringLiteral("c") << true;
    QTest::newRow("old missing") << QString() << QStringLiteral("b") << QStringLiteral("c") << false;
    // Blanks alone count as empty, so two spaces keep OK disabled just as an empty box does.
    QTest::newRow("new blanks") << QStringLiteral("a") << QStringLiteral("  ") << QStringLiteral("c") << false;
    QTest::newRow("confirmation missing") << QStringLiteral("a") << QStringLiteral("b") << QString() << false;
}

void TestTfrmCambiaPassword::okNeedsAllThreeBoxes()
{
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QString, confirm);
    QFETCH(bool, enabled);
    showForm();
    fill(oldText, newText, confirm);
    QCOMPARE(child<QPushButton>("cmdOK")->isEnabled(), enabled);
    // Clearing a box after OK was enabled must disable it again, so the button follows every edit
    // in both directions.
    if (enabled) {
        child<QLineEdit>("txtPasswordNew")->clear();
        QVERIFY(!child<QPushButton>("cmdOK")->isEnabled());
    }
}

void TestTfrmCambiaPassword::enterMovesRoundTheBoxes()
{
    showForm();
    fill(QStringLiteral("primaveralunga"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    // Return moves focus from new to confirmation to old; the unchanged store and the absence of
    // messages show that Return never submits, even with all three boxes filled correctly.
    const QByteArray before = storeContent();
    child<QLineEdit>("txtPasswordOld")->setFocus();
    const char *ring[] = {"txtPasswordNew", "txtConferma", "txtPasswordOld"};
    for (const char *next : ring) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(next));
    }
    QVERIFY(child<QWidget>("effPasswordOld")->isVisible());
    QVERIFY(!child<QWidget>("effConferma")->isVisible());
    QVERIFY(m_dialogs.messages.isEmpty());
    QCOMPARE(storeContent(), before);
}

void TestTfrmCambiaPassword::refusals_data()
{
    QTest::addColumn<QString>("storeValue"); // null: the first-access password
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("emptied");
    // The first-access password that the store holds when putStore is not called.
    const QString first = QStringLiteral("primaveralunga");
    const QString renter = QStringLiteral("txtPasswordNew");
    const QStringList newBoxes{QStringLiteral("txtPasswordNew"), QStringLiteral("txtConferma")};
    // A wrong old password empties only the old box and puts focus back on it; the new boxes keep
    // their text.
    QTest::newRow("wrong old") << QString() << QStringLiteral("estate") << QStringLiteral("a") << QStringLiteral("a")
                               << TfrmCambiaPassword::wrongOldPasswordMessage() << QStringLiteral("txtPasswordOld")
                               << QStringList{QStringLiteral("txtPasswordOld")};
    // New and confirmation are compared case-sensitively: "Nuova" against "nuova" is refused, both
    // new boxes are emptied, and focus returns to the new box.
    QTest::newRow("not confirmed, case differs")
        << QString() << first << QStringLiteral("Nuova") << QStringLiteral("nuova")
        << QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. E' necessario "
                          "reinserire entrambi i valori.")
        << renter << newBoxes;
    // € is refused like a mismatch, with both new boxes emptied.
    QTest::newRow("euro sign") << QString() << first << QStringLiteral("10€") << QStringLiteral("10€")
                               << TfrmCambiaPassword::unsupportedCharacterMessage() << renter << newBoxes;
    // A store value that is not hex fails the change without emptying a box; the empty focus and
    // emptied values skip the focus and OK checks.
    QTest::newRow("non-hex store")
        << QStringLiteral("QQ") << first << QStringLiteral("a") << QStringLiteral("a")
        << QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica della password. "
                          "Si consiglia di reinstallare il software.")
        << QString() << QStringList();
}

void TestTfrmCambiaPassword::refusals()
{
    QFETCH(QString, storeValue);
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QStringList, emptied);
    // A null value leaves the store as the fixture set it.
    if (!storeValue.isNull())
        putStore(storeValue);
    const QByteArray before = storeContent();
    showForm();
    QSignalSpy closed(m_form.get(), &TfrmCambiaPassword::closed);
    fill(oldText, newText, confirm);
    QTest::mouseClick(child<QPushButton>("cmdOK"), Qt::LeftButton);

    // Every refusal shows exactly one Plain message, never closes the screen, and leaves the store
    // bytes equal to the snapshot.
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Plain);
    QCOMPARE(m_dialogs.lastMessage(), message);
    QCOMPARE(storeContent(), before);
    QCOMPARE(closed.count(), 0);
    QVERIFY(m_form->isVisible());
    const QList<std::pair<const char *, QString>> boxes{
        {"txtPasswordOld", oldText}, {"txtPasswordNew", newText}, {"txtConferma", confirm}};
    // Boxes named in emptied must be empty; the others keep what fill typed.
    for (const auto &[name, typed] : boxes) {
        const bool isEmptied = emptied.contains(QString::fromLatin1(name));
        QCOMPARE(child<QLineEdit>(name)->text(), isEmptied ? QString() : typed);
    }
    if (!focus.isEmpty())
        QCOMPARE(QApplication::focusWidget(), m_form->findChild<QWidget *>(focus));
    // A box was emptied, so OK must have been disabled again.
    if (!emptied.isEmpty())
        QVERIFY(!child<QPushButton>("cmdOK")->isEnabled());
}

void TestTfrmCambiaPassword::completedChangeClosesTheScreen()
{
    showForm();
    QSignalSpy closed(m_form.get(), &TfrmCambiaPassword::closed);
    // The old " PrimaveraLunga " matches the first-access password despite its blanks and case;
    // "Estate 2024" and "Estate 2024 " differ only by a trailing blank and are accepted, and the
    // store must then hold the scramble of "ESTATE 2024", the trimmed text in upper case.
    fill(QStringLiteral(" PrimaveraLunga "), QStringLiteral("Estate 2024"), QStringLiteral("Estate 2024 "));
    QTest::mouseClick(child<QPushButton>("cmdOK"), Qt::LeftButton);
    QCOMPARE(m_dialogs.lastMessage(), QStringLiteral("Modifica della password completata con successo."));
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Plain);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!m_form->isVisible());
    QCOMPARE(storeContent(), PasswordStoreFixture::text(Crypt::ScrambleText(QStringLiteral("ESTATE 2024"))));
}

void TestTfrmCambiaPassword::chiudiLeavesTheStoreAlone()
{
    const QByteArray before = storeContent();
    showForm();
    QSignalSpy closed(m_form.get(), &TfrmCambiaPassword::closed);
    fill(QStringLiteral("primaveralunga"), QStringLiteral("a"), QStringLiteral("a"));
    // Chiudi closes the screen and emits closed even with a valid change typed, with no message
    // and no write to the store.
    QTest::mouseClick(child<QPushButton>("cmdEsci"), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!m_form->isVisible());
    QVERIFY(m_dialogs.messages.isEmpty());
    QCOMPARE(storeContent(), before);
}

void TestTfrmCambiaPassword::showingAgainStartsEmpty()
{
    showForm();
    fill(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    // Hiding and showing again must empty all three boxes, put focus back on the old box and
    // disable OK.
    m_form->hide();
    showForm();
    for (const char *name : {"txtPasswordOld", "txtPasswordNew", "txtConferma"})
        QCOMPARE(child<QLineEdit>(name)->text(), QString());
    // The window's focus widget (the offscreen platform does not re-activate
    // a window shown again).
    QCOMPARE(m_form->focusWidget(), child<QLineEdit>("txtPasswordOld"));
    QVERIFY(!child<QPushButton>("cmdOK")->isEnabled());
}

QTEST_MAIN(TestTfrmCambiaPassword)
#include "tst_tfrmcambiapassword.moc"
