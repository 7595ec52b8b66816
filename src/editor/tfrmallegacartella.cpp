/*
 * A dialog in which a sheet's attachments are chosen, one slot per attachment, each holding a file
 * name and a description. setValues() fills the slots and values() reads them back trimmed. Browse
 * copies the chosen file into the attachments folder through AttachmentFolder::attach() and shows
 * only the resulting name; the name box is read-only, so names change only through browse, the
 * eraser or setValues(). Descriptions are checked as they are typed, and storableDesc keeps the
 * last accepted text to fall back on. Apply checks every box again and accepts only when all pass.
 */
#include "editor/tfrmallegacartella.h"

#include "base/misc.h"
#include "base/text.h"
#include "editor/attachmentfolder.h"
#include "ui/artwork.h"
#include "ui/fonts.h"
#include "ui/gradientwidget.h"
#include "ui/palette.h"
#include "ui/picturebutton.h"
#include "ui/screenparts.h"
#include "ui/windowplacement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace {

// The open dialog dlgFile.
const QString kDlgFileTitle = QStringLiteral("Selezionare il file da allegare:");
const QString kDlgFileFilter = QStringLiteral("Tutti i file (*.*)");

// Shown when attach() reports AskToReplace; declining keeps the existing file.
const QString kOverwrite =
    QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome.\r\n\r\n"
                   "Si vuole sovrascrivere il file esistente?");
const QString kCopyFailed =
    QStringLiteral("Attenzione: non è stato possibile copiare il file nella cartella dei documenti allegati, "
                   "che resta com'era.\r\n\r\n"
                   "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma "
                   "e che sul disco ci sia spazio sufficiente, poi selezionare di nuovo il file.");
const QString kNameTooLong =
    QStringLiteral("Attenzione: il nome del file scelto supera i 250 caratteri e non può essere memorizzato nella "
                   "scheda.\r\n\r\nRinominare il file con un nome più breve e selezionarlo di nuovo.");
const QString kNameNotEncodable =
    QStringLiteral("Attenzione: il nome del file scelto contiene caratteri che non possono essere memorizzati nella "
                   "scheda.\r\n\r\nRinominare il file usando soltanto lettere, cifre e segni di uso comune e "
                   "selezionarlo di nuovo.");
const QString kDescNotEncodable =
    QStringLiteral("Attenzione: la descrizione contiene caratteri che non possono essere memorizzati nella "
                   "scheda.\r\n\r\nUsare soltanto lettere, cifre e segni di uso comune.");

const QStringList kBannerLines = {
    QStringLiteral("Con Sfoglia... scegliere i file da allegare alla scheda corrente (fino a tre)."),
    QStringLiteral("Premere poi Applica e chiudi e, nella scheda, Salva per registrare le modifiche."),
    QStringLiteral("Il pulsante Apri mostra il file allegato con il programma predefinito del sistema."),
};

// Pads to two digits for object names, e.g. 1 gives "01" and 12 gives "12".
QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QPushButton *button(const QString &name, const QString &caption, const QRect &geometry, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFont(Fonts::verdana(13));
    b->setGeometry(geometry);
    b->setCursor(Qt::PointingHandCursor);
    // With no button auto-default and none set as default, pressing Enter in the description box
    // clicks no button in the dialog.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrmAllegaCartella::TfrmAllegaCartella(const AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("TfrmAllegaCartella"));
    setWindowTitle(QStringLiteral(" Allega file"));
    // The dialog has a fixed size; every child below is placed with absolute coordinates inside
    // it.
    WindowPlacement::makeFixed(this, QSize(634, 534));

    auto *background = new GradientWidget(QColor(Palette::White), QColor(Palette::AttachShade), this);
    // The gradient background covers the whole dialog and is the parent of every other widget.
    background->setGeometry(rect());

    // A paper clip on a round blue badge beside the three lines.
    imgBanner = ScreenParts::picture(QStringLiteral("imgBanner"),
                                     Artwork::badgeBanner(QSize(602, 92), QStringLiteral(":/editor/graffetta.svg"),
                                                          QStringLiteral("ALLEGA FILE ALLA SCHEDA"), kBannerLines),
                                     QRect(16, 8, 602, 92), background);

    // The slots are 126 px apart starting at 116, so their frames span 110–228, 236–354, 362–480
    // and so on. With three slots the last frame ends above the buttons at 490.
    for (int i = 0; i < SlotCount; ++i)
        buildSlot(i, background, 116 + i * 126);

    btnAnnulla = button(QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), QRect(300, 490, 150, 34), background);
    btnApplica =
        button(QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"), QRect(460, 490, 158, 34), background);
    btnApplica->setFont(Fonts::verdana(13, true));

    lblMemory = ScreenParts::hiddenLabel(QStringLiteral("lblMemory"), background);
    lblMemory->setText(QStringLiteral("cartoline"));

    connect(btnApplica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmAllegaCartella::btnAnnullaClick);
}

