#include "app/tfrmcambiapassword.h"
#include "app/tfrmguida.h"
#include "app/tfrminfo.h"
#include "app/tfrmpassword.h"
#include "app/tfrmsplash.h"
#include "editor/tfrmallegacartella.h"
#include "editor/tfrmwebcam.h"
#include "editor/tfrmzoom.h"
#include "output/tfrmanteprimacartolina.h"
#include "output/tfrmexpcartoline.h"
#include "output/tfrmslideshow_euro_01.h"
#include "output/tfrmstampacartolina.h"
#include "reports/cardsheettemplate.h"
#include "reports/report.h"
#include "reports/reportpreview.h"
#include "reports/tfrmstatistiche.h"
#include "search/tfrminvendita.h"
#include "search/tfrmtrovacartoline.h"
#include "support/fakedialogs.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// How the fixed-size and modal screens behave as windows: exactly the
// title-bar buttons each needs (none, or close) whatever the window manager
// would add, never left minimised (a minimised modal screen would take the
// whole program out of sight), and what Esc does on each.
class TestScreenWindows final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void titleBarButtons_data();
    void titleBarButtons();
    void minimisedScreenComesBack_data();
    void minimisedScreenComesBack();
    void escape_data();
    void escape();
    void escapeLeavesFullScreenFirst();

private:
    using Make = std::function<std::unique_ptr<QWidget>()>;
    // Every screen of the table, by its class name.
    QHash<QString, Make> screens();
    void addRows();

    std::unique_ptr<QTemporaryDir> m_dir;
    FakeDialogs m_dialogs;
    AppContext m_context;
    Report m_report{CardSheetTemplate::create()};
};

namespace {

constexpr auto kNone = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
constexpr auto kClose = kNone | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
constexpr auto kMaximizeClose = kClose | Qt::WindowMaximizeButtonHint;

} // namespace

void TestScreenWindows::initTestCase()
{
    m_report.prepare();
    QVERIFY(!m_report.prepared().isEmpty());
}

void TestScreenWindows::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_dialogs.clear();
    m_context = AppContext{m_dir->path() + u'/', &m_dialogs, {}};
}

void TestScreenWindows::cleanup()
{
    m_dir.reset();
}

QHash<QString, TestScreenWindows::Make> TestScreenWindows::screens()
{
    const QString catalog = m_dir->filePath(u"Base.pkm"_s);
    auto open = [](qint64) { return true; };
    return {
        {u"TfrmPassword"_s, [this] { return std::make_unique<TfrmPassword>(m_context); }},
        {u"TfrmCambiaPassword"_s, [this] { return std::make_unique<TfrmCambiaPassword>(m_context); }},
        {u"TfrmAllegaCartella"_s, [this] { return std::make_unique<TfrmAllegaCartella>(m_context, nullptr); }},
        {u"TfrmAnteprimaCartolina"_s,
         [this] {
             return std::make_unique<TfrmAnteprimaCartolina>(m_context, TScheda(), QString(), QImage(), nullptr);
         }},
        {u"TfrmStampaCartolina"_s,
         [this] { return std::make_unique<TfrmStampaCartolina>(m_context, TScheda(), QString(), QImage(), nullptr); }},
        {u"TfrmExpCartoline"_s, [this, catalog] { return std::make_unique<TfrmExpCartoline>(m_context, catalog); }},
        {u"TfrmGuida"_s, [this] { return std::make_unique<TfrmGuida>(m_context, nullptr); }},
        {u"TfrmInfo"_s, [this] { return std::make_unique<TfrmInfo>(m_context, nullptr); }},
        {u"TfrmSplash"_s, [this] { return std::make_unique<TfrmSplash>(m_context, nullptr); }},
        {u"TfrmInVendita"_s,
         [this, catalog, open] { return std::make_unique<TfrmInVendita>(m_context, catalog, open, nullptr); }},
        {u"TfrmTrovaCartoline"_s,
         [this, catalog, open] { return std::make_unique<TfrmTrovaCartoline>(m_context, catalog, open, nullptr); }},
        {u"TfrmWebCam"_s, [this] { return std::make_unique<TfrmWebCam>(m_context, PhotoFiles::Side::Front); }},
        {u"TfrmZoom"_s, [] { return std::make_unique<TfrmZoom>(); }},
        // A tick far away: the show stays on its waiting picture.
        {u"TfrmSlideshow_Euro_01"_s,
         [this, catalog] {
             return std::make_unique<TfrmSlideshow_Euro_01>(m_context, catalog, u"Base"_s, nullptr, 3600 * 1000);
         }},
        {u"ReportPreview"_s, [this] { return std::make_unique<ReportPreview>(m_report.prepared(), nullptr, nullptr); }},
        {u"TfrmStatistiche"_s,
         [this, catalog, open] {
             return std::make_unique<TfrmStatistiche>(m_context, catalog, u"Base"_s, open, nullptr);
         }},
    };
}

