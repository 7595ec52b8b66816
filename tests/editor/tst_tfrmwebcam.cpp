/*
 * Qt Test suite that drives the webcam capture dialog TfrmWebCam through its named child widgets.
 * A FakeCameraSource is injected through AppContext::makeCamera, FakeDialogs records messages and
 * file requests, and a fresh temporary directory is made for each test. init builds a new screen
 * before every test function and data row. makeScreen keeps a raw pointer to the camera the screen
 * owns, plus that camera's shared log, so tests can push frames and read starts and stops even
 * after the screen is gone. The tests cover layout, which buttons are enabled, that frames
 * arriving after a stop or close change nothing, the capture, import and save flows, and stopping
 * while a threaded camera is delivering frames.
 */
#include "editor/photoview.h"
#include "editor/tfrmwebcam.h"
#include "editor/webcamart.h"
#include "support/fakecamerasource.h"
#include "support/fakedialogs.h"
#include "support/scratchmount.h"

#include <QAbstractButton>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// Needed so Side can be a QTest data column and can be read back from QSignalSpy arguments with
// QVariant::value.
Q_DECLARE_METATYPE(PhotoFiles::Side)

class TestTfrmWebCam final : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each starts with an empty directory,
    // no recorded dialogs and a shown screen.
    void init();
    // Destroys the screen, which also destroys its camera, and then drops the pointer that would
    // otherwise dangle.
    void cleanup();

    void window();
    void buttons_data();
    void buttons();
    void noCameraSaysSo_data();
    void noCameraSaysSo();
    void cameraThatCannotStartSaysSo();
    void liveFramesOfEverySize();
    void framesAfterStopChangeNothing_data();
    void framesAfterStopChangeNothing();
    void captureKeepsTheCameraRunning();
    void importsIntoItsSlot_data();
    void importsIntoItsSlot();
    void onlyCapturedFramesGoAnywhere();
    void everyWayOutStopsCapture_data();
    void everyWayOutStopsCapture();
    void saveToFile();
    void saveToFileCancelled();
    void saveToFileFails();
    void stopDuringHandOver_data();
    void stopDuringHandOver();

private:
    // Replaces any current screen; the factory hands it an available or unavailable fake camera,
    // and side selects the photo slot it imports into.
    void makeScreen(bool available = true, PhotoFiles::Side side = PhotoFiles::Side::Front);
    // Looks up by object name, so each name used in the tests must match a button on the screen.
    void click(const QString &name) const { m_screen->findChild<QAbstractButton *>(name)->click(); }
    PhotoView *view(const QString &name) const { return m_screen->findChild<PhotoView *>(name); }
    // Picture shown in the live view, which is the webcam drawing until a camera frame arrives.
    QImage live() const { return view(u"imgCamera"_s)->picture(); }
    // Picture in the capture view, which is the photo-camera drawing until "Cattura foto"
    // succeeds.
    QImage captured() const { return view(u"imgTarget"_s)->picture(); }

    // Recreated in init; saveToFileCancelled relies on it holding no files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Lives across tests and is cleared in init; file answers are queued in fileNames, and with
    // none queued a file request counts as cancelled.
    FakeDialogs m_dialogs;
    // The camera of the screen (owned by it) and what happened to it.
    FakeCameraSource *m_camera = nullptr;
    // Shared with the camera, so it stays readable after m_screen.reset() has destroyed the
    // camera.
    std::shared_ptr<const FakeCameraSource::Log> m_log;
    std::unique_ptr<TfrmWebCam> m_screen;
};

void TestTfrmWebCam::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_dialogs.clear();
    makeScreen();
}

void TestTfrmWebCam::cleanup()
{
    m_screen.reset();
    m_camera = nullptr;
}

void TestTfrmWebCam::makeScreen(bool available, PhotoFiles::Side side)
{
    // The old screen and its camera must be gone before the factory below overwrites m_camera and
    // m_log.
    m_screen.reset();
    // The directory path is given with a trailing slash; the third member is left empty.
    AppContext context{m_dir->path() + u'/', &m_dialogs, {}};
    // Tests call m_camera right after makeScreen, before any click, so they rely on the screen
    // calling this factory while it is built.
    context.makeCamera = [this, available]() -> std::unique_ptr<CameraSource> {
        auto camera = std::make_unique<FakeCameraSource>(available);
        m_camera = camera.get();
        m_log = camera->log();
        return camera;
    };
    m_screen = std::make_unique<TfrmWebCam>(context, side);
    m_screen->show();
    // Waits until the window is exposed so that visibility, isVisible and childAt checks see the
    // real layout.
    QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
}

