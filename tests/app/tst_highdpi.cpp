/*
 * Checks that on a scaled display every navigation screen, and each dialog opened from the
 * launcher or the editor, shows its pictures at the application's device pixel ratio. init builds
 * a temporary program folder holding a one-card catalog and a copy of the shipped store, then a
 * ScreenFlow over fake dialogs and a fake camera, and cleanup destroys that flow so each function
 * and data row starts fresh. blurred walks a window's QLabel and PictureButton children and
 * reports each pixmap whose ratio differs. dialogs first logs in and opens the catalog through
 * real clicks, then uses a zero-delay timer to inspect and close the modal dialog that a button
 * opens.
 */
#include "flowfixture.h"
#include "support/catalogfixture.h"
#include "support/fakecamerasource.h"
#include "support/fakedialogs.h"
#include "app/screenflow.h"
#include "app/tfrmavvio.h"
#include "app/tfrmcambiapassword.h"
#include "app/tfrmguida.h"
#include "app/tfrmpassword.h"
#include "editor/tfrmcartoline.h"
#include "store/tfrmapricatalogo.h"
#include "store/tfrmcreacatalogo.h"
#include "ui/picturebutton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

// Every screen on a scaled display (the process runs at 200 %, and ctest
// runs it again at 150 % and 125 %): the pictures of the screens are drawn at
// the display's device pixel ratio, so none is a small picture blown up.
class TestHighDpi final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void navigationScreens();
    void dialogs_data();
    void dialogs();

private:
    // The pictures of `window` that are not at the display's ratio.
    static QStringList blurred(QWidget *window);
    void openCatalog();

    std::unique_ptr<QTemporaryDir> m_dir;
    FakeDialogs m_dialogs;
    std::unique_ptr<ScreenFlow> m_flow;
};

void TestHighDpi::init()
{
    // At ratio 1 every pixmap would match trivially, so the test needs a scaled run; main sets
    // QT_SCALE_FACTOR to make this hold.
    QVERIFY(qApp->devicePixelRatio() > 1.0);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Base.pkm is the single catalog that openCatalog expects to find in the file list (count 1).
    QVERIFY(CatalogFixture::write(m_dir->filePath(u"Base.pkm"_s),
                                  {CatalogFixture::card(CatalogFixture::complete(u"Mew"_s))}));
    // The copied store gives the login screen the first-access password that openCatalog types.
    QVERIFY(QFile::copy(QStringLiteral(VELMIRA_SHIPPED_STORE), m_dir->filePath(u"unins000.dll"_s)));
    m_dialogs.clear();
    AppContext context;
    context.programFolder = m_dir->path() + u'/';
    context.dialogs = &m_dialogs;
    context.makeCamera = [] { return std::make_unique<FakeCameraSource>(); };
    context.showGuide = [context](QWidget *parent, HelpTopic topic) { TfrmGuida::showTopic(context, parent, topic); };
    m_flow = std::make_unique<ScreenFlow>(context);
}

void TestHighDpi::cleanup()
{
    // Destroying the flow removes its screens, so no window or state carries into the next
    // function or data row.
    m_flow.reset();
}

QStringList TestHighDpi::blurred(QWidget *window)
{
    // With QT_SCALE_FACTOR 2 this is 2.0, so a pixmap made at 1.0 is reported; under 150 % a
    // pixmap must be exactly 1.5, because the test compares with !=.
    const qreal ratio = qApp->devicePixelRatio();
    QStringList found;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        const QPixmap pix = label->pixmap();
        // Labels without a pixmap, such as text labels, give a null pixmap and are skipped.
        if (!pix.isNull() && pix.devicePixelRatio() != ratio)
            found.append(window->objectName() + u'.' + label->objectName());
    }
    // PictureButton is not a QLabel, so its pixmap is checked in a second pass; findChildren
    // searches all descendants.
    for (const PictureButton *button : window->findChildren<PictureButton *>()) {
        const QPixmap pix = button->pixmap();
        if (!pix.isNull() && pix.devicePixelRatio() != ratio)
            found.append(window->objectName() + u'.' + button->objectName());
    }
    return found;
}

