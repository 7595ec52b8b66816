#pragma once

#include "base/appcontext.h"
#include "editor/cardsheet.h"
#include "editor/photofiles.h"
#include "store/tscheda.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QWidget>

#include <array>

class GradientWidget;
class PhotoView;
class PictureButton;
class QCheckBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// The card editor: shows one card sheet of the open catalog at a time, browses
// the catalog, saves the card on screen and opens the card-level screens.
//
// The card on screen lives in the controls; lblPosizione says which record
// it is (empty: a new card, not yet in the catalog). Other screens use the
// editor only through the methods below.
class TfrmCartoline final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmCartoline)

public:
    explicit TfrmCartoline(const AppContext &context, QWidget *parent = nullptr);
    ~TfrmCartoline() override;

    // Hand-over from the open-catalog screen: full path and catalog name.
    // The editor is shown afterwards and clears itself to a new card.
    void openCatalog(const QString &path, const QString &name);

    // Reads the record at `position` and shows it with its photos. On a
    // failure shows the catalog-access message and returns false.
    bool showRecordAt(qint64 position);

    // The card on screen as a record (the text of every control).
    TScheda currentCard() const;
    QImage frontPicture() const;
    QString catalogPath() const;
    QString catalogName() const;

signals:
    // Closed (cmdEsci or the window's close box): the launcher comes back.
    void closed();
    // Toolbar actions whose screens live in other areas.
    void findRequested();
    void forSaleRequested();
    void printRequested();
    void previewRequested();
    void exportRequested();
    void slideshowRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolbar();
    void buildPhotoArea();
    void buildFields();
    void buildHiddenControls();
    PictureButton *toolButton(QWidget *group, const QString &name, const QString &art, const QString &hint);
    void setHint(QWidget *control, const QString &hint);
    void addBackground(QWidget *widget);

    // Toolbar.
    void cmdNuovoClick();
    void cmdSalvaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdFileClick();
    void cmdGuidaClick();
    void cmdEsciClick();
    void btnFocusClick();

    // Photo buttons of one slot.
    void btnCaricaFotoClick(PhotoFiles::Side side);
    void btnAcquisisciFotoClick(PhotoFiles::Side side);
    void btnSalvaFotoClick(PhotoFiles::Side side);
    void btnCancFotoClick(PhotoFiles::Side side);
    void btnZoomFotoClick(PhotoFiles::Side side);

    // Field behaviour.
    bool txtKeyDown(QLineEdit *box, QKeyEvent *event);
    bool txtValoreKeyDown(QKeyEvent *event);
    void txtValoreExit();
    void moveToNextBox(QLineEdit *box);
    void FormMouseMove();

    // The card on screen.
    void clearForm();
    void showRecord(const TScheda &record, qint64 position);
    CardSheet sheetFromControls() const;
    void subCaricaFoto();
    // Writes both slots to their photo files; false when one could not be
    // written (the slots keep their pictures).
    bool subSalvaFoto();

    QString catalogFile() const;
    PhotoView *slotView(PhotoFiles::Side side) const;
    PhotoView *placeholderView(PhotoFiles::Side side) const;
    void showAccessFailure();
    void showEmptyCatalog();
    // Screens that are opened from here but built elsewhere later: an empty
    // window with the screen's title for now.
    void openPendingScreen(const QString &name, const QString &title);

    AppContext m_context;
    PhotoFiles m_photos;
    std::array<QLineEdit *, TScheda::TextFieldCount> m_boxes{};
    QHash<QObject *, QString> m_hints;
    QSet<QObject *> m_background;

    // Controls, named as their objectName (tests find them by that name).
    QWidget *panContainer = nullptr;
    GradientWidget *shpContainer = nullptr;
    QFrame *shpPulsanti01 = nullptr;
    QFrame *shpPulsanti02 = nullptr;
    QFrame *shpPulsanti03 = nullptr;
    QFrame *shpPulsanti04 = nullptr;
    QFrame *shpPulsanti05 = nullptr;
    QFrame *shpPulsanti06 = nullptr;
    PictureButton *cmdNuovo = nullptr;
    PictureButton *cmdSalva = nullptr;
    PictureButton *cmdTrova = nullptr;
    PictureButton *cmdCercaDisponibili = nullptr;
    PictureButton *cmdFile = nullptr;
    PictureButton *cmdAnteprima = nullptr;
    PictureButton *cmdStampa = nullptr;
    PictureButton *cmdPrimo = nullptr;
    PictureButton *cmdIndietro = nullptr;
    QLabel *lblPosizione = nullptr;
    PictureButton *cmdAvanti = nullptr;
    PictureButton *cmdUltimo = nullptr;
    PictureButton *cmdEsporta = nullptr;
    PictureButton *cmdSlideShow = nullptr;
    PictureButton *cmdGuida = nullptr;
    PictureButton *cmdEsci = nullptr;

    QFrame *shpSezione01 = nullptr;
    QFrame *shpFoto = nullptr;
    QFrame *shpFoto02 = nullptr;
    PhotoView *imgFoto = nullptr;
    PhotoView *imgFoto02 = nullptr;
    PhotoView *imgBianco = nullptr;
    PhotoView *imgBianco02 = nullptr;
    QLabel *ico01 = nullptr;
    QLabel *ico02 = nullptr;
    PictureButton *btnCaricaFoto = nullptr;
    PictureButton *btnAcquisisciFoto = nullptr;
    PictureButton *btnSalvaFoto = nullptr;
    PictureButton *btnCancFoto = nullptr;
    PictureButton *btnZoomFoto = nullptr;
    PictureButton *btnCaricaFoto02 = nullptr;
    PictureButton *btnAcquisisciFoto02 = nullptr;
    PictureButton *btnSalvaFoto02 = nullptr;
    PictureButton *btnCancFoto02 = nullptr;
    PictureButton *btnZoomFoto02 = nullptr;

    QFrame *shpSfondo = nullptr;
    QLabel *bkgNomeArchivio = nullptr;
    QLabel *lblNome = nullptr;
    QLineEdit *txtTitolo = nullptr;
    QLineEdit *txtTipologia = nullptr;
    QLineEdit *txtEditore = nullptr;
    QLineEdit *txtSerie = nullptr;
    QLineEdit *txtDescrizione = nullptr;
    QLineEdit *txtAnno = nullptr;
    QLineEdit *txtValore = nullptr;
    QLineEdit *txtDimensioni = nullptr;
    QLineEdit *txtCarta = nullptr;
    QLineEdit *txtRarita = nullptr;
    QLineEdit *txtMittente = nullptr;
    QLineEdit *txtIndirizzoMit = nullptr;
    QLineEdit *txtDestinatario = nullptr;
    QLineEdit *txtIndirizzoDes = nullptr;
    QLineEdit *txtTesto = nullptr;
    QLineEdit *txtData = nullptr;
    QLineEdit *txtFrancobollo = nullptr;
    QLineEdit *txtTimbro = nullptr;
    QLineEdit *txtStato = nullptr;
    QLineEdit *txtLuogo = nullptr;
    QLineEdit *txtNote = nullptr;
    QLabel *icoInVendita = nullptr;
    QCheckBox *chkInVendita = nullptr;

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
};