// Builds one slot's widgets on `parent`, not on the frame, so every coordinate is in the
// background's space and the frame only paints behind them.
void TfrmAllegaCartella::buildSlot(int index, QWidget *parent, int top)
{
    Slot &slot = m_slots[index];
    const QString n = twoDigits(index + 1);
    const QString ordinal = QString::number(index + 1) + u'°';

    // Created before the slot's other widgets, so as their earlier sibling it is stacked beneath
    // them.
    auto *frame = new QWidget(parent);
    frame->setObjectName(QStringLiteral("panSlot") + n);
    frame->setGeometry(10, top - 6, 614, 118);
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setStyleSheet(
        ScreenParts::frameStyle(frame->objectName(), Palette::SlotBorder, 8, Palette::White, Palette::SlotGroundAlpha));

    const QString captionStyle = ScreenParts::labelStyle(Palette::SlotCaption);
    slot.lblCampoFile = new QLabel(QStringLiteral("Nome ") + ordinal + QStringLiteral(" file allegato:"), parent);
    // Numbering runs two per slot: index 0 gives lblCampo01 and lblCampo02, index 1 gives
    // lblCampo03 and lblCampo04.
    slot.lblCampoFile->setObjectName(QStringLiteral("lblCampo") + twoDigits(index * 2 + 1));
    slot.lblCampoFile->setFont(Fonts::verdana(13));
    slot.lblCampoFile->setStyleSheet(captionStyle);
    slot.lblCampoFile->setGeometry(18, top, 400, 20);

    slot.txtFile = new QLineEdit(parent);
    slot.txtFile->setObjectName(QStringLiteral("txtFile") + n);
    slot.txtFile->setReadOnly(true);
    // NoFocus also matters in btnApplicaClick(), which does not try to focus this box.
    slot.txtFile->setFocusPolicy(Qt::NoFocus);
    slot.txtFile->setFont(Fonts::verdana(13, true));
    ScreenParts::BoxStyle fileStyle = ScreenParts::readOnlyBox();
    fileStyle.radius = 2;
    fileStyle.paddingV = 1;
    fileStyle.paddingH = 4;
    slot.txtFile->setStyleSheet(ScreenParts::lineEditStyle(fileStyle));
    slot.txtFile->setGeometry(18, top + 22, 324, 30);

    slot.imgCancella =
        PictureButton::icon(QStringLiteral("imgCancella") + n, QStringLiteral(":/editor/gomma.svg"), {28, 28}, parent);
    slot.imgCancella->move(348, top + 23);
    slot.imgCancella->setToolTip(QStringLiteral("Elimina il nome del file allegato"));

    slot.btnSfoglia =
        button(QStringLiteral("btnSfoglia") + n, QStringLiteral("Sfoglia..."), QRect(384, top + 21, 112, 32), parent);
    slot.btnApri = button(QStringLiteral("btnApri") + n, QStringLiteral("Apri"), QRect(504, top + 21, 112, 32), parent);
    // Stays disabled until txtFileChange() sees a non-blank name.
    slot.btnApri->setEnabled(false);

    slot.lblCampoDesc =
        new QLabel(QStringLiteral("Descrizione ") + ordinal + QStringLiteral(" file allegato:"), parent);
    slot.lblCampoDesc->setObjectName(QStringLiteral("lblCampo") + twoDigits(index * 2 + 2));
    slot.lblCampoDesc->setFont(Fonts::verdana(13));
    slot.lblCampoDesc->setStyleSheet(captionStyle);
    slot.lblCampoDesc->setGeometry(18, top + 56, 400, 20);

    slot.txtDesc = new QLineEdit(parent);
    slot.txtDesc->setObjectName(QStringLiteral("txtDesc") + n);
    slot.txtDesc->setMaxLength(AttachmentFolder::MaxTextLength);
    slot.txtDesc->setFont(Fonts::verdana(12, true));
    ScreenParts::BoxStyle descStyle;
    descStyle.radius = 2;
    descStyle.paddingV = 1;
    descStyle.paddingH = 4;
    descStyle.focusBorder = Palette::ButtonBlue;
    slot.txtDesc->setStyleSheet(ScreenParts::lineEditStyle(descStyle));
    slot.txtDesc->setGeometry(18, top + 78, 598, 30);

    // Each lambda captures its own index, so one handler serves every slot.
    connect(slot.btnSfoglia, &QPushButton::clicked, this, [this, index] { btnSfogliaClick(index); });
    connect(slot.btnApri, &QPushButton::clicked, this, [this, index] { btnApriClick(index); });
    connect(slot.imgCancella, &QAbstractButton::clicked, this, [this, index] { imgCancellaClick(index); });
    connect(slot.txtFile, &QLineEdit::textChanged, this, [this, index] { txtFileChange(index); });
    // textEdited fires only on the user's typing, not on setText(). This keeps setValues() and the
    // revert in txtDescEdited() from starting the check again.
    connect(slot.txtDesc, &QLineEdit::textEdited, this, [this, index] { txtDescEdited(index); });
    // The whole description shows on hovering; once left, the box shows its
    // beginning again.
    connect(slot.txtDesc, &QLineEdit::textChanged, slot.txtDesc, &QLineEdit::setToolTip);
    connect(slot.txtDesc, &QLineEdit::editingFinished, slot.txtDesc,
            [box = slot.txtDesc] { box->setCursorPosition(0); });
}

