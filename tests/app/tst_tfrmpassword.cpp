/*
 * Drives the login screen in a real offscreen window and checks its layout, when OK is enabled,
 * which typed passwords are accepted or refused, and how the focus highlight behaves. The form
 * comes from PasswordScreenFixture, and its child helper looks up widgets by object name. Outcomes
 * are read from the accepted, changePasswordRequested and exitRequested signals through
 * QSignalSpy, and from the messages that the fake dialogs record. Cleanup destroys the form after
 * every row, so no typed text, focus or spy carries into the next case.
 */
#include "app/crypt.h"
#include "passwordscreenfixture.h"
#include "support/controls.h"
#include "support/fakedialogs.h"
#include "app/passwordrules.h"
#include "app/tfrmpassword.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The login screen in a real (offscreen) window: typing, Enter, OK, messages.
class TestTfrmPassword : public QObject, private PasswordScreenFixture<TfrmPassword>
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowAndControls();
    void passwordBoxFontInPixels();
    void okFollowsTheTrimmedText_data();
    void okFollowsTheTrimmedText();
    void enterWithOnlyBlanksDoesNothing();
    void correctPasswordOpensTheLauncher_data();
    void correctPasswordOpensTheLauncher();
    void wrongPasswordEmptiesTheField_data();
    void wrongPasswordEmptiesTheField();
    void unreadableStoreKeepsTheTypedText();
    void highlightFollowsTheFocus();
    void buttonsRequestTheirScreens();
    void returnFromChangeEmptiesTheField();
};

void TestTfrmPassword::init()
{
    // Qt Test calls init before every test function and again before every data row, so each row
    // starts from whatever initFixture sets up.
    initFixture();
}

void TestTfrmPassword::cleanup()
{
    // Destroying the form after each row keeps an earlier window from holding focus or staying
    // visible while the next row runs.
    m_form.reset();
}

void TestTfrmPassword::windowAndControls()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral(" Velmira - Autenticazione"));
    QCOMPARE(m_form->size(), QSize(388, 405));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
    // The title bar must offer neither a close button nor minimise or maximise buttons.
    QVERIFY(!(m_form->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(m_form->windowFlags() & Qt::WindowMinMaxButtonsHint));
    QCOMPARE(child<QLineEdit>("txtPassword")->echoMode(), QLineEdit::Password);
    QCOMPARE(child<QPushButton>("cmdOK")->text(), QStringLiteral("OK"));
    QCOMPARE(child<QPushButton>("cmdEsci")->text(), QStringLiteral("Esci"));
    QCOMPARE(child<QPushButton>("btnCambiaPassword")->text(), QStringLiteral("Cambia password"));
    QCOMPARE(child<QLabel>("lblRigo05")->text(), QStringLiteral("Immetti la password e premi OK."));
    // OK starts disabled because the password box starts empty.
    QVERIFY(!child<QPushButton>("cmdOK")->isEnabled());
    // The yellow focus rectangle is 238 x 30 and frames the whole edit box.
    auto *highlight = child<QWidget>("effPassword");
    QCOMPARE(highlight->size(), QSize(238, 30));
    QVERIFY(highlight->geometry().contains(child<QLineEdit>("txtPassword")->geometry()));
    // Focus is checked only after the window is shown, because a hidden widget cannot be the
    // application's focus widget.
    showForm();
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>("txtPassword"));
    QVERIFY(!child<QLabel>("lblMemory")->isVisible());
}

// Verdana 14 bold in pixels, the unit of every screen.
void TestTfrmPassword::passwordBoxFontInPixels()
{
    const QFont font = child<QLineEdit>("txtPassword")->font();
    QCOMPARE(font.family(), QStringLiteral("Verdana"));
    QVERIFY(font.bold());
    // QFont::pixelSize returns -1 when the size was set in points, so 14 here shows the size was
    // set in pixels.
    QCOMPARE(font.pixelSize(), 14);
}

