#pragma once

#include "base/appcontext.h"
#include "editor/cardbrowser.h"
#include "editor/cardsheet.h"
#include "editor/photofiles.h"
#include "editor/tfrmallegacartella.h"
#include "editor/ui_tfrmcartoline.h"
#include "store/tscheda.h"

#include <QImage>
#include <QWidget>

#include <functional>

class HistoryRecorder;
class PhotoView;
class QKeyEvent;
class QLineEdit;

// The card editor: shows one card sheet of the open catalog at a time, browses
// the catalog, saves the card on screen and opens the card-level screens.
//
// The card on screen lives in the edit boxes, the for-sale box, the photo
// slots and the attachments kept beside them; which record it is, is the
// browser's position, shown in lblPosizione (empty: a new card, not yet in
// the catalog). Other screens use the editor only through the methods below.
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

    // What became of a card chosen on another screen.
    enum class Choice {
        Shown,  // the chosen card is on screen
        Kept,   // the user chose to stay with the card on screen
        Failed, // the catalog could not be read (the access message was shown)
    };
    // The card at `position` replaces the one on screen, with its photos.
    // When the card on screen has unsaved changes, the user is asked first
    // whether to save them (Sì saves, No discards, Annulla keeps the card).
    Choice openChosenRecord(qint64 position);

    // Whether the form differs from the card as it was last shown or saved:
    // a field, the for-sale box, a photo or an attachment.
    bool hasUnsavedChanges() const;

    // The card on screen as a record (the text of every control).
    TScheda currentCard() const;
    QImage frontPicture() const;
    QString catalogPath() const;
    QString catalogName() const;
    // For tests and benchmarks: the position of the card on screen; empty
    // for a new card.
    std::optional<qint64> position() const;

signals:
    // Closed (cmdEsci or the window's close box): the launcher comes back.
    void closed();
    // Toolbar actions whose screens live in other areas.
    void findRequested();
    void forSaleRequested();
    void printRequested();
    void previewRequested();
    void exportRequested();
    void importRequested();
    void slideshowRequested();
    void statisticsRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectControls();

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
    // Before the card on screen is replaced: asks whether to save it when it
    // has unsaved changes. Stay: leave everything as it is.
    enum class SetAside { Unchanged, Saved, Discarded, Stay };
    SetAside setAsideCard();
    // Before `step` replaces the card on screen: setAsideCard(), and after a
    // save `read` reads the step again. False to stay. Nothing is asked when
    // the step shows no card (the card on screen stays where it is).
    bool makeWayFor(CardBrowser::Step &step, const std::function<CardBrowser::Step()> &read);
    // Runs a navigation button.
    void navigate(CardBrowser::Move move);
    // The save of cmdSalva; true when the card reached the catalog.
    bool saveCard();
    // What the card on screen is now, as shown or saved; `withPictures`
    // false when the photos could not be written and still differ.
    void rememberShownCard(bool withPictures = true);
    // Shows the outcome of a navigation step; true when a record was shown.
    bool showStep(const CardBrowser::Step &step);
    void showRecord(const TScheda &record);
    // The card's attached files and their descriptions.
    void setAttachments(const TfrmAllegaCartella::Values &attachments);
    // lblPosizione follows the browser's position.
    void showPosition();
    // Every box shows the beginning of its text, however long.
    void scrollBoxesToStart();
    CardSheet sheetFromControls() const;
    // Fills both slots from the photo files of the card at the position.
    void subCaricaFoto();

    PhotoView *slotView(PhotoFiles::Side side) const;
    PhotoView *placeholderView(PhotoFiles::Side side) const;
    void showAccessFailure();
    void showEmptyCatalog();

    // The card as it was last shown or saved, against which the form is
    // compared: the sheet and the pictures of the two photo slots (a picture
    // put into a slot is a new image, with a new cache key).
    struct ShownCard
    {
        CardSheet sheet;
        std::array<qint64, 2> pictures{};
    };

    AppContext m_context;
    CardBrowser m_browser;
    ShownCard m_shown;
    // The attachments of the card on screen, as shown or as handed back by
    // the attachments screen.
    TfrmAllegaCartella::Values m_attachments;
    Ui::TfrmCartoline m_ui;
    // Keeps the catalog's value history after each save, off the UI thread.
    HistoryRecorder *m_history;
};