// Fills the slots from the record. Setting txtFile's text fires textChanged, which enables or
// disables Apri.
void TfrmAllegaCartella::setValues(const Values &values)
{
    for (int i = 0; i < SlotCount; ++i) {
        Slot &slot = m_slots[i];
        slot.txtFile->setText(AttachmentFolder::bareName(values.files[i]));
        slot.txtDesc->setText(Text::trimmed(values.descriptions[i]));
        // The baseline for the refusal in txtDescEdited() is the text as the box holds it, after
        // any cut to the maximum length.
        slot.storableDesc = slot.txtDesc->text();
        // A long name or description shows its beginning, not its end.
        slot.txtFile->setCursorPosition(0);
        slot.txtDesc->setCursorPosition(0);
    }
}

// Both values are trimmed, so surrounding spaces never reach the record.
TfrmAllegaCartella::Values TfrmAllegaCartella::values() const
{
    Values values;
    for (int i = 0; i < SlotCount; ++i) {
        values.files[i] = Text::trimmed(m_slots[i].txtFile->text());
        values.descriptions[i] = Text::trimmed(m_slots[i].txtDesc->text());
    }
    return values;
}

void TfrmAllegaCartella::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; the dialog is centred only when the program shows it.
    if (!event->spontaneous())
        WindowPlacement::centreOnScreen(this);
}