void TestHighDpi::openCatalog()
{
    m_flow->start();
    // The first-access password held by the store that init copied; cmdOK submits it.
    m_flow->login()->findChild<QLineEdit *>(u"txtPassword"_s)->setText(u"primaveralunga"_s);
    m_flow->login()->findChild<QAbstractButton *>(u"cmdOK"_s)->click();
    QVERIFY(m_flow->launcher()->isVisible());
    // The next lines read the open-catalog screen's list, so this click must bring that screen up
    // with Base.pkm listed.
    m_flow->launcher()->findChild<QAbstractButton *>(u"btnApp02"_s)->click();
    auto *list = m_flow->openCatalog()->findChild<QListWidget *>(u"lstFiles"_s);
    QCOMPARE(list->count(), 1);
    // The only row is selected before btnApri, so the editor opens that catalog.
    list->item(0)->setSelected(true);
    m_flow->openCatalog()->findChild<QAbstractButton *>(u"btnApri"_s)->click();
    QVERIFY(m_flow->editor()->isVisible());
    m_flow->editor()->findChild<QAbstractButton *>(u"cmdPrimo"_s)->click();
}

void TestHighDpi::navigationScreens()
{
    // The screens are shown directly rather than reached through the flow, so no login is needed;
    // each one is hidden again before the next.
    const QList<QWidget *> screens{m_flow->login(),         m_flow->changePassword(), m_flow->launcher(),
                                   m_flow->createCatalog(), m_flow->openCatalog(),   m_flow->editor()};
    for (QWidget *screen : screens) {
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        // Makes sure the screen really sits on the scaled display; otherwise comparing its pixmaps
        // with the application ratio in blurred would mean nothing.
        QCOMPARE(screen->devicePixelRatioF(), qApp->devicePixelRatio());
        const QStringList found = blurred(screen);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u", "_s)));
        screen->hide();
    }
}

void TestHighDpi::dialogs_data()
{
    // Three launcher buttons and ten editor buttons follow, each row named after its button.
    QTest::addColumn<QString>("opener"); // "launcher" or "editor"
    QTest::addColumn<QString>("button");
    for (const char *name : {"imgInfo", "imgCopyright", "imgGuida"})
        QTest::newRow(name) << u"launcher"_s << QString::fromLatin1(name);
    for (const char *name : {"cmdTrova", "cmdCercaDisponibili", "cmdStampa", "cmdAnteprima", "cmdEsporta", "cmdFile",
                             "btnAcquisisciFoto", "btnZoomFoto", "cmdSlideShow", "cmdGuida"})
        QTest::newRow(name) << u"editor"_s << QString::fromLatin1(name);
}

void TestHighDpi::dialogs()
{
    QFETCH(QString, opener);
    QFETCH(QString, button);
    openCatalog();
    // The static_cast gives both arms of ?: the type QWidget *.
    QWidget *from = opener == u"launcher" ? static_cast<QWidget *>(m_flow->launcher()) : m_flow->editor();
    // openCatalog leaves the editor on screen, so for launcher rows cmdEsci takes the flow back to
    // the launcher.
    if (opener == u"launcher")
        m_flow->editor()->findChild<QAbstractButton *>(u"cmdEsci"_s)->click();
    QVERIFY(from->isVisible());

    QStringList found;
    bool seen = false;
    // click() blocks until the modal dialog ends, so the timer fires inside the dialog's own event
    // loop. It checks the dialog there and then closes it, which lets click() return.
    QTimer::singleShot(0, this, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || !QTest::qWaitForWindowExposed(dialog))
            return;
        seen = true;
        found = blurred(dialog);
        // reject() ends a QDialog's exec; any other modal widget is closed instead.
        if (auto *d = qobject_cast<QDialog *>(dialog))
            d->reject();
        else
            dialog->close();
    });
    from->findChild<QAbstractButton *>(button)->click();
    // seen stays false when the button opened no modal window that got exposed.
    QVERIFY2(seen, "the dialog opened");
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u", "_s)));
}

int main(int argc, char *argv[])
{
    // Scaled unless ctest asked for another factor.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    // navigationScreens hides every screen and the dialogs get closed, so the application must not
    // quit when its last window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    TestHighDpi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_highdpi.moc"