void TestTfrmWebCam::window()
{
    QCOMPARE(m_screen->windowTitle(), u" Cattura foto con webcam"_s);
    // Fixed size, and both picture views share one size.
    QCOMPARE(m_screen->size(), QSize(807, 405));
    // No close button or system menu; the tests close the dialog through Annulla, Esc, close() or
    // by destroying it.
    QVERIFY(!(m_screen->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(m_screen->windowFlags() & Qt::WindowSystemMenuHint));
    for (const QString &name : {u"imgCamera"_s, u"imgTarget"_s})
        QCOMPARE(view(name)->size(), QSize(366, 274));
    QCOMPARE(live(), WebcamArt::webcam());
    QCOMPARE(captured(), WebcamArt::photoCamera());
    // imgBianco is hidden and holds the webcam drawing.
    QVERIFY(view(u"imgBianco"_s)->isHidden());
    QCOMPARE(view(u"imgBianco"_s)->picture(), WebcamArt::webcam());
    // Hidden marker whose text names the slot; the default Front side gives foto01.
    auto *marker = m_screen->findChild<QLabel *>(u"lblMemory"_s);
    QVERIFY(marker && marker->isHidden());
    QCOMPARE(marker->text(), u"foto01"_s);
    QVERIFY(m_screen->findChild<QWidget *>(u"panCamera"_s)->isAncestorOf(view(u"imgCamera"_s)));
    QVERIFY(m_screen->findChild<QWidget *>(u"panTarget"_s)->isAncestorOf(view(u"imgTarget"_s)));
    QVERIFY(!m_screen->isCapturing());
    // Opening the screen does not switch the camera on.
    QCOMPARE(m_log->starts, 0);
}

void TestTfrmWebCam::buttons_data()
{
    // Each row pairs a button's object name with its Italian caption.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("btnAccendi") << u"btnAccendi"_s << u"Accendi webcam"_s;
    QTest::newRow("btnSpegni") << u"btnSpegni"_s << u"Spegni webcam"_s;
    QTest::newRow("btnCattura") << u"btnCattura"_s << u"Cattura foto"_s;
    QTest::newRow("btnSalvaFotogramma") << u"btnSalvaFotogramma"_s << u"Salva foto su disco"_s;
    QTest::newRow("btnImportaFoto") << u"btnImportaFoto"_s << u"Importa foto in scheda"_s;
    QTest::newRow("btnClose") << u"btnClose"_s << u"Annulla"_s;
}

void TestTfrmWebCam::buttons()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    auto *button = m_screen->findChild<QAbstractButton *>(name);
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    QVERIFY(button->isVisible());
    // Inside the window, not hidden under another control.
    QVERIFY(QRect(QPoint(0, 0), m_screen->size())
                .contains(QRect(button->mapTo(m_screen.get(), QPoint(0, 0)), button->size())));
    // childAt at the button's centre must return the button itself, so no sibling covers it.
    QCOMPARE(m_screen->childAt(button->mapTo(m_screen.get(), button->rect().center())), button);
}

void TestTfrmWebCam::noCameraSaysSo_data()
{
    // True means a factory that yields an unavailable camera; false means a context with no
    // makeCamera at all.
    QTest::addColumn<bool>("factory");
    QTest::newRow("camera not present") << true;
    QTest::newRow("no way to capture") << false;
}

