/*
 * Drives the real ScreenFlow through the launcher's buttons on a temporary program folder, with
 * FakeDialogs recording each message instead of showing it. init() gives every test a fresh
 * folder, a cleared message log and a new flow with the launcher shown. cleanup() destroys the
 * flow before the folder, so no screen still refers to files as they are removed. The tests check
 * which screens are visible after each click, the catalog files on disk, and the number and kind
 * of the recorded messages.
 */
#include "flowfixture.h"
#include "support/controls.h"
#include "support/fakedialogs.h"
#include "app/screenflow.h"
#include "store/tfrmapricatalogo.h"
#include "app/tfrmavvio.h"
#include "editor/tfrmcartoline.h"
#include "store/tfrmcreacatalogo.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The catalog screens inside the real screen flow: reached from the
// launcher, back to it when they close, and the chosen catalog handed to
// the card editor.
class TestCatalogFlow final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void createdCatalogBringsLauncherBack();
    void leavingEitherScreenBringsLauncherBack_data();
    void leavingEitherScreenBringsLauncherBack();
    void chosenCatalogOpensInEditor();

private:
    template<typename T> T *child(QWidget *screen, const QString &name) const
    {
        return TestSupport::child<T>(screen, name);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    FakeDialogs m_dialogs;
    std::unique_ptr<ScreenFlow> m_flow;
};

void TestCatalogFlow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_dialogs.clear();
    m_flow = FlowFixture::make(m_dir->path(), m_dialogs);
    m_flow->launcher()->show();
}

void TestCatalogFlow::cleanup()
{
    m_flow.reset();
    m_dir.reset();
}

void TestCatalogFlow::createdCatalogBringsLauncherBack()
{
    child<QAbstractButton>(m_flow->launcher(), QStringLiteral("btnApp01"))->click();
    TfrmCreaCatalogo *create = m_flow->createCatalog();
    QVERIFY(create->isVisible());
    QVERIFY(!m_flow->launcher()->isVisible());

    // The name is typed with spaces around it, and the file is expected as Base.pkm, so the screen
    // must trim the name and add the extension.
    QTest::keyClicks(child<QLineEdit>(create, QStringLiteral("txtFile")), QStringLiteral(" Base "));
    child<QAbstractButton>(create, QStringLiteral("btnApplica"))->click();

    // Exactly one message, an information one, confirms the creation.
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Information);
    QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("Base.pkm"))));
    QVERIFY(m_flow->launcher()->isVisible());
    QVERIFY(!create->isVisible());

    // The new catalog is listed on the next visit of the open screen.
    child<QAbstractButton>(m_flow->launcher(), QStringLiteral("btnApp02"))->click();
    auto *list = child<QListWidget>(m_flow->openCatalog(), QStringLiteral("lstFiles"));
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Base.pkm"));
}

void TestCatalogFlow::leavingEitherScreenBringsLauncherBack_data()
{
    QTest::addColumn<bool>("openScreen");
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("create, ANNULLA") << false << false;
    QTest::newRow("create, close box") << false << true;
    QTest::newRow("open, ANNULLA") << true << false;
    QTest::newRow("open, close box") << true << true;
}

void TestCatalogFlow::leavingEitherScreenBringsLauncherBack()
{
    QFETCH(bool, openScreen);
    QFETCH(bool, closeBox);
    // An empty catalog file is made so that the open screen has a line in its list; leaving the
    // screen must still show no message.
    QFile file(m_dir->filePath(QStringLiteral("Base.pkm")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    child<QAbstractButton>(m_flow->launcher(), openScreen ? QStringLiteral("btnApp02") : QStringLiteral("btnApp01"))
        ->click();
    // Both screens are cast to QWidget so that the close and cancel steps below are shared.
    QWidget *screen =
        openScreen ? static_cast<QWidget *>(m_flow->openCatalog()) : static_cast<QWidget *>(m_flow->createCatalog());
    QVERIFY(screen->isVisible());
    if (closeBox)
        screen->close();
    else
        child<QAbstractButton>(screen, QStringLiteral("btnAnnulla"))->click();

    QVERIFY(m_flow->launcher()->isVisible());
    QVERIFY(!screen->isVisible());
    // Leaving either screen must not open the editor.
    QVERIFY(!m_flow->editor()->isVisible());
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestCatalogFlow::chosenCatalogOpensInEditor()
{
    // Two empty files, one with an upper-case name; BASE.PKM sorts before Giungla.pkm, so it is
    // the first line.
    for (const QString &name : {QStringLiteral("BASE.PKM"), QStringLiteral("Giungla.pkm")}) {
        QFile file(m_dir->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    child<QAbstractButton>(m_flow->launcher(), QStringLiteral("btnApp02"))->click();
    TfrmApriCatalogo *open = m_flow->openCatalog();
    auto *list = child<QListWidget>(open, QStringLiteral("lstFiles"));
    // The line is selected before its text is checked. The editor must get the path as listed,
    // case kept, and the catalog name without its extension.
    list->item(0)->setSelected(true);
    QCOMPARE(list->item(0)->text(), QStringLiteral("BASE.PKM"));

    child<QAbstractButton>(open, QStringLiteral("btnApri"))->click();

    QVERIFY(m_flow->editor()->isVisible());
    QVERIFY(!open->isVisible());
    QVERIFY(!m_flow->launcher()->isVisible());
    QCOMPARE(m_flow->editor()->catalogPath(), m_dir->filePath(QStringLiteral("BASE.PKM")));
    QCOMPARE(m_flow->editor()->catalogName(), QStringLiteral("BASE"));
    QVERIFY(m_dialogs.messages.isEmpty());
}

QTEST_MAIN(TestCatalogFlow)
#include "tst_catalogflow.moc"
