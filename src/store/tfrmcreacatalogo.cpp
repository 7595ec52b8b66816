/*
 * Screen where the user types a name and a new, empty catalog is created through a CatalogFolder
 * built on the program folder. Each show requested by the program empties and focuses the name
 * box. An event filter on that box swallows keystrokes and input-method text that hold characters
 * CatalogFolder::isBlockedCharacter refuses. Applica rejects a blank name, asks CatalogFolder to
 * create the catalog and turns each outcome into a message, closing the screen only on success.
 * Every close, whether from Annulla, from success or from the window itself, passes through
 * closeEvent and emits closed.
 */
#include "store/tfrmcreacatalogo.h"

#include "ui/artwork.h"
#include "ui/focushighlight.h"
#include "ui/picturebutton.h"
#include "ui/screenparts.h"
#include "base/text.h"
#include "store/folderfailuremessage.h"
#include "ui/fonts.h"
#include "ui/palette.h"

#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// The size of the panel. The window's minimum size is 10 pixels larger in each direction.
const QSize kPanel(995, 502);

// Returns true when any character of text is one that CatalogFolder blocks. Empty text gives
// false, so keys that produce no text, such as the arrows, pass through.
bool holdsBlockedCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (CatalogFolder::isBlockedCharacter(c))
            return true;
    }
    return false;
}

} // namespace

// The Qt::Window flag makes this a separate top-level window even when it has a parent.
TfrmCreaCatalogo::TfrmCreaCatalogo(const AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
    , m_catalogs(context.programFolder)
{
    setObjectName(QStringLiteral("TfrmCreaCatalogo"));
    setWindowTitle(QStringLiteral(" Velmira - Creazione archivio carte Pokémon"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/velmira.svg")));
    setMinimumSize(kPanel.width() + 10, kPanel.height() + 10);

    QWidget *panel = ScreenParts::centredPanel(this, kPanel);
    ScreenParts::header(panel, QStringLiteral("Creazione di un nuovo archivio di carte Pokémon"));
    imgGuida = PictureButton::icon(QStringLiteral("imgGuida"), QStringLiteral(":/icons/help.svg"), {29, 28}, panel);
    imgGuida->setToolTip(QStringLiteral("Guida: creazione e apertura archivi carte Pokémon"));
    imgGuida->move(951, 12);

    // Decorative picture on the left.
    ScreenParts::whiteBox(QStringLiteral("shpImmagine"), {4, 108, 330, 390}, panel);
    ScreenParts::picture(QStringLiteral("imgArchivio"),
                         Artwork::pixmap(QStringLiteral(":/store/newcatalog.svg"), QSize(300, 300)),
                         {19, 130, 300, 300}, panel);
    ScreenParts::picture(QStringLiteral("imgDidascalia"),
                         Artwork::strip(QSize(300, 22), QStringLiteral("Un nuovo archivio per la tua collezione"),
                                        QColor(Palette::SeaGreen)),
                         {19, 450, 300, 22}, panel);

    ScreenParts::picture(
        QStringLiteral("imgIstruzioni"),
        Artwork::banner(QSize(650, 150), QStringLiteral("CREAZIONE NUOVO ARCHIVIO CARTE POKEMON"),
                        {QStringLiteral("Digitare nella casella sottostante il nome del nuovo archivio di carte "
                                        "Pokémon, quindi premere il pulsante Applica e chiudi."),
                         QStringLiteral("Il nome del nuovo archivio comparirà poi nell'elenco che si raggiunge con "
                                        "il pulsante Apri archivio esistente della schermata iniziale."),
                         QStringLiteral("Premere il pulsante Annulla per uscire senza creare alcun archivio.")},
                        QColor(Palette::SeaGreen)),
        {340, 108, 650, 150}, panel);

    ScreenParts::whiteBox(QStringLiteral("shpNome"), {340, 266, 650, 132}, panel);
    auto *lblNomeArchivio = new QLabel(QStringLiteral("Nome del nuovo archivio di carte Pokémon:"), panel);
    lblNomeArchivio->setObjectName(QStringLiteral("lblNomeArchivio"));
    lblNomeArchivio->setFont(Fonts::verdana(15, true));
    lblNomeArchivio->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::css(Palette::SubjectBlue)));
    lblNomeArchivio->setGeometry(360, 284, 610, 24);

    txtFile = new QLineEdit(panel);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setFont(Fonts::verdana(16, true));
    // Typing stops at maxNameLength characters, so create never receives a longer name from this
    // box.
    txtFile->setMaxLength(maxNameLength);
    txtFile->setGeometry(360, 316, 610, 46);
    FocusHighlight::install(txtFile);
    // Qt calls the filter installed last first, so this screen sees key presses before anything
    // FocusHighlight::install may have added.
    txtFile->installEventFilter(this);

    // The characters listed here repeat the text of the BlockedCharacter message in
    // invalidNameMessage. The keystroke filter itself asks CatalogFolder::isBlockedCharacter.
    auto *lblAvviso =
        new QLabel(QStringLiteral("Il nome non può contenere i caratteri  \" * / : < > ? \\ ° Ç Ñ ç ñ"), panel);
    lblAvviso->setObjectName(QStringLiteral("lblAvviso"));
    lblAvviso->setFont(Fonts::verdana(12));
    lblAvviso->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::css(Palette::Grey)));
    lblAvviso->setGeometry(360, 368, 610, 20);

    ScreenParts::whiteBox(QStringLiteral("shpPulsanti"), {340, 406, 650, 92}, panel);
    btnApplica = PictureButton::captioned(QStringLiteral("btnApplica"), QStringLiteral("APPLICA E CHIUDI"), {300, 53},
                                          panel, QColor(Palette::SeaGreen));
    btnApplica->move(360, 426);
    btnAnnulla = PictureButton::captioned(QStringLiteral("btnAnnulla"), QStringLiteral("ANNULLA"), {300, 53}, panel,
                                          QColor(Palette::BrickRed));
    btnAnnulla->move(670, 426);

    // A hidden label, parented to the window rather than the panel, that records the path reported
    // by the last create attempt.
    lblFile = ScreenParts::hiddenLabel(QStringLiteral("lblFile"), this);

    connect(btnApplica, &QAbstractButton::clicked, this, &TfrmCreaCatalogo::btnApplicaClick);
    connect(btnAnnulla, &QAbstractButton::clicked, this, &TfrmCreaCatalogo::btnAnnullaClick);
    connect(imgGuida, &QAbstractButton::clicked, this, &TfrmCreaCatalogo::imgGuidaClick);
}

