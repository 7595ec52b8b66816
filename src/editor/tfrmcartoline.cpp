#include "editor/tfrmcartoline.h"

#include "base/text.h"
#include "editor/marketvaluekeys.h"
#include "editor/photoexport.h"
#include "editor/photoloader.h"
#include "editor/photoview.h"
#include "editor/tfrmallegacartella.h"
#include "editor/tfrmwebcam.h"
#include "editor/tfrmzoom.h"
#include "search/historyrecorder.h"
#include "store/cardfields.h"
#include "store/catalogaccessmessage.h"
#include "store/marketvalue.h"
#include "ui/fittedlabel.h"
#include "ui/gradientwidget.h"
#include "ui/hintline.h"
#include "ui/picturebutton.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The warning for each required field (CardSheet::requiredFields).
QString requiredMessage(TScheda::Field field)
{
    static const std::pair<TScheda::Field, const char16_t *> kMissing[] = {
        {TScheda::Titolo, u"Attenzione: per salvare la scheda è necessario indicare il nome della carta."},
        {TScheda::Tipologia,
         u"Attenzione: per salvare la scheda è necessario indicare il set a cui appartiene la carta."},
        {TScheda::Editore, u"Attenzione: per salvare la scheda è necessario indicare il tipo di carta."},
        {TScheda::Serie, u"Attenzione: per salvare la scheda è necessario indicare il numero della carta."},
        {TScheda::Anno, u"Attenzione: per salvare la scheda è necessario indicare l'anno di uscita della carta."},
    };
    for (const auto &[required, text] : kMissing) {
        if (required == field)
            return QString::fromUtf16(text);
    }
    return {};
}

QString notEncodableMessage(TScheda::Field field)
{
    return QStringLiteral("Attenzione: il campo \"") + CardFields::title(field)
        + QStringLiteral("\" contiene caratteri che non possono essere salvati in archivio "
                         "(ad esempio lettere di alfabeti non latini o simboli speciali).\r\n\r\n"
                         "Sostituire o eliminare questi caratteri prima di salvare la scheda.");
}

const QString kUnsavedQuestion =
    QStringLiteral("Attenzione: le modifiche apportate alla scheda corrente non sono state salvate in archivio.\r\n\r\n"
                   "Si vogliono salvare le modifiche prima di proseguire?");

// The position label is 45 pixels wide: a long position (a catalog can hold
// millions of cards) is drawn smaller, so that every digit stays readable.
constexpr int kPositionPixels = 14;
constexpr int kPositionMinimumPixels = 7;

QFont positionFont(QFont font, const QString &text, int width)
{
    for (int pixels = kPositionPixels; pixels > kPositionMinimumPixels; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(text) <= width)
            break;
    }
    return font;
}

} // namespace

