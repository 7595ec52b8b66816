/*
 * Runs the webcam dialog, which shows the camera's live frames in the left panel and a captured
 * still in the right one. The camera's receiver passes each frame to the FrameHandOff. The
 * hand-off emits frameArrived, and camCameraFrame draws that frame into imgCamera and sets
 * m_hasFrame. Cattura copies the live picture into imgTarget and sets m_hasCapture, and the save
 * and import buttons read imgTarget. The two flags decide through updateButtons which buttons
 * work. stopCapture closes the hand-off before it stops the camera, and it runs from the buttons,
 * from done, from hideEvent and from the destructor.
 */
#include "editor/tfrmwebcam.h"

#include "editor/framehandoff.h"
#include "editor/photoexport.h"
#include "editor/photoview.h"
#include "editor/webcamart.h"
#include "ui/gradientwidget.h"
#include "ui/palette.h"
#include "ui/picturebutton.h"
#include "ui/screenparts.h"
#include "ui/windowplacement.h"

#include <QLabel>

namespace {

// Fixed client size of the dialog. Each picture panel keeps 15 px from its side edge.
constexpr QSize kClient(807, 405);
constexpr QSize kPicture(WebcamArt::Width, WebcamArt::Height);
// White border around each picture, so a panel is the picture plus 2 * kFrame in each dimension.
constexpr int kFrame = 6;
constexpr int kButtonHeight = 36;

const QString kNoCamera = QStringLiteral(
    "Nessuna webcam trovata.\r\n\r\nCollegare una webcam al computer, quindi premere di nuovo Accendi webcam.");
const QString kCameraRefused =
    QStringLiteral("Attenzione: non è stato possibile accendere la webcam.\r\n\r\nAccertarsi che non sia già in uso "
                   "da un altro programma, quindi premere di nuovo Accendi webcam.");

// Returns a white box at the given corner, sized to hold one picture plus its kFrame border on
// every side.
QWidget *pictureFrame(const QString &name, QPoint at, QWidget *parent)
{
    return ScreenParts::whiteBox(name, QRect(at, kPicture + QSize(2 * kFrame, 2 * kFrame)), parent);
}

// The view sits kFrame in from the panel's corner, so it fills exactly the inside of the white
// border.
PhotoView *picture(const QString &name, const QImage &image, QWidget *parent)
{
    auto *view = new PhotoView(parent);
    view->setObjectName(name);
    view->setGeometry(QRect(QPoint(kFrame, kFrame), kPicture));
    view->setPicture(image);
    return view;
}

} // namespace