void TfrmCreaCatalogo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only shows requested by the program reset the form. Restoring a minimised window keeps what
    // was typed.
    if (!event->spontaneous())
        FormShow();
}

void TfrmCreaCatalogo::FormShow()
{
    // Every visit starts with an empty name box, ready for typing.
    txtFile->clear();
    lblFile->clear();
    txtFile->setFocus(Qt::OtherFocusReason);
}

bool TfrmCreaCatalogo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtFile) {
        // Returning true swallows the event, so the blocked character never enters the box.
        // Returning false lets the event through to the line edit.
        if (event->type() == QEvent::KeyPress)
            return txtFileKeyDown(static_cast<QKeyEvent *>(event));
        // Characters composed by an input method go the same way as typed ones.
        if (event->type() == QEvent::InputMethod)
            return holdsBlockedCharacter(static_cast<QInputMethodEvent *>(event)->commitString());
    }
    // Other events on the box, and all events on other objects, take the default path.
    return QWidget::eventFilter(watched, event);
}

bool TfrmCreaCatalogo::txtFileKeyDown(const QKeyEvent *event)
{
    return holdsBlockedCharacter(event->text());
}

void TfrmCreaCatalogo::btnApplicaClick()
{
    lblFile->clear();
    Dialogs &dialogs = *m_context.dialogs;

    // A name that Text::trimmed reduces to nothing is refused before create is called. create
    // itself receives the text exactly as typed.
    if (Text::trimmed(txtFile->text()).isEmpty()) {
        dialogs.message(
            this, Dialogs::Kind::Warning,
            QStringLiteral("Attenzione: per creare l'archivio di carte Pokémon è necessario indicarne il nome."));
        txtFile->setFocus(Qt::OtherFocusReason);
        return;
    }

    const CatalogFolder::CreateResult result = m_catalogs.create(txtFile->text());
    // Set for every outcome, so lblFile holds the path that create reported even when creation was
    // refused.
    lblFile->setText(result.path);
    switch (result.outcome) {
    // Reserved names and names with a dot at either end pass the keystroke filter, and pasted text
    // does not go through it. The check inside create is therefore what decides.
    case CatalogFolder::CreateResult::Outcome::InvalidName:
        dialogs.message(this, Dialogs::Kind::Warning, invalidNameMessage(result.name));
        txtFile->setFocus(Qt::OtherFocusReason);
        return;
    // Unlike the other refusals, this one does not move focus back to the box.
    case CatalogFolder::CreateResult::Outcome::AlreadyUsed:
        dialogs.message(this, Dialogs::Kind::Warning,
                        QStringLiteral("Attenzione: il nome dell'archivio di carte Pokémon indicato è già stato "
                                       "utilizzato in precedenza.\r\n\r\nInserire un nome diverso oppure, se si "
                                       "desidera aprire un archivio di carte Pokémon già creato, premere il pulsante "
                                       "Apri archivio esistente."));
        return;
    case CatalogFolder::CreateResult::Outcome::Failed:
        dialogs.message(
            this, Dialogs::Kind::Error,
            FolderFailureMessage::text(FolderFailureMessage::Action::Create, result.failure, result.systemError));
        txtFile->setFocus(Qt::OtherFocusReason);
        return;
    case CatalogFolder::CreateResult::Outcome::Created:
        break;
    }

    dialogs.message(this, Dialogs::Kind::Information,
                    QStringLiteral("Il file relativo al nuovo archivio di carte Pokémon è stato creato con "
                                   "successo.\r\n\r\nE' ora possibile visualizzarlo nell'elenco degli archivi "
                                   "esistenti."));
    // close() goes through closeEvent, which emits closed.
    close();
}