void TestTfrmPassword::okFollowsTheTrimmedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    // Traced: "   " trims to empty and OK stays off, "a" turns it on, and " a " trims to "a" and
    // turns it on too.
    QTest::newRow("blanks") << QStringLiteral("   ") << false;
    QTest::newRow("a") << QStringLiteral("a") << true;
    QTest::newRow(" a ") << QStringLiteral(" a ") << true;
}

void TestTfrmPassword::okFollowsTheTrimmedText()
{
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    showForm();
    auto *edit = child<QLineEdit>("txtPassword");
    // keyClicks sends real key events, so OK is updated along the same text-change path a user's
    // typing takes.
    QTest::keyClicks(edit, typed);
    QCOMPARE(child<QPushButton>("cmdOK")->isEnabled(), enabled);
    // Clearing must switch OK off again, so the check runs on every change of the text and not
    // only while typing.
    edit->clear();
    QVERIFY(!child<QPushButton>("cmdOK")->isEnabled());
}

void TestTfrmPassword::enterWithOnlyBlanksDoesNothing()
{
    showForm();
    // The spy is attached before any key is sent, so an accept caused by Enter would be counted.
    QSignalSpy accepted(m_form.get(), &TfrmPassword::accepted);
    QTest::keyClicks(child<QLineEdit>("txtPassword"), QStringLiteral("  "));
    QTest::keyClick(child<QLineEdit>("txtPassword"), Qt::Key_Return);
    QCOMPARE(accepted.count(), 0);
    // No message either: blanks are ignored silently, not reported as a wrong password.
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestTfrmPassword::correctPasswordOpensTheLauncher_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("withEnter");
    QTest::newRow("primaveralunga, Enter") << QStringLiteral("primaveralunga") << true;
    // The second row types mixed case padded with blanks and clicks OK, so a match ignores
    // surrounding spaces and letter case, and both Enter and OK submit.
    QTest::newRow("  PrimaveraLunga , OK") << QStringLiteral("  PrimaveraLunga ") << false;
}

void TestTfrmPassword::correctPasswordOpensTheLauncher()
{
    QFETCH(QString, typed);
    QFETCH(bool, withEnter);
    showForm();
    QSignalSpy accepted(m_form.get(), &TfrmPassword::accepted);
    auto *edit = child<QLineEdit>("txtPassword");
    QTest::keyClicks(edit, typed);
    if (withEnter)
        QTest::keyClick(edit, Qt::Key_Return);
    else
        QTest::mouseClick(child<QPushButton>("cmdOK"), Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
    QVERIFY(m_dialogs.messages.isEmpty());
    // On success the box keeps exactly what was typed, blanks included.
    QCOMPARE(edit->text(), typed);
    // The stored password, unscrambled, is kept nowhere on the screen.
    for (const QLabel *label : m_form->findChildren<QLabel *>())
        QVERIFY2(!label->text().contains(QStringLiteral("PRIMAVERALUNGA")), qPrintable(label->objectName()));
}

void TestTfrmPassword::wrongPasswordEmptiesTheField_data()
{
    QTest::addColumn<bool>("storeExists");
    QTest::addColumn<bool>("damaged");
    QTest::newRow("wrong password") << true << false;
    QTest::newRow("missing store") << false << false;
    // A store grown to 16 MiB of blank lines after its real content is
    // treated as unreadable, as if it were missing.
    QTest::newRow("store of 16 MiB") << false << true;
}

void TestTfrmPassword::wrongPasswordEmptiesTheField()
{
    QFETCH(bool, storeExists);
    QFETCH(bool, damaged);
    if (damaged) {
        // Appending leaves the store's real content at the start and adds only the blank lines
        // after it.
        QFile file(storePath());
        QVERIFY(file.open(QIODevice::Append));
        QVERIFY(file.write(QByteArray(16 * 1024 * 1024, '\n')) > 0);
    } else if (!storeExists) {
        QVERIFY(QFile::remove(storePath()));
    }
    showForm();
    QSignalSpy accepted(m_form.get(), &TfrmPassword::accepted);
    auto *edit = child<QLineEdit>("txtPassword");
    // Any number of attempts; each one ends ready for the next.
    for (const QString &typed : {QStringLiteral("estate"), QStringLiteral("primaveralunga")}) {
        QTest::keyClicks(edit, typed);
        // Key_Enter is the keypad key, unlike the Key_Return used elsewhere, so both keys submit
        // the password.
        QTest::keyClick(edit, Qt::Key_Enter);
        if (storeExists && typed == QStringLiteral("primaveralunga"))
            break;
        QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Plain);
        QCOMPARE(m_dialogs.lastMessage(), QStringLiteral("Attenzione: password errata."));
        QCOMPARE(edit->text(), QString());
        QVERIFY(!child<QPushButton>("cmdOK")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), edit);
    }
    // Traced: with a good store, one failed attempt gives one message and one accept; without a
    // usable store both attempts fail, giving two messages and no accept.
    QCOMPARE(accepted.count(), storeExists ? 1 : 0);
    QCOMPARE(m_dialogs.messages.size(), storeExists ? 1 : 2);
}