// "Accendi webcam" with no camera says so every time; "Cattura foto" then
// has no frame to capture, so the webcam drawing is never captured.
void TestTfrmWebCam::noCameraSaysSo()
{
    QFETCH(bool, factory);
    if (factory) {
        makeScreen(false);
    } else {
        // Built without a factory, so m_log still belongs to the screen from init; that is why
        // starts is checked only for the factory row.
        m_screen.reset();
        m_screen =
            std::make_unique<TfrmWebCam>(AppContext{m_dir->path() + u'/', &m_dialogs, {}}, PhotoFiles::Side::Front);
        m_screen->show();
    }
    // Three on and off rounds; only Accendi warns, so three messages are expected.
    for (int i = 0; i < 3; ++i) {
        click(u"btnAccendi"_s);
        click(u"btnSpegni"_s);
    }
    QVERIFY(!m_screen->isCapturing());
    if (factory)
        QCOMPARE(m_log->starts, 0);
    QCOMPARE(live(), WebcamArt::webcam());
    QCOMPARE(m_dialogs.messages.size(), 3);
    for (const FakeDialogs::Message &message : std::as_const(m_dialogs.messages)) {
        QCOMPARE(message.kind, Dialogs::Kind::Warning);
        QVERIFY2(message.text.startsWith(u"Nessuna webcam trovata"_s), qPrintable(message.text));
    }
    // With no frame, capture, save and import stay disabled.
    for (const QString &name : {u"btnCattura"_s, u"btnSalvaFotogramma"_s, u"btnImportaFoto"_s})
        QVERIFY2(!m_screen->findChild<QAbstractButton *>(name)->isEnabled(), qPrintable(name));
    // QAbstractButton::click does nothing on a disabled button, so the drawing stays in the
    // capture view.
    click(u"btnCattura"_s);
    QCOMPARE(captured(), WebcamArt::photoCamera());
    click(u"btnClose"_s);
    // Annulla hides the dialog even though the camera was never switched on.
    QVERIFY(!m_screen->isVisible());
}

// A camera that is there but cannot be switched on (in use by another
// program) says that, not that there is none.
void TestTfrmWebCam::cameraThatCannotStartSaysSo()
{
    // The camera exists but refuses to start, so the warning text must differ from the "Nessuna
    // webcam trovata" case.
    m_camera->refuseStart(true);
    click(u"btnAccendi"_s);
    QVERIFY(!m_screen->isCapturing());
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
    QVERIFY(m_dialogs.lastMessage().startsWith(u"Attenzione: non è stato possibile accendere la webcam."_s));
    // A frame from the camera that failed to start is delivered and handled but still shows
    // nothing.
    m_camera->push({640, 480}, Qt::green);
    QCoreApplication::processEvents();
    QCOMPARE(live(), WebcamArt::webcam());
}

void TestTfrmWebCam::liveFramesOfEverySize()
{
    click(u"btnAccendi"_s);
    QCOMPARE(m_log->starts, 1);
    QVERIFY(m_log->active);
    QVERIFY(m_screen->isCapturing());
    // Every size, from full HD down to one pixel, must be shown at its own size.
    const QList<QSize> sizes = {{640, 480}, {1920, 1080}, {320, 240}, {1, 1}};
    for (const QSize size : sizes) {
        m_camera->push(size, Qt::green);
        // Frames arrive as queued calls, so the test polls until one is shown.
        QTRY_COMPARE(live().size(), size);
        QCOMPARE(live().pixelColor(0, 0), QColor(Qt::green));
    }
    // Pressed again and again, it stays one running capture.
    click(u"btnAccendi"_s);
    click(u"btnSpegni"_s);
    click(u"btnSpegni"_s);
    QVERIFY(!m_log->active);
    click(u"btnAccendi"_s);
    QVERIFY(m_log->active);
    m_camera->push({800, 600}, Qt::blue);
    QTRY_COMPARE(live().size(), QSize(800, 600));
}

void TestTfrmWebCam::framesAfterStopChangeNothing_data()
{
    QTest::addColumn<bool>("offeredBeforeStop");
    QTest::newRow("frame after stop") << false;
    QTest::newRow("frame on its way at stop") << true;
}

void TestTfrmWebCam::framesAfterStopChangeNothing()
{
    QFETCH(bool, offeredBeforeStop);
    click(u"btnAccendi"_s);
    m_camera->push({640, 480}, Qt::green);
    QTRY_COMPARE(live().size(), QSize(640, 480));
    // For the true row, the red frame is already queued when Spegni is clicked.
    if (offeredBeforeStop)
        m_camera->push({320, 240}, Qt::red); // delivered to the thread, not yet shown
    click(u"btnSpegni"_s);
    m_camera->push({1280, 720}, Qt::red);
    // Frames travel as queued calls: whatever was on its way arrives now.
    QCoreApplication::processEvents();
    // For both rows, the last frame shown before the stop remains: 640x480 and green.
    QCOMPARE(live().size(), QSize(640, 480));
    QCOMPARE(live().pixelColor(0, 0), QColor(Qt::green));
}

