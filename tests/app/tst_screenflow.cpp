/*
 * Tests ScreenFlow's moves between the six navigation screens by emitting each screen's own
 * signals or closing its window. After each move, visibleScreens checks that exactly the expected
 * screen is shown. FlowFixture builds a fresh flow in the temporary folder for each test, and
 * cleanup destroys it. The flow may request quitting only from the login screen and the launcher,
 * and the editor's toolbar dialogs must be parented to the editor and gone once rejected.
 */
#include "flowfixture.h"
#include "app/screenflow.h"

#include "support/fakedialogs.h"
#include "store/tfrmapricatalogo.h"
#include "app/tfrmavvio.h"
#include "app/tfrmcambiapassword.h"
#include "editor/tfrmcartoline.h"
#include "store/tfrmcreacatalogo.h"
#include "app/tfrmpassword.h"

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Moves between the six navigation screens: exactly one is visible in each
// state, and the application ends only from the login and the launcher.
class TestScreenFlow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsOnTheLoginScreenAlone();
    void loginLeadsToTheLauncher();
    void changePasswordAndBack();
    void catalogScreensReturnToTheLauncher();
    void chosenCatalogOpensInTheEditor();
    void editorClosesToTheLauncher();
    void exitComesFromLoginAndLauncherOnly();
    void editorToolbarDialogsAreOwnedByTheEditor_data();
    void editorToolbarDialogsAreOwnedByTheEditor();

private:
    QList<QWidget *> visibleScreens() const;

    QTemporaryDir m_dir;
    FakeDialogs m_dialogs;
    std::unique_ptr<ScreenFlow> m_flow;
};

void TestScreenFlow::init()
{
    QVERIFY(m_dir.isValid());
    // m_dir is shared by all tests, but the flow and its screens are rebuilt for each one.
    m_flow = FlowFixture::make(m_dir.path(), m_dialogs);
}

void TestScreenFlow::cleanup()
{
    m_flow.reset();
}

QList<QWidget *> TestScreenFlow::visibleScreens() const
{
    QList<QWidget *> visible;
    // Comparing the result with a one-element list checks both which screen is shown and that it
    // is alone.
    for (QWidget *w : QList<QWidget *>{m_flow->login(), m_flow->openCatalog(), m_flow->launcher(),
                                       m_flow->changePassword(), m_flow->editor(), m_flow->createCatalog()}) {
        if (w->isVisible())
            visible.append(w);
    }
    return visible;
}

void TestScreenFlow::startsOnTheLoginScreenAlone()
{
    m_flow->start();
    QCOMPARE(visibleScreens(), QList<QWidget *>{m_flow->login()});
}

void TestScreenFlow::loginLeadsToTheLauncher()
{
    m_flow->start();
    // The look over the catalogs starts once the launcher is on screen.
    QSignalSpy loggedIn(m_flow.get(), &ScreenFlow::loggedIn);
    // The lambda checks, at the moment loggedIn is emitted, that the launcher is already the only
    // screen shown; a failed QCOMPARE returns from the lambda but is still recorded.
    connect(m_flow.get(), &ScreenFlow::loggedIn, this,
            [this] { QCOMPARE(visibleScreens(), QList<QWidget *>{m_flow->launcher()}); });
    // The login screen's signal is emitted directly, so no password store is involved.
    emit m_flow->login()->accepted();
    QCOMPARE(visibleScreens(), QList<QWidget *>{m_flow->launcher()});
    QCOMPARE(loggedIn.count(), 1);
}

void TestScreenFlow::changePasswordAndBack()
{
    m_flow->start();
    emit m_flow->login()->changePasswordRequested();
    QCOMPARE(visibleScreens(), QList<QWidget *>{m_flow->changePassword()});
    emit m_flow->changePassword()->closed();
    QCOMPARE(visibleScreens(), QList<QWidget *>{m_flow->login()});
}