TfrmCartoline::TfrmCartoline(const AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
    , m_browser(context.programFolder)
    , m_history(new HistoryRecorder(this))
{
    m_history->setObjectName(QStringLiteral("historyRecorder"));
    m_ui.setupUi(this);
    connectControls();
    clearForm();
}

TfrmCartoline::~TfrmCartoline() = default;

// ---------------------------------------------------------------- wiring

void TfrmCartoline::connectControls()
{
    // Every control with a hint puts it on the hint line while the mouse is
    // over it.
    const QList<QWidget *> controls = findChildren<QWidget *>();
    for (QWidget *control : controls) {
        if (!control->statusTip().isEmpty())
            m_ui.hintLine->setHint(control, control->statusTip());
    }
    // The window itself empties the line through FormMouseMove.
    setMouseTracking(true);
    for (QWidget *w : {m_ui.background, m_ui.panContainer, static_cast<QWidget *>(m_ui.shpContainer),
                       static_cast<QWidget *>(m_ui.shpPulsanti01), static_cast<QWidget *>(m_ui.shpPulsanti02),
                       static_cast<QWidget *>(m_ui.shpPulsanti03), static_cast<QWidget *>(m_ui.shpPulsanti04),
                       static_cast<QWidget *>(m_ui.shpPulsanti05), static_cast<QWidget *>(m_ui.shpPulsanti06),
                       static_cast<QWidget *>(m_ui.shpSezione01), static_cast<QWidget *>(m_ui.shpSfondo),
                       static_cast<QWidget *>(m_ui.lblNome), static_cast<QWidget *>(m_ui.imgFoto),
                       static_cast<QWidget *>(m_ui.imgFoto02)})
        m_ui.hintLine->addBackground(w);
    for (QLineEdit *box : m_ui.boxes) {
        // The boxes have no hint of their own: moving over them leaves the
        // hint line as it is.
        box->setAttribute(Qt::WA_NoMousePropagation);
        box->installEventFilter(this);
    }

    connect(m_ui.cmdNuovo, &QAbstractButton::clicked, this, &TfrmCartoline::cmdNuovoClick);
    connect(m_ui.cmdSalva, &QAbstractButton::clicked, this, &TfrmCartoline::cmdSalvaClick);
    connect(m_ui.cmdTrova, &QAbstractButton::clicked, this, &TfrmCartoline::findRequested);
    connect(m_ui.cmdCercaDisponibili, &QAbstractButton::clicked, this, &TfrmCartoline::forSaleRequested);
    connect(m_ui.cmdFile, &QAbstractButton::clicked, this, &TfrmCartoline::cmdFileClick);
    connect(m_ui.cmdAnteprima, &QAbstractButton::clicked, this, &TfrmCartoline::previewRequested);
    connect(m_ui.cmdStampa, &QAbstractButton::clicked, this, &TfrmCartoline::printRequested);
    connect(m_ui.cmdPrimo, &QAbstractButton::clicked, this, &TfrmCartoline::cmdPrimoClick);
    connect(m_ui.cmdIndietro, &QAbstractButton::clicked, this, &TfrmCartoline::cmdIndietroClick);
    connect(m_ui.cmdAvanti, &QAbstractButton::clicked, this, &TfrmCartoline::cmdAvantiClick);
    connect(m_ui.cmdUltimo, &QAbstractButton::clicked, this, &TfrmCartoline::cmdUltimoClick);
    connect(m_ui.cmdEsporta, &QAbstractButton::clicked, this, &TfrmCartoline::exportRequested);
    connect(m_ui.cmdImporta, &QAbstractButton::clicked, this, &TfrmCartoline::importRequested);
    connect(m_ui.cmdSlideShow, &QAbstractButton::clicked, this, &TfrmCartoline::slideshowRequested);
    connect(m_ui.cmdStatistiche, &QAbstractButton::clicked, this, &TfrmCartoline::statisticsRequested);
    connect(m_ui.cmdGuida, &QAbstractButton::clicked, this, &TfrmCartoline::cmdGuidaClick);
    connect(m_ui.cmdEsci, &QAbstractButton::clicked, this, &TfrmCartoline::cmdEsciClick);
    connect(m_ui.btnFocus, &QPushButton::clicked, this, &TfrmCartoline::btnFocusClick);

    using Side = PhotoFiles::Side;
    const struct
    {
        PictureButton *front;
        PictureButton *back;
        void (TfrmCartoline::*handler)(Side);
    } photoButtons[] = {
        {m_ui.btnCaricaFoto, m_ui.btnCaricaFoto02, &TfrmCartoline::btnCaricaFotoClick},
        {m_ui.btnAcquisisciFoto, m_ui.btnAcquisisciFoto02, &TfrmCartoline::btnAcquisisciFotoClick},
        {m_ui.btnSalvaFoto, m_ui.btnSalvaFoto02, &TfrmCartoline::btnSalvaFotoClick},
        {m_ui.btnCancFoto, m_ui.btnCancFoto02, &TfrmCartoline::btnCancFotoClick},
        {m_ui.btnZoomFoto, m_ui.btnZoomFoto02, &TfrmCartoline::btnZoomFotoClick},
    };
    for (const auto &b : photoButtons) {
        const auto handler = b.handler;
        connect(b.front, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(Side::Front); });
        connect(b.back, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(Side::Back); });
    }
}

// ---------------------------------------------------------------- window

void TfrmCartoline::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Every visit starts with an empty sheet; restoring a minimised window
    // is not a visit.
    if (!event->spontaneous())
        clearForm();
}