void TestTfrmPassword::unreadableStoreKeepsTheTypedText()
{
    // A store whose content cannot yield a password, so the outcome is a reading error, not a
    // wrong password.
    putStore(QStringLiteral("76635E6G"));
    showForm();
    QSignalSpy accepted(m_form.get(), &TfrmPassword::accepted);
    auto *edit = child<QLineEdit>("txtPassword");
    QTest::keyClicks(edit, QStringLiteral("primaveralunga"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(m_dialogs.lastMessage(),
             QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura della password. "
                            "Si consiglia di reinstallare il software."));
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Plain);
    // Unlike a wrong password, this failure leaves the typed text in place.
    QCOMPARE(edit->text(), QStringLiteral("primaveralunga"));
}

void TestTfrmPassword::highlightFollowsTheFocus()
{
    showForm();
    auto *highlight = child<QWidget>("effPassword");
    QVERIFY(highlight->isVisible());
    child<QPushButton>("cmdEsci")->setFocus();
    // The rectangle hides when focus leaves the box and returns with it, so it follows focus
    // changes, not only the state at show time.
    QVERIFY(!highlight->isVisible());
    child<QLineEdit>("txtPassword")->setFocus();
    QVERIFY(highlight->isVisible());
}

void TestTfrmPassword::buttonsRequestTheirScreens()
{
    showForm();
    // Both spies are attached before either click, so each count shows which button emitted which
    // signal.
    QSignalSpy change(m_form.get(), &TfrmPassword::changePasswordRequested);
    QSignalSpy exit(m_form.get(), &TfrmPassword::exitRequested);
    QTest::mouseClick(child<QPushButton>("btnCambiaPassword"), Qt::LeftButton);
    QCOMPARE(change.count(), 1);
    // The change-password button emits only its own signal, never exitRequested.
    QCOMPARE(exit.count(), 0);
    QTest::mouseClick(child<QPushButton>("cmdEsci"), Qt::LeftButton);
    QCOMPARE(exit.count(), 1);
    // Besides emitting exitRequested, Esci hides the form.
    QVERIFY(!m_form->isVisible());
}

void TestTfrmPassword::returnFromChangeEmptiesTheField()
{
    showForm();
    // Text typed before leaving the screen must not survive the return.
    QTest::keyClicks(child<QLineEdit>("txtPassword"), QStringLiteral("qualcosa"));
    m_form->hide();
    // As the screen flow brings it back.
    m_form->prepareForReturn();
    showForm();
    QCOMPARE(child<QLineEdit>("txtPassword")->text(), QString());
    // The lblMemory label is emptied on return as well.
    QCOMPARE(child<QLabel>("lblMemory")->text(), QString());
    QVERIFY(!child<QPushButton>("cmdOK")->isEnabled());
    // The window's focus widget: the one that has the focus once the window
    // is active again (the offscreen platform does not re-activate it).
    QCOMPARE(m_form->focusWidget(), child<QLineEdit>("txtPassword"));
}

// QTEST_MAIN creates the QApplication and runs every private slot in declaration order; the moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestTfrmPassword)
#include "tst_tfrmpassword.moc"