void TestScreenFlow::catalogScreensReturnToTheLauncher()
{
    m_flow->start();
    emit m_flow->login()->accepted();

    emit m_flow->launcher()->createRequested();
    QCOMPARE(visibleScreens(), QList<QWidget *>{m_flow->createCatalog()});
    // Closing a catalog screen returns to the launcher instead of quitting.
    m_flow->createCatalog()->close(); // the window's close box
    QCOMPARE(visibleScreens(), QList<QWidget *>{m_flow->launcher()});

    emit m_flow->launcher()->openRequested();
    QCOMPARE(visibleScreens(), QList<QWidget *>{m_flow->openCatalog()});
    m_flow->openCatalog()->close();
    QCOMPARE(visibleScreens(), QList<QWidget *>{m_flow->launcher()});
}

void TestScreenFlow::chosenCatalogOpensInTheEditor()
{
    m_flow->start();
    emit m_flow->login()->accepted();
    emit m_flow->launcher()->openRequested();
    const QString path = m_dir.filePath(QStringLiteral("Base.pkm"));
    // The path and the name carried by the signal must reach the editor unchanged.
    emit m_flow->openCatalog()->catalogChosen(path, QStringLiteral("Base"));
    QCOMPARE(visibleScreens(), QList<QWidget *>{m_flow->editor()});
    QCOMPARE(m_flow->editor()->catalogPath(), path);
    QCOMPARE(m_flow->editor()->catalogName(), QStringLiteral("Base"));
}

void TestScreenFlow::editorClosesToTheLauncher()
{
    m_flow->start();
    emit m_flow->login()->accepted();
    emit m_flow->launcher()->openRequested();
    emit m_flow->openCatalog()->catalogChosen(m_dir.filePath(QStringLiteral("Base.pkm")), QStringLiteral("Base"));
    QSignalSpy quit(m_flow.get(), &ScreenFlow::quitRequested);
    m_flow->editor()->close();
    QCOMPARE(visibleScreens(), QList<QWidget *>{m_flow->launcher()});
    // Closing the editor goes back to the launcher and does not request quitting.
    QCOMPARE(quit.count(), 0);
}

void TestScreenFlow::exitComesFromLoginAndLauncherOnly()
{
    QSignalSpy quit(m_flow.get(), &ScreenFlow::quitRequested);
    m_flow->start();
    // Quitting from the login screen leaves the flow usable: the login can still be accepted
    // afterwards.
    emit m_flow->login()->exitRequested();
    QCOMPARE(quit.count(), 1);
    emit m_flow->login()->accepted();
    m_flow->launcher()->close();
    QCOMPARE(quit.count(), 2);
    // Neither way out shows any message.
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestScreenFlow::editorToolbarDialogsAreOwnedByTheEditor_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("dialogName");
    QTest::newRow("find") << QStringLiteral("findRequested") << QStringLiteral("TfrmTrovaCartoline");
    QTest::newRow("for sale") << QStringLiteral("forSaleRequested") << QStringLiteral("TfrmInVendita");
    QTest::newRow("print") << QStringLiteral("printRequested") << QStringLiteral("TfrmStampaCartolina");
    QTest::newRow("preview") << QStringLiteral("previewRequested") << QStringLiteral("TfrmAnteprimaCartolina");
}

void TestScreenFlow::editorToolbarDialogsAreOwnedByTheEditor()
{
    QFETCH(QString, request);
    QFETCH(QString, dialogName);
    m_flow->start();
    emit m_flow->login()->accepted();
    emit m_flow->launcher()->openRequested();
    emit m_flow->openCatalog()->catalogChosen(m_dir.filePath(QStringLiteral("Base.pkm")), QStringLiteral("Base"));

    QString shownName;
    QWidget *owner = nullptr;
    // The request blocks in the dialog's modal loop, so this timer runs there, records the
    // dialog's name and parent, and rejects it.
    QTimer::singleShot(0, this, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shownName = dialog->objectName();
            owner = dialog->parentWidget();
            dialog->reject();
        }
    });
    // The slot is called by name, so each request string must name an invokable member of the
    // editor.
    QMetaObject::invokeMethod(m_flow->editor(), request.toLatin1().constData());
    QCOMPARE(shownName, dialogName);
    QCOMPARE(owner, m_flow->editor());
    // Once rejected, no QDialog is left as a child of the editor.
    QVERIFY(m_flow->editor()->findChildren<QDialog *>().isEmpty());
}

QTEST_MAIN(TestScreenFlow)
#include "tst_screenflow.moc"