void TestScreenWindows::addRows()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("escCloses");
    const struct
    {
        const char *screen;
        bool dialog;
        Qt::WindowFlags buttons;
        bool escCloses;
    } rows[] = {
        // The navigation screens of a fixed size: no buttons; Esc does nothing.
        {"TfrmPassword", false, kNone, false},
        {"TfrmCambiaPassword", false, kNone, false},
        // Fixed dialogs: they close through their own buttons; Esc closes
        // those that it closed before, and only those.
        {"TfrmAllegaCartella", true, kNone, true},
        {"TfrmAnteprimaCartolina", true, kNone, false},
        {"TfrmStampaCartolina", true, kNone, false},
        {"TfrmExpCartoline", true, kNone, true},
        {"TfrmGuida", true, kNone, true},
        {"TfrmInfo", true, kNone, true},
        {"TfrmSplash", true, kNone, true},
        {"TfrmInVendita", true, kNone, false},
        {"TfrmTrovaCartoline", true, kNone, false},
        {"TfrmWebCam", true, kNone, true},
        // A fixed dialog that also closes from the title bar, and with Esc.
        {"TfrmStatistiche", true, kClose, true},
        // Maximized modal screens that close from the title bar.
        {"TfrmZoom", true, kClose, true},
        {"TfrmSlideshow_Euro_01", true, kClose, true},
        // The report preview: resizable, so it may be maximized.
        {"ReportPreview", true, kMaximizeClose, true},
    };
    for (const auto &row : rows)
        QTest::newRow(row.screen) << QString::fromLatin1(row.screen) << row.dialog << int(row.buttons) << row.escCloses;
}

void TestScreenWindows::titleBarButtons_data()
{
    addRows();
}

// All the flags are given, so no window manager adds a minimise or maximise
// button that Qt leaves to its defaults.
void TestScreenWindows::titleBarButtons()
{
    QFETCH(QString, screen);
    QFETCH(bool, dialog);
    QFETCH(int, buttons);
    const std::unique_ptr<QWidget> window = screens().value(screen)();
    const Qt::WindowFlags expected = (dialog ? Qt::Dialog : Qt::Window) | Qt::WindowFlags(buttons);
    QCOMPARE(window->windowFlags(), expected);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->windowFlags(), expected);
    QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
}

void TestScreenWindows::minimisedScreenComesBack_data()
{
    addRows();
}

// Where a window manager minimises a screen anyway, it comes straight back.
void TestScreenWindows::minimisedScreenComesBack()
{
    QFETCH(QString, screen);
    const std::unique_ptr<QWidget> window = screens().value(screen)();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
    QTRY_VERIFY(!(window->windowState() & Qt::WindowMinimized));
    QVERIFY(window->isVisible());
}

void TestScreenWindows::escape_data()
{
    addRows();
}

void TestScreenWindows::escape()
{
    QFETCH(QString, screen);
    QFETCH(bool, escCloses);
    const std::unique_ptr<QWidget> window = screens().value(screen)();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QCOMPARE(window->isVisible(), !escCloses);
    QVERIFY(m_dialogs.messages.isEmpty());
}

// In the preview's full screen, Esc first leaves full screen; the next Esc
// closes the preview.
void TestScreenWindows::escapeLeavesFullScreenFirst()
{
    ReportPreview preview(m_report.prepared(), nullptr, nullptr);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto *fullScreen = preview.findChild<QPushButton *>(u"btnSchermoIntero"_s);
    fullScreen->click();
    QTRY_VERIFY(preview.isFullScreen());
    QVERIFY(fullScreen->isChecked());

    QTest::keyClick(&preview, Qt::Key_Escape);
    QTRY_VERIFY(!preview.isFullScreen());
    QVERIFY(preview.isVisible());
    QVERIFY(!fullScreen->isChecked());

    QTest::keyClick(&preview, Qt::Key_Escape);
    QVERIFY(!preview.isVisible());
}

QTEST_MAIN(TestScreenWindows)
#include "tst_screenwindows.moc"