void TfrmCartoline::closeEvent(QCloseEvent *event)
{
    // cmdEsci and the window's close box alike.
    if (setAsideCard() == SetAside::Stay) {
        event->ignore();
        return;
    }
    event->accept();
    emit closed();
}

void TfrmCartoline::mouseMoveEvent(QMouseEvent *event)
{
    FormMouseMove();
    QWidget::mouseMoveEvent(event);
}

bool TfrmCartoline::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            return txtKeyDown(box, static_cast<QKeyEvent *>(event));
        break;
    case QEvent::FocusOut:
        // A context menu opening over the box, or a switch to another
        // window, does not leave it: the user goes on typing (or pastes) into
        // the same text, which must not have been rewritten meanwhile.
        if (watched == m_ui.txtValore) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                txtValoreExit();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmCartoline::FormMouseMove()
{
    m_ui.panInfo->clear();
}

// ---------------------------------------------------------------- fields

bool TfrmCartoline::txtKeyDown(QLineEdit *box, QKeyEvent *event)
{
    if (box == m_ui.txtValore)
        return txtValoreKeyDown(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        moveToNextBox(box);
        return true;
    }
    return false;
}

bool TfrmCartoline::txtValoreKeyDown(QKeyEvent *event)
{
    switch (MarketValueKeys::action(event->key(), event->modifiers(), event->text())) {
    case MarketValueKeys::Action::MoveOn:
        moveToNextBox(m_ui.txtValore);
        return true;
    case MarketValueKeys::Action::Swallow:
        return true;
    case MarketValueKeys::Action::Process:
    case MarketValueKeys::Action::Pass:
        break;
    }
    return false;
}

void TfrmCartoline::txtValoreExit()
{
    const QString value = MarketValue::normalised(m_ui.txtValore->text());
    if (value != m_ui.txtValore->text())
        m_ui.txtValore->setText(value);
}

void TfrmCartoline::moveToNextBox(QLineEdit *box)
{
    const auto it = std::find(m_ui.boxes.begin(), m_ui.boxes.end(), box);
    const std::size_t index = std::size_t(it - m_ui.boxes.begin());
    // Leaving the value box normalises it, also while the window is not
    // active and no focus event would arrive.
    if (box == m_ui.txtValore)
        txtValoreExit();
    m_ui.boxes[(index + 1) % m_ui.boxes.size()]->setFocus(Qt::TabFocusReason);
}

void TfrmCartoline::btnFocusClick()
{
    m_ui.txtTitolo->setText(Text::trimmed(m_ui.txtTitolo->text()));
}

// ---------------------------------------------------------------- the card

void TfrmCartoline::openCatalog(const QString &path, const QString &name)
{
    m_ui.lblFile->setText(path);
    m_ui.lblNome->setText(name);
    m_browser.openCatalog(Text::trimmed(path), Text::trimmed(name));
    showPosition();
}

QString TfrmCartoline::catalogPath() const
{
    return m_browser.path();
}

QString TfrmCartoline::catalogName() const
{
    return m_browser.name();
}

std::optional<qint64> TfrmCartoline::position() const
{
    return m_browser.position();
}

TScheda TfrmCartoline::currentCard() const
{
    return sheetFromControls().toRecord();
}

QImage TfrmCartoline::frontPicture() const
{
    return m_ui.imgFoto->bestPicture();
}

CardSheet TfrmCartoline::sheetFromControls() const
{
    CardSheet sheet;
    for (int i = 0; i < TScheda::TextFieldCount; ++i)
        sheet.texts[i] = m_ui.boxes[i]->text();
    sheet.forSale = m_ui.chkInVendita->isChecked();
    sheet.files = m_attachments.files;
    sheet.descriptions = m_attachments.descriptions;
    return sheet;
}

void TfrmCartoline::showPosition()
{
    const std::optional<qint64> position = m_browser.position();
    const QString text = position ? QString::number(*position) : QString();
    QLabel *label = m_ui.lblPosizione;
    label->setFont(positionFont(label->font(), text, label->width() - 2));
    label->setText(text);
}

void TfrmCartoline::scrollBoxesToStart()
{
    for (QLineEdit *box : m_ui.boxes)
        box->setCursorPosition(0);
}