QString TfrmCreaCatalogo::invalidNameMessage(CatalogFolder::NameCheck check)
{
    switch (check) {
    case CatalogFolder::NameCheck::BlockedCharacter:
        return QStringLiteral("Attenzione: il nome dell'archivio di carte Pokémon non può contenere i caratteri "
                              "\" * / : < > ? \\ ° Ç Ñ ç ñ.\r\n\r\nInserire un nome diverso, senza questi "
                              "caratteri. Nessun archivio è stato creato.");
    case CatalogFolder::NameCheck::ReservedName:
        return QStringLiteral("Attenzione: il nome indicato è riservato dal sistema operativo e non può essere "
                              "usato per un archivio di carte Pokémon.\r\n\r\nInserire un nome diverso. Nessun "
                              "archivio è stato creato.");
    case CatalogFolder::NameCheck::DotAtEdge:
        return QStringLiteral("Attenzione: il nome dell'archivio di carte Pokémon non può iniziare o terminare con "
                              "un punto.\r\n\r\nInserire un nome diverso. Nessun archivio è stato creato.");
    // ControlCharacter, Empty and Valid all fall through to the generic message about pasted tabs
    // or line breaks.
    case CatalogFolder::NameCheck::ControlCharacter:
    case CatalogFolder::NameCheck::Empty:
    case CatalogFolder::NameCheck::Valid:
        break;
    }
    return QStringLiteral("Attenzione: il nome dell'archivio di carte Pokémon contiene caratteri non validi "
                          "(per esempio tabulazioni o ritorni a capo incollati insieme al testo).\r\n\r\nInserire "
                          "un nome diverso. Nessun archivio è stato creato.");
}

void TfrmCreaCatalogo::btnAnnullaClick()
{
    close();
}

void TfrmCreaCatalogo::imgGuidaClick()
{
    m_context.guide(this, HelpTopic::Catalogs);
}

void TfrmCreaCatalogo::closeEvent(QCloseEvent *event)
{
    // Always accepted: the screen never refuses to close, and each close emits closed once.
    event->accept();
    emit closed();
}