void TestTfrmWebCam::captureKeepsTheCameraRunning()
{
    click(u"btnAccendi"_s);
    m_camera->push({640, 480}, Qt::yellow);
    QTRY_COMPARE(live().size(), QSize(640, 480));
    click(u"btnCattura"_s);
    // Capture copies the live frame at its full size and leaves the camera running.
    QCOMPARE(captured().size(), QSize(640, 480));
    QCOMPARE(captured().pixelColor(5, 5), QColor(Qt::yellow));
    QVERIFY(m_log->active);
    // Later frames show live but leave the captured picture alone.
    m_camera->push({320, 240}, Qt::blue);
    QTRY_COMPARE(live().size(), QSize(320, 240));
    QCOMPARE(captured().size(), QSize(640, 480));
}

void TestTfrmWebCam::importsIntoItsSlot_data()
{
    QTest::addColumn<PhotoFiles::Side>("side");
    QTest::addColumn<QString>("marker");
    // The Front slot's marker is foto01, and the Back slot's is foto02.
    QTest::newRow("front") << PhotoFiles::Side::Front << u"foto01"_s;
    QTest::newRow("back") << PhotoFiles::Side::Back << u"foto02"_s;
}

// The captured picture goes to the slot the screen was opened for, which
// its hidden marker shows.
void TestTfrmWebCam::importsIntoItsSlot()
{
    QFETCH(PhotoFiles::Side, side);
    QFETCH(QString, marker);
    makeScreen(true, side);
    QCOMPARE(m_screen->findChild<QLabel *>(u"lblMemory"_s)->text(), marker);
    // pictureImported carries the side and then the image, which is read at index 0 and index 1
    // below.
    QSignalSpy imported(m_screen.get(), &TfrmWebCam::pictureImported);
    QSignalSpy finished(m_screen.get(), &QDialog::finished);
    click(u"btnAccendi"_s);
    m_camera->push({1280, 960}, Qt::magenta);
    QTRY_COMPARE(live().size(), QSize(1280, 960));
    click(u"btnCattura"_s);
    click(u"btnImportaFoto"_s);
    QCOMPARE(finished.count(), 1);
    // Import closes the dialog as Accepted and stops the camera.
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    QVERIFY(!m_log->active);
    QCOMPARE(imported.count(), 1);
    QCOMPARE(imported.at(0).at(0).value<PhotoFiles::Side>(), side);
    const QImage picture = imported.at(0).at(1).value<QImage>();
    QCOMPARE(picture.size(), QSize(1280, 960));
    QCOMPARE(picture.pixelColor(3, 3), QColor(Qt::magenta));
}

// The drawings never go anywhere: "Cattura foto" waits for the camera's
// first frame, saving and importing for a captured one.
void TestTfrmWebCam::onlyCapturedFramesGoAnywhere()
{
    makeScreen(true, PhotoFiles::Side::Back);
    QSignalSpy imported(m_screen.get(), &TfrmWebCam::pictureImported);
    auto enabled = [this](const QString &name) { return m_screen->findChild<QAbstractButton *>(name)->isEnabled(); };
    QVERIFY(!enabled(u"btnCattura"_s));
    QVERIFY(!enabled(u"btnSalvaFotogramma"_s));
    QVERIFY(!enabled(u"btnImportaFoto"_s));

    click(u"btnAccendi"_s);
    // Switched on, but no frame yet: nothing to capture.
    click(u"btnCattura"_s);
    QCOMPARE(captured(), WebcamArt::photoCamera());
    // An answer is queued so that, if save did ask for a file, it would get one; the empty request
    // list shows it never asked.
    m_dialogs.fileNames.enqueue(m_dir->filePath(u"Disegno.jpg"_s));
    click(u"btnSalvaFotogramma"_s);
    click(u"btnImportaFoto"_s);
    QVERIFY(m_dialogs.fileRequests.isEmpty());
    QVERIFY(!QFileInfo::exists(m_dir->filePath(u"Disegno.jpg"_s)));
    QCOMPARE(imported.count(), 0);
    QVERIFY(m_screen->isVisible());

    m_camera->push({640, 480}, Qt::green);
    QTRY_COMPARE(live().size(), QSize(640, 480));
    QVERIFY(enabled(u"btnCattura"_s));
    // A live frame alone does not enable import; only a captured one does.
    QVERIFY(!enabled(u"btnImportaFoto"_s)); // live, but not captured
    click(u"btnImportaFoto"_s);
    QCOMPARE(imported.count(), 0);

    click(u"btnCattura"_s);
    QVERIFY(enabled(u"btnSalvaFotogramma"_s));
    QVERIFY(enabled(u"btnImportaFoto"_s));
    click(u"btnImportaFoto"_s);
    QCOMPARE(imported.count(), 1);
    QCOMPARE(imported.at(0).at(0).value<PhotoFiles::Side>(), PhotoFiles::Side::Back);
    QCOMPARE(imported.at(0).at(1).value<QImage>().size(), QSize(640, 480));
    // Import after a real capture sends the Back side with the 640x480 frame and closes the
    // screen.
    QVERIFY(!m_screen->isVisible());
}