void TfrmCartoline::clearForm()
{
    for (QLineEdit *box : m_ui.boxes)
        box->clear();
    m_ui.txtValore->setText(MarketValue::zero());
    scrollBoxesToStart();
    m_ui.chkInVendita->setChecked(false);
    setAttachments({});
    m_ui.imgFoto->setPicture(m_ui.imgBianco->picture());
    m_ui.imgFoto02->setPicture(m_ui.imgBianco02->picture());
    m_browser.startNewCard();
    showPosition();
    m_ui.txtTitolo->setFocus(Qt::OtherFocusReason);
    rememberShownCard();
}

void TfrmCartoline::rememberShownCard(bool withPictures)
{
    m_shown.sheet = sheetFromControls();
    if (withPictures)
        m_shown.pictures = {m_ui.imgFoto->picture().cacheKey(), m_ui.imgFoto02->picture().cacheKey()};
}

bool TfrmCartoline::hasUnsavedChanges() const
{
    return !sheetFromControls().storesSameAs(m_shown.sheet)
        || m_shown.pictures
        != std::array<qint64, 2>{m_ui.imgFoto->picture().cacheKey(), m_ui.imgFoto02->picture().cacheKey()};
}

TfrmCartoline::SetAside TfrmCartoline::setAsideCard()
{
    if (!hasUnsavedChanges())
        return SetAside::Unchanged;
    switch (m_context.dialogs->message(this, Dialogs::Kind::QuestionWithCancel, kUnsavedQuestion)) {
    case Dialogs::Answer::Yes:
        // A save that fails says why, and the card stays on screen.
        return saveCard() ? SetAside::Saved : SetAside::Stay;
    case Dialogs::Answer::No:
        return SetAside::Discarded;
    case Dialogs::Answer::Cancel:
    case Dialogs::Answer::Ok:
        break;
    }
    return SetAside::Stay;
}

void TfrmCartoline::showRecord(const TScheda &record)
{
    const CardSheet sheet = CardSheet::fromRecord(record);
    for (int i = 0; i < TScheda::TextFieldCount; ++i)
        m_ui.boxes[i]->setText(sheet.texts[i]);
    scrollBoxesToStart();
    // A flag written by another program keeps the box as it was.
    if (sheet.forSale)
        m_ui.chkInVendita->setChecked(*sheet.forSale);
    setAttachments({sheet.files, sheet.descriptions});
}

void TfrmCartoline::setAttachments(const TfrmAllegaCartella::Values &attachments)
{
    m_attachments = attachments;
    // The hidden labels show them too.
    const std::array<QLabel *, TfrmAllegaCartella::SlotCount> files = {m_ui.lblFile01, m_ui.lblFile02, m_ui.lblFile03};
    const std::array<QLabel *, TfrmAllegaCartella::SlotCount> descriptions = {m_ui.lblDesc01, m_ui.lblDesc02,
                                                                              m_ui.lblDesc03};
    for (int i = 0; i < TfrmAllegaCartella::SlotCount; ++i) {
        files[i]->setText(attachments.files[i]);
        descriptions[i]->setText(attachments.descriptions[i]);
    }
}

bool TfrmCartoline::showStep(const CardBrowser::Step &step)
{
    using Outcome = CardBrowser::Step::Outcome;
    switch (step.outcome) {
    case Outcome::Shown:
        showRecord(step.record);
        showPosition();
        subCaricaFoto();
        rememberShownCard();
        return true;
    case Outcome::Unchanged:
        break;
    case Outcome::Empty:
        // Next in an empty catalog leaves the new-card state behind it.
        showPosition();
        showEmptyCatalog();
        break;
    case Outcome::AccessFailed:
        showAccessFailure();
        break;
    }
    return false;
}

bool TfrmCartoline::makeWayFor(CardBrowser::Step &step, const std::function<CardBrowser::Step()> &read)
{
    // A step that shows no card replaces nothing: nothing to ask.
    if (step.outcome != CardBrowser::Step::Outcome::Shown)
        return true;
    switch (setAsideCard()) {
    case SetAside::Stay:
        return false;
    case SetAside::Saved:
        // The save may have appended a card or rewritten the one to show.
        step = read();
        break;
    case SetAside::Unchanged:
    case SetAside::Discarded:
        break;
    }
    return true;
}

