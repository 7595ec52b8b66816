/*
 * Builds a fixed-layout window that lists the catalog files CatalogFolder finds in the program
 * folder, and sends the picked one on to the card editor or deletes it. Every show the program
 * asks for resets the close target to the launcher, clears the choice and rebuilds the list.
 * Opening records the chosen file and path, switches the target to the editor and closes;
 * closeEvent then emits catalogChosen or closedToLauncher from that state. The chosen path and the
 * target are mirrored into two hidden labels. The import, restore and stick-copy buttons run modal
 * dialogs, and after import and restore the list is rebuilt.
 */
#include "store/tfrmapricatalogo.h"

#include "ui/artwork.h"
#include "ui/picturebutton.h"
#include "store/programfolder.h"
#include "ui/screenparts.h"
#include "store/folderfailuremessage.h"
#include "store/tfrmcopiachiavetta.h"
#include "store/tfrmimportacarte.h"
#include "store/tfrmripristina.h"
#include "ui/fonts.h"
#include "ui/palette.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>

namespace {

// The seed's panel of 995 x 606 with the tools band below it.
const QSize kPanel(995, 672);
// The three tool buttons sit at x 24, 347 and 670 in the band that runs from 4 to 990. That leaves
// margins of 20 at each end and gaps of 23 between the buttons.
constexpr QSize kToolButton(300, 44);

// The folder's own file name of an entry, kept beside the text shown.
constexpr int kFileNameRole = Qt::UserRole;

// The texts setCloseTo writes into the hidden lblMemory, one for each close target.
const QString kMarkerLauncher = QStringLiteral("avvio");
const QString kMarkerEditor = QStringLiteral("cartoline");

} // namespace