void TestTfrmWebCam::everyWayOutStopsCapture_data()
{
    QTest::addColumn<QString>("way");
    // Each way the dialog can end; "destroyed" deletes the screen outright.
    for (const char *way : {"Importa foto in scheda", "Annulla", "Esc", "close", "destroyed"})
        QTest::newRow(way) << QString::fromLatin1(way);
}

void TestTfrmWebCam::everyWayOutStopsCapture()
{
    QFETCH(QString, way);
    click(u"btnAccendi"_s);
    m_camera->push({640, 480}, Qt::green);
    QTRY_COMPARE(live().size(), QSize(640, 480));
    click(u"btnCattura"_s);
    // Pushed after capture, so this frame is still in flight when the dialog ends.
    m_camera->push({320, 240}, Qt::red); // on its way when the screen closes
    QSignalSpy imported(m_screen.get(), &TfrmWebCam::pictureImported);

    if (way == u"Importa foto in scheda")
        click(u"btnImportaFoto"_s);
    else if (way == u"Annulla")
        click(u"btnClose"_s);
    else if (way == u"Esc")
        QTest::keyClick(m_screen.get(), Qt::Key_Escape);
    else if (way == u"close")
        m_screen->close();
    else
        m_screen.reset();

    // At least one stop is required, since more than one path may call it.
    QVERIFY(m_log->stops >= 1);
    QVERIFY(!m_log->active);
    // Only the "destroyed" row ends with no screen; pending frames must then be processed without
    // effect.
    if (!m_screen) {
        // The frame on its way finds no screen: nothing happens.
        QCoreApplication::processEvents();
        return;
    }
    QVERIFY(!m_screen->isVisible());
    QVERIFY(!m_screen->isCapturing());
    QCOMPARE(imported.count(), way == u"Importa foto in scheda" ? 1 : 0);
    m_camera->push({1024, 768}, Qt::blue);
    QCoreApplication::processEvents();
    // After close, neither the in-flight frame nor a new one replaces the 640x480 frame.
    QCOMPARE(live().size(), QSize(640, 480));
}

void TestTfrmWebCam::saveToFile()
{
    click(u"btnAccendi"_s);
    m_camera->push({800, 600}, Qt::cyan);
    QTRY_COMPARE(live().size(), QSize(800, 600));
    click(u"btnCattura"_s);
    const QString path = m_dir->filePath(u"Scatto.jpg"_s);
    // Queued answer returned by the save dialog.
    m_dialogs.fileNames.enqueue(path);
    click(u"btnSalvaFotogramma"_s);
    QCOMPARE(m_dialogs.fileRequests.size(), 1);
    const FakeDialogs::FileRequest request = m_dialogs.fileRequests.constFirst();
    QVERIFY(request.save);
    QCOMPARE(request.title, u"Selezionare la cartella in cui si desidera salvare il file Jpeg."_s);
    QCOMPARE(request.filter, u"File Jpeg (*.jpg)"_s);
    // The dialog suggests Foto.jpg, while the file is written wherever the answer points.
    QCOMPARE(request.suggestedName, u"Foto.jpg"_s);
    QImageReader reader(path);
    // The bytes on disk are read back as JPEG with the captured size.
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.size(), QSize(800, 600));
    QVERIFY(m_dialogs.messages.isEmpty());
    QVERIFY(m_log->active); // saving leaves the camera running
}