TfrmCartoline::Choice TfrmCartoline::openChosenRecord(qint64 position)
{
    const auto read = [this, position] { return m_browser.peekAt(position); };
    CardBrowser::Step step = read();
    if (!makeWayFor(step, read))
        return Choice::Kept;
    m_browser.take(step);
    return showStep(step) ? Choice::Shown : Choice::Failed;
}

void TfrmCartoline::showAccessFailure()
{
    m_context.dialogs->message(this, Dialogs::Kind::Error, CatalogAccessMessage::text());
}

void TfrmCartoline::showEmptyCatalog()
{
    m_context.dialogs->message(this, Dialogs::Kind::Information,
                               QStringLiteral("L'archivio non contiene nessuna scheda."));
}

// ---------------------------------------------------------------- navigation

void TfrmCartoline::navigate(CardBrowser::Move move)
{
    const auto read = [this, move] { return m_browser.peek(move); };
    CardBrowser::Step step = read();
    if (!makeWayFor(step, read))
        return;
    m_browser.take(move, step);
    showStep(step);
}

void TfrmCartoline::cmdPrimoClick()
{
    navigate(CardBrowser::Move::First);
}

void TfrmCartoline::cmdUltimoClick()
{
    navigate(CardBrowser::Move::Last);
}

void TfrmCartoline::cmdAvantiClick()
{
    navigate(CardBrowser::Move::Next);
}

void TfrmCartoline::cmdIndietroClick()
{
    navigate(CardBrowser::Move::Previous);
}

// ---------------------------------------------------------------- saving

void TfrmCartoline::cmdNuovoClick()
{
    if (setAsideCard() != SetAside::Stay)
        clearForm();
}

void TfrmCartoline::cmdSalvaClick()
{
    saveCard();
}