void TfrmAllegaCartella::btnSfogliaClick(int index)
{
    using Outcome = AttachmentFolder::Result::Outcome;
    const QString chosen =
        m_context.dialogs->openFileName(this, Dialogs::FileDialog::Attachment, kDlgFileTitle, kDlgFileFilter);
    // An empty result means the file dialog was cancelled, and the slot stays as it was.
    if (chosen.isEmpty())
        return;

    const AttachmentFolder folder(m_context.programFolder);
    AttachmentFolder::Result result = folder.attach(chosen);
    if (result.outcome == Outcome::AskToReplace) {
        if (!m_context.dialogs->confirm(this, kOverwrite)) {
            // The file already there stays, and the slot names it.
            m_slots[index].txtFile->setText(result.name);
            return;
        }
        // Asked a second time with Replace. Any outcome from here on goes through the switch
        // below.
        result = folder.attach(chosen, AttachmentFolder::Existing::Replace);
    }

    switch (result.outcome) {
    case Outcome::Copied:
    case Outcome::AlreadyThere:
        m_slots[index].txtFile->setText(result.name);
        break;
    case Outcome::NameTooLong:
        warn(kNameTooLong);
        break;
    case Outcome::NotEncodable:
        warn(kNameNotEncodable);
        break;
    // A second AskToReplace, after the user agreed to replace, is handled as a failure.
    case Outcome::AskToReplace: // only answered with Existing::Ask
    case Outcome::Failed:
        // The slot keeps its previous name: it must never name a file that
        // is not in the attachments folder.
        warn(kCopyFailed);
        break;
    }
}

void TfrmAllegaCartella::btnApriClick(int index)
{
    // The name is resolved inside the attachments folder; an empty path means there is nothing to
    // open.
    const QString path = AttachmentFolder(m_context.programFolder).pathOf(m_slots[index].txtFile->text());
    if (!path.isEmpty())
        TMisc::Open(TMisc::quoted(path), *m_context.dialogs);
}

void TfrmAllegaCartella::imgCancellaClick(int index)
{
    // Only the name goes: the description stays, and so does the file.
    m_slots[index].txtFile->clear();
}

void TfrmAllegaCartella::txtFileChange(int index)
{
    Slot &slot = m_slots[index];
    // A name made only of spaces counts as empty, which matches what values() returns after
    // trimming.
    slot.btnApri->setEnabled(!Text::trimmed(slot.txtFile->text()).isEmpty());
    // A long name does not fit the box: it shows its beginning, and the
    // whole of it on hovering.
    slot.txtFile->setCursorPosition(0);
    slot.txtFile->setToolTip(slot.txtFile->text());
}

// Runs only on user edits. Encodable text, even if it is too long, becomes the new storableDesc.
void TfrmAllegaCartella::txtDescEdited(int index)
{
    Slot &slot = m_slots[index];
    if (AttachmentFolder::checkText(slot.txtDesc->text()) != AttachmentFolder::TextCheck::NotEncodable) {
        slot.storableDesc = slot.txtDesc->text();
        return;
    }
    // Put back what was there before the refused character arrived, with the
    // cursor where the typing was.
    const qsizetype added = slot.txtDesc->text().size() - slot.storableDesc.size();
    const int cursor = int(std::clamp<qsizetype>(slot.txtDesc->cursorPosition() - std::max<qsizetype>(added, 0), 0,
                                                 slot.storableDesc.size()));
    slot.txtDesc->setText(slot.storableDesc);
    slot.txtDesc->setCursorPosition(cursor);
    warn(kDescNotEncodable);
}

// The boxes are checked slot by slot, name before description. The first failure shows its
// warning, focuses the box when it can take focus, and leaves the dialog open. accept() runs only
// when every box passes.
void TfrmAllegaCartella::btnApplicaClick()
{
    // Descriptions are checked while typed; this catches values handed in
    // that the record could not hold.
    for (Slot &slot : m_slots) {
        for (QLineEdit *box : {slot.txtFile, slot.txtDesc}) {
            switch (AttachmentFolder::checkText(box->text())) {
            case AttachmentFolder::TextCheck::Ok:
                continue;
            case AttachmentFolder::TextCheck::NotEncodable:
                warn(box == slot.txtDesc ? kDescNotEncodable : kNameNotEncodable);
                break;
            case AttachmentFolder::TextCheck::TooLong:
                warn(kNameTooLong);
                break;
            }
            // The name box is NoFocus, so only a description box gets the focus.
            if (box->focusPolicy() != Qt::NoFocus)
                box->setFocus();
            return;
        }
    }
    accept();
}

void TfrmAllegaCartella::btnAnnullaClick()
{
    // Closes with the Rejected result.
    reject();
}

void TfrmAllegaCartella::warn(const QString &text)
{
    // Every warning goes through the context's dialogs, with this dialog as parent.
    m_context.dialogs->message(this, Dialogs::Kind::Warning, text);
}
