#pragma once

#include "base/appcontext.h"
#include "editor/photofiles.h"

#include <QDialog>
#include <QImage>

#include <memory>

class FrameHandOff;
class GradientWidget;
class PhotoView;
class PictureButton;
class QLabel;
class QWidget;

// The webcam screen: the live picture of the system's camera on the left,
// the captured picture on the right; the captured picture can be saved to a
// file or imported into the card editor's front or back photo slot, the one
// the screen was opened for (its hidden marker lblMemory shows "foto01" for
// the front, "foto02" for the back).
//
// Capture is switched off on every way the screen closes (both buttons, Esc,
// the window manager, destruction), and frames arriving afterwards change
// nothing.
//
// Only pictures from the camera go anywhere: "Cattura foto" waits for the
// camera's first frame, and "Salva foto su disco" and "Importa foto in
// scheda" for a captured one, so the screen's drawings never end up in a
// file or over a card's photo.
class TfrmWebCam final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmWebCam)

public:
    TfrmWebCam(const AppContext &context, PhotoFiles::Side side, QWidget *parent = nullptr);
    ~TfrmWebCam() override;

    // For tests: the live picture, and whether frames are taken.
    QImage livePicture() const;
    bool isCapturing() const;

    void done(int result) override;

signals:
    // "Importa foto in scheda": the captured picture for the editor's slot
    // the screen was opened for.
    void pictureImported(PhotoFiles::Side side, const QImage &picture);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Ui
    {
        GradientWidget *background = nullptr;
        QWidget *panCamera = nullptr;
        QWidget *panTarget = nullptr;
        PhotoView *imgCamera = nullptr;
        PhotoView *imgTarget = nullptr;
        PhotoView *imgBianco = nullptr;
        PictureButton *btnAccendi = nullptr;
        PictureButton *btnSpegni = nullptr;
        PictureButton *btnCattura = nullptr;
        PictureButton *btnSalvaFotogramma = nullptr;
        PictureButton *btnImportaFoto = nullptr;
        PictureButton *btnClose = nullptr;
        QLabel *lblMemory = nullptr;
    };

    void setupUi();
    void btnAccendiClick();
    void btnSpegniClick();
    void btnCatturaClick();
    void btnSalvaFotogrammaClick();
    void btnImportaFotoClick();
    void btnCloseClick();
    void camCameraFrame(const QImage &frame);
    void stopCapture();
    // Enables the buttons that need a frame or a captured picture.
    void updateButtons();

    AppContext m_context;
    // The editor's slot a captured picture goes to.
    PhotoFiles::Side m_side;
    Ui m_ui;
    FrameHandOff *m_frames = nullptr;
    // A frame from the camera is shown live / has been captured.
    bool m_hasFrame = false;
    bool m_hasCapture = false;
    // camCamera: the camera seam. Declared last, so it is gone before the
    // screen's widgets and the hand-off.
    std::unique_ptr<CameraSource> m_camera;
};