bool TfrmCartoline::saveCard()
{
    // Leaving the box being typed in runs its leave behaviour first; the
    // value box is normalised even when no focus event arrives (window not
    // active).
    const bool wasInValue = focusWidget() == m_ui.txtValore;
    m_ui.btnFocus->setFocus(Qt::OtherFocusReason);
    if (wasInValue)
        txtValoreExit();

    using Outcome = CardBrowser::Saved::Outcome;
    CardBrowser::Photos photos = {m_ui.imgFoto->slot(), m_ui.imgFoto02->slot()};
    const CardBrowser::Saved saved = m_browser.save(sheetFromControls(), &photos);
    switch (saved.outcome) {
    case Outcome::Invalid: {
        const CardSheet::Check &check = saved.check;
        const bool missing = check.outcome == CardSheet::Check::Outcome::Missing;
        m_context.dialogs->message(this, Dialogs::Kind::Warning,
                                   missing ? requiredMessage(check.field) : notEncodableMessage(check.field));
        if (check.field < TScheda::TextFieldCount)
            m_ui.boxes[check.field]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    case Outcome::AccessFailed:
        showAccessFailure();
        return false;
    case Outcome::Inserted:
    case Outcome::Updated:
        break;
    }
    showPosition();
    // The slots now match the files written; a photo that could not be
    // written keeps its picture, unsaved.
    m_ui.imgFoto->setOrigin(photos[0].origin);
    m_ui.imgFoto02->setOrigin(photos[1].origin);
    // The card is in the catalog: its figures go to the value history in
    // the background, and a history that cannot be written changes nothing
    // here.
    m_history->catalogChanged(catalogPath());

    const bool overwrite = saved.outcome == Outcome::Updated;
    const bool photosSaved = saved.photosSaved;
    QString text;
    if (photosSaved) {
        text = overwrite ? QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.")
                         : QStringLiteral("La scheda corrente è stata inserita in archivio.");
    } else {
        text = (overwrite ? QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio")
                          : QStringLiteral("La scheda corrente è stata inserita in archivio"))
            + QStringLiteral(", ma non è stato possibile salvare le foto della carta.\r\n\r\n"
                             "Le foto restano nella scheda: accertarsi di possedere i privilegi di scrittura "
                             "nella cartella Foto_Carte del programma e salvare di nuovo la scheda.");
    }
    // Photos that could not be written still differ from the card's files.
    rememberShownCard(photosSaved);
    m_context.dialogs->message(this, photosSaved ? Dialogs::Kind::Information : Dialogs::Kind::Warning, text);
    return true;
}

// ---------------------------------------------------------------- photos

PhotoView *TfrmCartoline::slotView(PhotoFiles::Side side) const
{
    return side == PhotoFiles::Side::Front ? m_ui.imgFoto : m_ui.imgFoto02;
}

PhotoView *TfrmCartoline::placeholderView(PhotoFiles::Side side) const
{
    return side == PhotoFiles::Side::Front ? m_ui.imgBianco : m_ui.imgBianco02;
}

void TfrmCartoline::subCaricaFoto()
{
    // Each side on its own: a missing front must not blank a back photo that
    // exists, or the next save would write the placeholder over it.
    // A file that exists but cannot be read shows the placeholder and is
    // left as it is by the next save (see PhotoFiles::load).
    // Decoded only as large as the slot shows it; the whole picture is read
    // when it is needed (zoom, save to a file, print, another photo file).
    for (const PhotoFiles::Side side : {PhotoFiles::Side::Front, PhotoFiles::Side::Back}) {
        bool ok = false;
        PhotoView *view = slotView(side);
        SlotPicture slot = m_browser.photo(side, view->size() * view->devicePixelRatioF(), &ok);
        if (!ok)
            slot.image = placeholderView(side)->picture();
        view->setSlot(slot);
    }
}

void TfrmCartoline::btnCaricaFotoClick(PhotoFiles::Side side)
{
    const QString path = PhotoExport::askPictureToLoad(*m_context.dialogs, this);
    if (path.isEmpty())
        return;
    // A file that cannot be read leaves the slot as it is: with the
    // placeholder in it, the next save would write that over the card's
    // photo.
    const PhotoLoader::Result read = PhotoLoader::load(path);
    if (!read.ok()) {
        PhotoExport::warnNotLoaded(*m_context.dialogs, this, path, read.status == PhotoLoader::Status::TooLarge);
        return;
    }
    slotView(side)->setPicture(read.image);
}

void TfrmCartoline::btnSalvaFotoClick(PhotoFiles::Side side)
{
    const QString path = PhotoExport::askFileToSave(*m_context.dialogs, this);
    if (path.isEmpty())
        return;
    // A photo file that changed since it was shown: the shown picture then,
    // as zoom and print do. The picture stays in the slot: it is the user's,
    // and only the copy failed.
    if (!PhotoExport::write(slotView(side)->bestPicture(), path))
        PhotoExport::warnNotSaved(*m_context.dialogs, this, path);
}

void TfrmCartoline::btnCancFotoClick(PhotoFiles::Side side)
{
    slotView(side)->setPicture(placeholderView(side)->picture());
}

void TfrmCartoline::btnAcquisisciFotoClick(PhotoFiles::Side side)
{
    TfrmWebCam webcam(m_context, side, this);
    connect(&webcam, &TfrmWebCam::pictureImported, this,
            [this](PhotoFiles::Side target, const QImage &picture) { slotView(target)->setPicture(picture); });
    webcam.exec();
}

void TfrmCartoline::btnZoomFotoClick(PhotoFiles::Side side)
{
    TfrmZoom zoom(this);
    // A photo file that changed since it was shown: the shown picture then.
    zoom.setPicture(slotView(side)->bestPicture());
    zoom.exec();
}

// ---------------------------------------------------------------- other screens

void TfrmCartoline::cmdFileClick()
{
    TfrmAllegaCartella screen(m_context, this);
    screen.setValues(m_attachments);
    if (screen.exec() != QDialog::Accepted)
        return;
    // The values reach the catalog with the next save.
    setAttachments(screen.values());
}

void TfrmCartoline::cmdGuidaClick()
{
    m_context.guide(this, HelpTopic::Editor);
}

void TfrmCartoline::cmdEsciClick()
{
    close();
}