// context.camera() may return null. In that case no receiver is installed, and Accendi only shows
// the no-camera warning.
TfrmWebCam::TfrmWebCam(const AppContext &context, PhotoFiles::Side side, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_side(side)
    , m_frames(new FrameHandOff(this))
    , m_camera(context.camera())
{
    setupUi();
    connect(m_frames, &FrameHandOff::frameArrived, this, &TfrmWebCam::camCameraFrame);
    // The receiver captures only the hand-off pointer, not the dialog, and passes every frame to
    // its offer method.
    if (m_camera)
        m_camera->setReceiver([frames = m_frames](const QImage &frame) { frames->offer(frame); });
}

TfrmWebCam::~TfrmWebCam()
{
    // Capture is stopped first, so the hand-off is closed and the camera is halted before its
    // receiver is cleared.
    stopCapture();
    if (m_camera) {
        // Waits for a frame being handed over; afterwards the camera can no
        // longer reach the hand-off, which goes with the screen.
        m_camera->setReceiver({});
        // The camera is destroyed here in the destructor body, before QObject deletes the child
        // widgets and the hand-off.
        m_camera.reset();
    }
}

void TfrmWebCam::setupUi()
{
    setObjectName(QStringLiteral("TfrmWebCam"));
    setWindowTitle(QStringLiteral(" Cattura foto con webcam"));
    WindowPlacement::makeFixed(this, kClient);

    m_ui.background = ScreenParts::windowGradient(this);
    m_ui.background->setGeometry(QRect(QPoint(0, 0), kClient));
    QWidget *ground = m_ui.background;

    const int left = 15;
    // The right panel's left edge mirrors the left margin. For a picture W wide, the panel is W +
    // 12 and right = 807 - 15 - (W + 12).
    const int right = kClient.width() - 15 - kPicture.width() - 2 * kFrame;
    const int top = 14;
    m_ui.panCamera = pictureFrame(QStringLiteral("panCamera"), {left, top}, ground);
    m_ui.panTarget = pictureFrame(QStringLiteral("panTarget"), {right, top}, ground);
    m_ui.imgCamera = picture(QStringLiteral("imgCamera"), WebcamArt::webcam(), m_ui.panCamera);
    m_ui.imgTarget = picture(QStringLiteral("imgTarget"), WebcamArt::photoCamera(), m_ui.panTarget);
    // Created on the target panel with the webcam drawing and kept hidden. Nothing in this file
    // shows it again.
    m_ui.imgBianco = picture(QStringLiteral("imgBianco"), WebcamArt::webcam(), m_ui.panTarget);
    m_ui.imgBianco->hide();

    const int panelWidth = kPicture.width() + 2 * kFrame;
    // The first button row is 12 px below the panels, and the second row is one button height plus
    // 8 px below that.
    const int row1 = top + kPicture.height() + 2 * kFrame + 12;
    const int row2 = row1 + kButtonHeight + 8;
    // Two half buttons with an 8 px gap fill one panel width. For panelWidth 400, half is 196 and
    // the second button starts at right + 204. An odd width such as 401 still gives 196, which
    // leaves a 9 px gap.
    const int half = (panelWidth - 8) / 2;
    const QColor blue(Palette::ButtonBlue);
    const QColor green(Palette::SeaGreen);
    const QColor grey(Palette::ButtonGrey);
    m_ui.btnAccendi = PictureButton::captioned(QStringLiteral("btnAccendi"), QStringLiteral("Accendi webcam"),
                                               {panelWidth, kButtonHeight}, ground, green);
    m_ui.btnAccendi->move(left, row1);
    m_ui.btnSpegni = PictureButton::captioned(QStringLiteral("btnSpegni"), QStringLiteral("Spegni webcam"),
                                              {panelWidth, kButtonHeight}, ground, grey);
    m_ui.btnSpegni->move(left, row2);
    m_ui.btnCattura = PictureButton::captioned(QStringLiteral("btnCattura"), QStringLiteral("Cattura foto"),
                                               {half, kButtonHeight}, ground, blue);
    m_ui.btnCattura->move(right, row1);
    m_ui.btnSalvaFotogramma =
        PictureButton::captioned(QStringLiteral("btnSalvaFotogramma"), QStringLiteral("Salva foto su disco"),
                                 {half, kButtonHeight}, ground, blue);
    m_ui.btnSalvaFotogramma->move(right + panelWidth - half, row1);
    m_ui.btnImportaFoto =
        PictureButton::captioned(QStringLiteral("btnImportaFoto"), QStringLiteral("Importa foto in scheda"),
                                 {half, kButtonHeight}, ground, green);
    m_ui.btnImportaFoto->move(right, row2);
    m_ui.btnClose = PictureButton::captioned(QStringLiteral("btnClose"), QStringLiteral("Annulla"),
                                             {half, kButtonHeight}, ground, QColor(Palette::BrickRed));
    m_ui.btnClose->move(right + panelWidth - half, row2);

    m_ui.lblMemory = ScreenParts::hiddenLabel(QStringLiteral("lblMemory"), ground);
    m_ui.lblMemory->setText(m_side == PhotoFiles::Side::Front ? QStringLiteral("foto01") : QStringLiteral("foto02"));

    connect(m_ui.btnAccendi, &QAbstractButton::clicked, this, &TfrmWebCam::btnAccendiClick);
    connect(m_ui.btnSpegni, &QAbstractButton::clicked, this, &TfrmWebCam::btnSpegniClick);
    connect(m_ui.btnCattura, &QAbstractButton::clicked, this, &TfrmWebCam::btnCatturaClick);
    connect(m_ui.btnSalvaFotogramma, &QAbstractButton::clicked, this, &TfrmWebCam::btnSalvaFotogrammaClick);
    connect(m_ui.btnImportaFoto, &QAbstractButton::clicked, this, &TfrmWebCam::btnImportaFotoClick);
    connect(m_ui.btnClose, &QAbstractButton::clicked, this, &TfrmWebCam::btnCloseClick);
    // Both flags start false, so Cattura, Salva and Importa start disabled.
    updateButtons();
}

void TfrmWebCam::updateButtons()
{
    // Neither flag is ever set back to false in this file. After Spegni, the last frame stays in
    // the panel and Cattura stays enabled.
    m_ui.btnCattura->setEnabled(m_hasFrame);
    m_ui.btnSalvaFotogramma->setEnabled(m_hasCapture);
    m_ui.btnImportaFoto->setEnabled(m_hasCapture);
}

QImage TfrmWebCam::livePicture() const
{
    return m_ui.imgCamera->picture();
}

bool TfrmWebCam::isCapturing() const
{
    // Reports the open state of the hand-off, not whether the camera itself is running.
    return m_frames->isOpen();
}

void TfrmWebCam::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred over the editor that opened it.
    if (QWidget *owner = parentWidget()) {
        // Example: for an owner window centred at (500, 400), the rect (0,0,807,405) has its
        // centre at (403,202), so the dialog moves to (97,198).
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(owner->window()->geometry().center());
        move(frame.topLeft());
    } else {
        WindowPlacement::centreOnScreen(this);
    }
}