// m_catalogs is bound to the program folder here, and every listing, rename and removal of this
// screen goes through it.
TfrmApriCatalogo::TfrmApriCatalogo(const AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
    , m_catalogs(context.programFolder)
{
    setObjectName(QStringLiteral("TfrmApriCatalogo"));
    setWindowTitle(QStringLiteral(" Velmira - Apertura archivio carte Pokémon"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/velmira.svg")));
    // The minimum size is the panel plus 10 each way: 1005 x 682.
    setMinimumSize(kPanel.width() + 10, kPanel.height() + 10);

    // Every widget below is placed at fixed coordinates inside this panel.
    QWidget *panel = ScreenParts::centredPanel(this, kPanel);
    ScreenParts::header(panel, QStringLiteral("Apertura di un archivio di carte Pokémon esistente"));
    imgGuida = PictureButton::icon(QStringLiteral("imgGuida"), QStringLiteral(":/icons/help.svg"), {29, 28}, panel);
    imgGuida->setToolTip(QStringLiteral("Guida: creazione e apertura archivi carte Pokémon"));
    imgGuida->move(951, 12);

    // Decorative picture on the left.
    ScreenParts::whiteBox(QStringLiteral("shpImmagine"), {4, 108, 330, 494}, panel);
    ScreenParts::picture(QStringLiteral("imgArchivio"),
                         Artwork::pixmap(QStringLiteral(":/store/opencatalog.svg"), QSize(300, 300)),
                         {19, 160, 300, 300}, panel);
    ScreenParts::picture(
        QStringLiteral("imgDidascalia"),
        Artwork::strip(QSize(300, 22), QStringLiteral("Sfoglia le tue collezioni"), QColor(Palette::ButtonBlue)),
        {19, 480, 300, 22}, panel);

    ScreenParts::picture(
        QStringLiteral("imgIstruzioni"),
        Artwork::banner(QSize(650, 130), QStringLiteral("APERTURA ARCHIVIO CARTE POKEMON"),
                        {QStringLiteral("Selezionare nell'elenco l'archivio di carte Pokémon da aprire, quindi "
                                        "premere il pulsante Apri archivio."),
                         QStringLiteral("Per eliminare l'archivio selezionato premere l'icona del cestino."),
                         QStringLiteral("Premere il pulsante Annulla per uscire senza aprire alcun archivio.")},
                        QColor(Palette::ButtonBlue)),
        {340, 108, 650, 130}, panel);

    ScreenParts::whiteBox(QStringLiteral("shpElenco"), {340, 246, 650, 262}, panel);
    lstFiles = new QListWidget(panel);
    lstFiles->setObjectName(QStringLiteral("lstFiles"));
    // With single selection, selectedFileName and the rename in tidiedFileName deal with at most
    // one entry.
    lstFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only a selected entry is highlighted: the entry that is merely current
    // (the first one, once the list takes the focus) looks like the others,
    // since APRI ARCHIVIO and the waste bin act on the selection alone.
    lstFiles->setStyleSheet(
        QStringLiteral("QListWidget { background: %3; border: 1px solid %1; outline: 0; }"
                       "QListWidget::item { background: %3; }"
                       "QListWidget::item:selected { background: %2; color: %3; }")
            .arg(Palette::css(Palette::SkyBlue), Palette::css(Palette::ButtonBlue), Palette::css(Palette::White)));
    lstFiles->setGeometry(356, 260, 618, 206);

    lblCreati = new QLabel(panel);
    lblCreati->setObjectName(QStringLiteral("lblCreati"));
    lblCreati->setFont(Fonts::verdana(12));
    lblCreati->setStyleSheet(ScreenParts::labelStyle(Palette::CountGreen));
    // This text only holds until fillList writes the real count on the first show.
    lblCreati->setText(QStringLiteral("Sono stati creati 0 archivi di carte Pokémon."));
    lblCreati->setGeometry(356, 472, 618, 28);

    ScreenParts::whiteBox(QStringLiteral("shpPulsanti"), {340, 516, 650, 86}, panel);
    btnApri = PictureButton::captioned(QStringLiteral("btnApri"), QStringLiteral("APRI ARCHIVIO"), {260, 53}, panel,
                                       QColor(Palette::ButtonBlue));
    btnApri->move(360, 533);
    btnElimina = PictureButton::icon(QStringLiteral("btnElimina"), QStringLiteral(":/store/bin.svg"), {53, 53}, panel);
    btnElimina->setToolTip(QStringLiteral("Elimina l'archivio selezionato"));
    btnElimina->move(639, 533);
    btnAnnulla = PictureButton::captioned(QStringLiteral("btnAnnulla"), QStringLiteral("ANNULLA"), {260, 53}, panel,
                                          QColor(Palette::BrickRed));
    btnAnnulla->move(711, 533);

    // The tools band: what works on catalogs beyond opening them.
    ScreenParts::whiteBox(QStringLiteral("shpStrumenti"), {4, 610, 986, 60}, panel);
    btnImportaCarte = PictureButton::captioned(QStringLiteral("btnImportaCarte"), QStringLiteral("IMPORTA CARTE"),
                                               kToolButton, panel, QColor(Palette::SeaGreen));
    btnImportaCarte->setToolTip(
        QStringLiteral("Importa nell'archivio selezionato le carte di un file CSV di un altro programma."));
    btnImportaCarte->move(24, 618);
    btnRipristina = PictureButton::captioned(QStringLiteral("btnRipristina"), QStringLiteral("RIPRISTINA"),
                                             kToolButton, panel, QColor(Palette::ButtonBlue));
    btnRipristina->setToolTip(QStringLiteral("Rimetti un archivio, con le sue foto e i suoi allegati, com'era in una "
                                             "copia di sicurezza automatica."));
    btnRipristina->move(347, 618);
    btnChiavetta = PictureButton::captioned(QStringLiteral("btnChiavetta"), QStringLiteral("COPIA SU CHIAVETTA"),
                                            kToolButton, panel, QColor(Palette::PrintBlue));
    btnChiavetta->setToolTip(
        QStringLiteral("Copia tutti gli archivi, le foto e gli allegati su una chiavetta o in una cartella a scelta."));
    btnChiavetta->move(670, 618);

    // The hidden labels are children of the window, not of the panel.
    lblFile = ScreenParts::hiddenLabel(QStringLiteral("lblFile"), this);
    lblMemory = ScreenParts::hiddenLabel(QStringLiteral("lblMemory"), this);
    // Also sets lblMemory, which needs the label created just above.
    setCloseTo(CloseTo::Launcher);

    connect(btnApri, &QAbstractButton::clicked, this, &TfrmApriCatalogo::btnApriClick);
    // A double-click on a catalog opens it, as APRI ARCHIVIO does.
    connect(lstFiles, &QListWidget::itemDoubleClicked, this, &TfrmApriCatalogo::btnApriClick);
    connect(btnElimina, &QAbstractButton::clicked, this, &TfrmApriCatalogo::btnEliminaClick);
    connect(btnAnnulla, &QAbstractButton::clicked, this, &TfrmApriCatalogo::btnAnnullaClick);
    connect(imgGuida, &QAbstractButton::clicked, this, &TfrmApriCatalogo::imgGuidaClick);
    connect(btnImportaCarte, &QAbstractButton::clicked, this, &TfrmApriCatalogo::btnImportaCarteClick);
    connect(btnRipristina, &QAbstractButton::clicked, this, &TfrmApriCatalogo::btnRipristinaClick);
    // Unlike import and restore, this dialog is not followed by a refill of the list.
    connect(btnChiavetta, &QAbstractButton::clicked, this, [this] {
        TfrmCopiaChiavetta dialog(m_context, this);
        dialog.exec();
    });
}

void TfrmApriCatalogo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only shows the program asks for rebuild the screen. Spontaneous ones from the window system,
    // such as coming back from minimised, leave the list and selection as they were.
    if (!event->spontaneous())
        FormShow();
}

void TfrmApriCatalogo::FormShow()
{
    // Each visit starts with no catalog chosen and closing leading to the launcher, so a plain
    // close after an earlier open does not send the old catalog to the editor again.
    setCloseTo(CloseTo::Launcher);
    setChosen({});
    fillList();
}

void TfrmApriCatalogo::setCloseTo(CloseTo closeTo)
{
    m_closeTo = closeTo;
    lblMemory->setText(closeTo == CloseTo::Editor ? kMarkerEditor : kMarkerLauncher);
}

void TfrmApriCatalogo::setChosen(const QString &fileName)
{
    m_chosenFile = fileName;
    // No choice gives an empty path rather than asking m_catalogs for the path of an empty name.
    m_chosenPath = fileName.isEmpty() ? QString() : m_catalogs.pathOf(fileName);
    // The hidden label always carries the same path as m_chosenPath.
    lblFile->setText(m_chosenPath);
}

void TfrmApriCatalogo::fillList()
{
    lstFiles->clear();
    // The font is set on each entry so that no style changes it.
    const QFont font = Fonts::courier(14);
    const QStringList names = m_catalogs.list(); // already in list order
    for (const QString &name : names) {
        auto *item = new QListWidgetItem(name, lstFiles);
        item->setData(kFileNameRole, name);
        item->setFont(font);
        item->setForeground(QColor(Palette::Black));
    }
    // No entry is left selected or current, so APRI ARCHIVIO and the bin warn until the user picks
    // one; refillKeeping may then make one current again.
    lstFiles->clearSelection();
    lstFiles->setCurrentRow(-1);
    // With three catalogs this reads "Sono stati creati 3 archivi di carte Pokémon."
    lblCreati->setText(QStringLiteral("Sono stati creati ") + QString::number(lstFiles->count())
                       + QStringLiteral(" archivi di carte Pokémon."));
}

QString TfrmApriCatalogo::selectedFileName() const
{
    const QList<QListWidgetItem *> selected = lstFiles->selectedItems();
    if (selected.isEmpty())
        return {};
    // The name is read from kFileNameRole, the name as the folder listed it, not from the text
    // shown.
    return selected.constFirst()->data(kFileNameRole).toString();
}

void TfrmApriCatalogo::btnApriClick()
{
    Dialogs &dialogs = *m_context.dialogs;
    // The empty list is tested first, so it gets its own warning rather than the one asking for a
    // selection.
    if (lstFiles->count() == 0) {
        dialogs.message(this, Dialogs::Kind::Warning,
                        QStringLiteral("Attenzione: l'elenco non contiene nessun archivio."));
        return;
    }
    const QString fileName = selectedFileName();
    if (fileName.isEmpty()) {
        dialogs.message(this, Dialogs::Kind::Warning,
                        QStringLiteral("Attenzione: selezionare l'archivio di carte Pokémon dall'elenco prima di "
                                       "premere il pulsante Apri archivio."));
        return;
    }
    // An empty result means the user declined or the rename was refused; the screen stays open
    // with nothing chosen.
    const QString opened = tidiedFileName(fileName);
    if (opened.isEmpty())
        return;
    // The file name exactly as listed: trimming it could name another file.
    setChosen(opened);
    // setChosen must come before close(), because closeEvent emits from m_chosenPath and
    // m_chosenFile.
    setCloseTo(CloseTo::Editor);
    close();
}

QString TfrmApriCatalogo::tidiedFileName(const QString &fileName)
{
    // A name with no blanks around it passes unchanged, without any dialog.
    if (!CatalogFolder::hasUntrimmedName(fileName))
        return fileName;
    Dialogs &dialogs = *m_context.dialogs;
    const QString quoted = u'"' + fileName + u'"';
    const QString tidy = u'"' + CatalogFolder::trimmedFileName(fileName) + u'"';
    const QString why = QStringLiteral("Attenzione: il nome del file dell'archivio selezionato (") + quoted
        + QStringLiteral(") inizia o termina con degli spazi, che non compaiono nei nomi delle foto delle sue carte.");

    // Declining returns an empty name before m_catalogs is asked to rename anything.
    if (!dialogs.confirm(this,
                         why
                             + QStringLiteral("\r\n\r\nPer aprire l'archivio senza confonderne le foto con "
                                              "quelle di un altro, il file verrà rinominato in ")
                             + tidy + QStringLiteral(".\r\n\r\nSi conferma?")))
        return {};

    const CatalogFolder::RenameResult result = m_catalogs.renameToTrimmed(fileName);
    switch (result.outcome) {
    case CatalogFolder::RenameResult::Outcome::Renamed:
        break;
    // The trimmed name already exists in the folder, so the catalog is not opened and the user is
    // told to rename it by hand.
    case CatalogFolder::RenameResult::Outcome::NameTaken:
        dialogs.message(this, Dialogs::Kind::Warning,
                        why + QStringLiteral("\r\n\r\nL'archivio non può essere aperto perché esiste già il file ")
                            + tidy
                            + QStringLiteral(", le cui foto verrebbero sovrascritte. Rinominare il file nella "
                                             "cartella del programma con un nome diverso, senza spazi iniziali o "
                                             "finali."));
        return {};
    // This outcome also ends in advice to rename by hand, and the catalog is not opened.
    case CatalogFolder::RenameResult::Outcome::NothingLeft:
        dialogs.message(this, Dialogs::Kind::Warning,
                        why
                            + QStringLiteral("\r\n\r\nL'archivio non può essere aperto: rinominare il file nella "
                                             "cartella del programma con un nome senza spazi iniziali o finali."));
        return {};
    case CatalogFolder::RenameResult::Outcome::Failed:
        dialogs.message(this, Dialogs::Kind::Error,
                        QStringLiteral("Attenzione: non è stato possibile rinominare il file dell'archivio ") + quoted
                            + QStringLiteral(", che quindi non è stato aperto.\r\n\r\n")
                            + FolderFailureMessage::reason(FolderFailureMessage::Action::Rename, result.failure,
                                                           result.systemError));
        // Refilled so that the list shows the folder as it is after the failed attempt.
        fillList();
        return {};
    }
    // The entry now names the renamed file, as the next listing will.
    for (QListWidgetItem *item : lstFiles->selectedItems()) {
        item->setText(result.fileName);
        item->setData(kFileNameRole, result.fileName);
    }
    return result.fileName;
}

void TfrmApriCatalogo::btnEliminaClick()
{
    Dialogs &dialogs = *m_context.dialogs;
    if (lstFiles->count() == 0) {
        dialogs.message(this, Dialogs::Kind::Warning,
                        QStringLiteral("Attenzione: l'elenco non contiene nessun archivio di carte Pokémon."));
        return;
    }
    const QString fileName = selectedFileName();
    if (fileName.isEmpty()) {
        dialogs.message(this, Dialogs::Kind::Warning,
                        QStringLiteral("Attenzione: selezionare dall'elenco l'archivio da eliminare prima di premere "
                                       "il pulsante del cestino."));
        return;
    }
    if (!dialogs.confirm(this,
                         QStringLiteral("Si sta per eliminare l'archivio di carte Pokémon selezionato. Si "
                                        "ricorda che il file eliminato non potrà essere recuperato.\r\n\r\n"
                                        "Si conferma l'eliminazione dell'archivio?")))
        return;

    // While the removal runs, the hidden label carries the path of the catalog being removed.
    setChosen(fileName);
    const CatalogFolder::RemoveResult result = m_catalogs.remove(fileName);
    // When nothing was removed, FolderFailureMessage builds the error from the failure kind and
    // the system's text.
    if (result.removed)
        dialogs.message(this, Dialogs::Kind::Information,
                        QStringLiteral("L'archivio di carte Pokémon è stato eliminato con successo."));
    else
        dialogs.message(
            this, Dialogs::Kind::Error,
            FolderFailureMessage::text(FolderFailureMessage::Action::Remove, result.failure, result.systemError));

    // Whatever the outcome, the screen goes back to nothing chosen and the list is rebuilt from
    // the folder.
    setCloseTo(CloseTo::Launcher);
    setChosen({});
    fillList();
}

void TfrmApriCatalogo::btnImportaCarteClick()
{
    // The selection is taken before the dialog opens and may be empty; the dialog receives it as
    // it is.
    const QString selected = selectedFileName();
    TfrmImportaCarte dialog(m_context, selected, this);
    dialog.exec();
    // The list is rebuilt so that it shows the folder as the dialog left it.
    refillKeeping(selected);
}

void TfrmApriCatalogo::btnRipristinaClick()
{
    const QString selected = selectedFileName();
    TfrmRipristina dialog(m_context, selected, this);
    dialog.exec();
    // A catalog deleted by mistake may be back in the folder.
    refillKeeping(selected);
}

void TfrmApriCatalogo::refillKeeping(const QString &fileName)
{
    fillList();
    // Every row is checked for an exact match on the listed name. If that name is no longer in the
    // folder, nothing becomes current.
    for (int row = 0; row < lstFiles->count(); ++row) {
        if (lstFiles->item(row)->data(kFileNameRole).toString() == fileName)
            lstFiles->setCurrentRow(row);
    }
}

void TfrmApriCatalogo::btnAnnullaClick()
{
    close();
}

void TfrmApriCatalogo::imgGuidaClick()
{
    m_context.guide(this, HelpTopic::Catalogs);
}

void TfrmApriCatalogo::closeEvent(QCloseEvent *event)
{
    // Closing is never refused; only the signal sent depends on the target.
    event->accept();
    switch (m_closeTo) {
    case CloseTo::Editor:
        // The editor gets the full path together with the catalog name derived from the listed
        // file name.
        emit catalogChosen(m_chosenPath, ProgramFolder::catalogName(m_chosenFile));
        break;
    case CloseTo::Launcher:
        emit closedToLauncher();
        break;
    }
}