void TestTfrmWebCam::saveToFileCancelled()
{
    click(u"btnAccendi"_s);
    m_camera->push({320, 240}, Qt::blue);
    QTRY_COMPARE(live().size(), QSize(320, 240));
    click(u"btnCattura"_s);
    click(u"btnSalvaFotogramma"_s); // no answer queued: cancelled
    QCOMPARE(m_dialogs.fileRequests.size(), 1);
    // With no answer queued the request is treated as cancelled: no file is written and no message
    // is shown.
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
    QVERIFY(m_dialogs.messages.isEmpty());
    QCOMPARE(captured().size(), QSize(320, 240));
}

void TestTfrmWebCam::saveToFileFails()
{
    const QString readOnly = m_dir->filePath(u"sola_lettura"_s);
    QVERIFY(QDir().mkpath(readOnly));
    QString whyNot;
    // Needs a read-only bind mount; where one cannot be made, the test is skipped with the reason
    // given.
    const auto mount = ScratchMount::readOnlyBind(readOnly, &whyNot);
    if (!mount)
        QSKIP(qPrintable(whyNot));
    click(u"btnAccendi"_s);
    m_camera->push({640, 480}, Qt::darkGreen);
    QTRY_COMPARE(live().size(), QSize(640, 480));
    click(u"btnCattura"_s);
    const QString path = readOnly + u"/Foto.jpg"_s;
    m_dialogs.fileNames.enqueue(path);
    click(u"btnSalvaFotogramma"_s);
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
    // The warning names the failed path in native separators.
    QVERIFY(m_dialogs.lastMessage().contains(QDir::toNativeSeparators(path)));
    // The captured picture is kept.
    QCOMPARE(captured().size(), QSize(640, 480));
    QCOMPARE(captured().pixelColor(1, 1), QColor(Qt::darkGreen));
}

void TestTfrmWebCam::stopDuringHandOver_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Spegni webcam") << u"Spegni webcam"_s;
    QTest::newRow("Annulla") << u"Annulla"_s;
    QTest::newRow("Importa foto in scheda") << u"Importa foto in scheda"_s;
    QTest::newRow("destroyed") << u"destroyed"_s;
}

void TestTfrmWebCam::stopDuringHandOver()
{
    QFETCH(QString, way);
    // A camera thread delivering frames as fast as it can while the screen
    // stops and closes; repeated, as the timing differs every time.
    for (int round = 0; round < 8; ++round) {
        makeScreen();
        click(u"btnAccendi"_s);
        // The camera thread cycles through these four sizes as fast as it can.
        m_camera->runThread({{320, 240}, {640, 480}, {160, 120}, {800, 448}});
        // Waits until some camera frame has replaced the drawing, which has size WebcamArt::Width
        // by WebcamArt::Height.
        QTRY_VERIFY(live().size() != QSize(WebcamArt::Width, WebcamArt::Height));
        click(u"btnCattura"_s);
        // Frames pile up against the hand-over, taken 0, 1 or 2 times.
        for (int taken = 0; taken < round % 3; ++taken)
            QCoreApplication::processEvents();

        if (way == u"Spegni webcam")
            click(u"btnSpegni"_s);
        else if (way == u"Annulla")
            click(u"btnClose"_s);
        else if (way == u"Importa foto in scheda")
            click(u"btnImportaFoto"_s);
        else
            m_screen.reset(); // joins the camera thread on the way

        // Screens that still exist must ignore frames the thread keeps sending.
        if (m_screen) {
            QVERIFY(!m_screen->isCapturing());
            // cacheKey identifies the exact image shown, so any replacement, even one of the same
            // size, would be seen.
            const qint64 shown = live().cacheKey();
            const int delivered = m_camera->threadFrames();
            // Waits for more than ten further frames, proving the thread was still delivering
            // after the stop.
            QTRY_VERIFY(m_camera->threadFrames() > delivered + 10); // still delivering
            QCoreApplication::processEvents();
            QCOMPARE(live().cacheKey(), shown);
            m_screen.reset();
        }
        // Checked after the screen is gone, through the shared log.
        QVERIFY(m_log->stops >= 1);
    }
}

// QTEST_MAIN provides main with a GUI application; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TestTfrmWebCam)
#include "tst_tfrmwebcam.moc"
