#pragma once

#include "store/tscheda.h"

#include <array>

class FittedLabel;
class GradientWidget;
class HintLine;
class PhotoView;
class PictureButton;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace Ui {

// The card editor's controls, built at their fixed places on the 995 x 692
// panel. Each control's objectName is its member name; controls the screen
// never touches after building (frames, icons, captions) have no member.
// The hint each control shows on the hint line is its statusTip.
struct TfrmCartoline
{
    QWidget *background = nullptr; // the window-wide gradient behind the panel
    QWidget *panContainer = nullptr;
    GradientWidget *shpContainer = nullptr;

    QFrame *shpPulsanti01 = nullptr;
    PictureButton *cmdNuovo = nullptr;
    PictureButton *cmdSalva = nullptr;
    PictureButton *cmdTrova = nullptr;
    PictureButton *cmdCercaDisponibili = nullptr;
    QFrame *shpPulsanti02 = nullptr;
    PictureButton *cmdFile = nullptr;
    QFrame *shpPulsanti03 = nullptr;
    PictureButton *cmdAnteprima = nullptr;
    PictureButton *cmdStampa = nullptr;
    QFrame *shpPulsanti04 = nullptr;
    PictureButton *cmdPrimo = nullptr;
    PictureButton *cmdIndietro = nullptr;
    QLabel *lblPosizione = nullptr;
    PictureButton *cmdAvanti = nullptr;
    PictureButton *cmdUltimo = nullptr;
    QFrame *shpPulsanti05 = nullptr;
    PictureButton *cmdEsporta = nullptr;
    PictureButton *cmdSlideShow = nullptr;
    PictureButton *cmdImporta = nullptr;
    PictureButton *cmdStatistiche = nullptr;
    QFrame *shpPulsanti06 = nullptr;
    PictureButton *cmdGuida = nullptr;
    PictureButton *cmdEsci = nullptr;

    QFrame *shpSezione01 = nullptr;
    PhotoView *imgFoto = nullptr;
    PhotoView *imgBianco = nullptr;
    PictureButton *btnCaricaFoto = nullptr;
    PictureButton *btnAcquisisciFoto = nullptr;
    PictureButton *btnSalvaFoto = nullptr;
    PictureButton *btnCancFoto = nullptr;
    PictureButton *btnZoomFoto = nullptr;
    PhotoView *imgFoto02 = nullptr;
    PhotoView *imgBianco02 = nullptr;
    PictureButton *btnCaricaFoto02 = nullptr;
    PictureButton *btnAcquisisciFoto02 = nullptr;
    PictureButton *btnSalvaFoto02 = nullptr;
    PictureButton *btnCancFoto02 = nullptr;
    PictureButton *btnZoomFoto02 = nullptr;

    QFrame *shpSfondo = nullptr;
    FittedLabel *lblNome = nullptr;
    // txtTitolo .. txtNote, indexed by TScheda::Field.
    std::array<QLineEdit *, TScheda::TextFieldCount> boxes{};
    QLineEdit *txtTitolo = nullptr;
    QLineEdit *txtValore = nullptr;
    QCheckBox *chkInVendita = nullptr;

    // The hint line: shpInfo holding panInfo.
    HintLine *hintLine = nullptr;
    QFrame *shpInfo = nullptr;
    QLabel *panInfo = nullptr;

    QLabel *lblFile = nullptr;
    QLabel *lblFile01 = nullptr;
    QLabel *lblFile02 = nullptr;
    QLabel *lblFile03 = nullptr;
    QLabel *lblDesc01 = nullptr;
    QLabel *lblDesc02 = nullptr;
    QLabel *lblDesc03 = nullptr;
    QPushButton *btnFocus = nullptr;

    void setupUi(QWidget *form);

private:
    void setupToolbar();
    void setupPhotoArea();
    void setupFields();
    void setupHiddenControls(QWidget *form);
};

} // namespace Ui