void TfrmWebCam::hideEvent(QHideEvent *event)
{
    // Covers hiding that does not go through done, such as a direct hide().
    stopCapture();
    QDialog::hideEvent(event);
}

void TfrmWebCam::done(int result)
{
    // Every way out (the buttons, Esc, the close box) ends here.
    stopCapture();
    // QDialog::done hides the dialog, so hideEvent calls stopCapture a second time. stopCapture
    // must therefore tolerate repeated calls.
    QDialog::done(result);
}

void TfrmWebCam::stopCapture()
{
    // The hand-off closes first: a frame already on its way is dropped.
    m_frames->close();
    // Without a camera, only the hand-off is closed.
    if (m_camera)
        m_camera->stop();
}

void TfrmWebCam::btnAccendiClick()
{
    // A missing or unavailable camera leaves the hand-off closed and only shows the warning.
    if (!m_camera || !m_camera->isAvailable()) {
        m_context.dialogs->message(this, Dialogs::Kind::Warning, kNoCamera);
        return;
    }
    // The hand-off is opened before start, so frames the camera delivers as soon as it starts are
    // already accepted.
    m_frames->open();
    if (!m_camera->start()) {
        // If start fails, the hand-off is closed again, so isCapturing reports false and late
        // frames are ignored.
        m_frames->close();
        m_context.dialogs->message(this, Dialogs::Kind::Warning, kCameraRefused);
    }
}

void TfrmWebCam::btnSpegniClick()
{
    stopCapture();
}

void TfrmWebCam::camCameraFrame(const QImage &frame)
{
    // Drops frames that were already queued when the hand-off closed, and drops null images.
    if (!m_frames->isOpen() || frame.isNull())
        return;
    m_ui.imgCamera->setPicture(frame);
    // Only the first valid frame updates the buttons. Later frames just replace the picture.
    if (!m_hasFrame) {
        m_hasFrame = true;
        updateButtons();
    }
}

void TfrmWebCam::btnCatturaClick()
{
    // Before the camera's first frame the live picture is the drawing.
    if (!m_hasFrame)
        return;
    // Copies whatever frame is live at the moment of the click. Later frames do not change the
    // captured picture.
    m_ui.imgTarget->setPicture(m_ui.imgCamera->picture());
    m_hasCapture = true;
    updateButtons();
}

void TfrmWebCam::btnSalvaFotogrammaClick()
{
    if (!m_hasCapture)
        return;
    const QString path = PhotoExport::askFileToSave(*m_context.dialogs, this);
    // An empty path ends the save here and writes nothing.
    if (path.isEmpty())
        return;
    // The captured picture stays on screen when the file cannot be written.
    if (!PhotoExport::write(m_ui.imgTarget->picture(), path))
        PhotoExport::warnNotSaved(*m_context.dialogs, this, path);
}

void TfrmWebCam::btnImportaFotoClick()
{
    if (!m_hasCapture)
        return;
    // The camera is off before the editor receives the picture. accept then passes through done,
    // which stops capture again.
    stopCapture();
    emit pictureImported(m_side, m_ui.imgTarget->picture());
    accept();
}

void TfrmWebCam::btnCloseClick()
{
    // reject also passes through done, so capture is stopped on this path as well.
    stopCapture();
    reject();
}
