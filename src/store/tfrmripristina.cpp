/*
 * The restore screen: reads the safety copies in the program folder on a background task, lists
 * them filtered by catalog, and restores the chosen one after the collector confirms. One
 * BackgroundTask serves both jobs, and m_job records which is running so taskFinished knows
 * whether to fill the list (copiesRead) or report the outcome (restoreFinished). Results cross
 * threads only through m_read and m_restored, which the work writes and the screen reads after
 * finished. Each restore ends by reading the list again, and closing during a restore is deferred
 * through m_closeWhenDone until the work ends.
 */
#include "store/tfrmripristina.h"

#include "base/backgroundtask.h"
#include "base/format.h"
#include "store/programfolder.h"
#include "store/safetycopymessage.h"
#include "store/safetycopymodel.h"
#include "ui/palette.h"
#include "ui/screenparts.h"
#include "ui/windowplacement.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>

namespace {

// The panel is 32 pixels smaller than the fixed window in each direction.
constexpr QSize kWindow(820, 520);
constexpr QSize kPanel(788, 488);
const QString kTitle = QStringLiteral("Ripristina");

} // namespace

// m_catalog is the catalog to preselect; an empty name shows every catalog's copies. The model and
// the task are children of this screen.
TfrmRipristina::TfrmRipristina(const AppContext &context, const QString &catalogFileName, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_catalog(catalogFileName)
    , m_model(new SafetyCopyModel(this))
    , m_task(new BackgroundTask(this))
{
    setObjectName(QStringLiteral("TfrmRipristina"));
    setWindowTitle(u' ' + kTitle);
    WindowPlacement::makeFixed(this, kWindow);
    QWidget *panel = ScreenParts::dialogPanel(this, kPanel);
    buildPanel(panel);

    connect(cboArchivio, &QComboBox::activated, this, &TfrmRipristina::cboArchivioActivated);
    connect(grdCopie->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmRipristina::selectionChanged);
    // A reset of the model can drop the selection without a selectionChanged signal, so the
    // Ripristina button is re-evaluated here too.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TfrmRipristina::selectionChanged);
    connect(btnRipristina, &QPushButton::clicked, this, &TfrmRipristina::btnRipristinaClick);
    // Interrompi only asks the task to cancel and disables itself so a second press does nothing;
    // the outcome still arrives through finished and taskFinished.
    connect(btnInterrompi, &QPushButton::clicked, this, [this] {
        m_task->cancel();
        btnInterrompi->setEnabled(false);
    });
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmRipristina::reject);
    connect(m_task, &BackgroundTask::finished, this, &TfrmRipristina::taskFinished);

    // Started after every connection is made, so the task's finished signal is sure to reach
    // taskFinished.
    readCopies();
}

TfrmRipristina::~TfrmRipristina()
{
    // The work writes into this screen's members: it ends (reading the
    // copies, or a restore past the point of no return) while they exist,
    // and nothing is said about it any more.
    m_task->disconnect(this);
    delete m_task;
}

void TfrmRipristina::buildPanel(QWidget *panel)
{
    ScreenParts::heading(panel, QStringLiteral(":/store/ripristina.svg"), kTitle,
                         QStringLiteral("Un archivio rimesso com'era in una copia di sicurezza, con le sue foto e i "
                                        "suoi allegati."));

    ScreenParts::caption(QStringLiteral("Archivio:"), {18, 84, 90, 24}, panel);
    cboArchivio = new QComboBox(panel);
    cboArchivio->setObjectName(QStringLiteral("cboArchivio"));
    cboArchivio->setGeometry(110, 84, 300, 24);
    cboArchivio->setStyleSheet(ScreenParts::textStyle(Palette::Ink, 12));
    cboArchivio->setToolTip(QStringLiteral("Mostra le copie di un solo archivio, o di tutti."));

    ScreenParts::caption(QStringLiteral("Copie di sicurezza"), {18, 120, 400, 20}, panel);
    grdCopie = ScreenParts::listTable(QStringLiteral("grdCopie"), {18, 142, 752, 214}, panel);
    grdCopie->setModel(m_model);
    grdCopie->setColumnWidth(SafetyCopyModel::When, 170);
    grdCopie->setColumnWidth(SafetyCopyModel::Catalog, 300);
    grdCopie->setColumnWidth(SafetyCopyModel::Cards, 90);
    grdCopie->setColumnWidth(SafetyCopyModel::Photos, 90);
    grdCopie->horizontalHeader()->setStretchLastSection(true);

    lblStato = new QLabel(panel);
    lblStato->setObjectName(QStringLiteral("lblStato"));
    lblStato->setWordWrap(true);
    lblStato->setStyleSheet(ScreenParts::textStyle(Palette::Slate, 12) + ScreenParts::labelStyle(Palette::Slate));
    lblStato->setGeometry(18, 362, 752, 54);

    prgRipristina = ScreenParts::progressBar(QStringLiteral("prgRipristina"), {18, 440, 480, 20}, m_task, panel);

    btnRipristina = ScreenParts::button(QStringLiteral("btnRipristina"), QStringLiteral("Ripristina"), panel);
    btnRipristina->setToolTip(QStringLiteral("Rimetti l'archivio com'era nella copia scelta."));
    btnRipristina->move(520, 432);
    btnInterrompi = ScreenParts::button(QStringLiteral("btnInterrompi"), QStringLiteral("Interrompi"), panel);
    btnInterrompi->setToolTip(QStringLiteral("Interrompi il ripristino prima che l'archivio venga sostituito."));
    btnInterrompi->move(650, 432);
    // Interrompi and Chiudi sit at the same spot; setRunning shows Interrompi only during a
    // restore and Chiudi the rest of the time.
    btnInterrompi->hide();
    btnChiudi = ScreenParts::button(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), panel);
    btnChiudi->setToolTip(QStringLiteral("Chiudi questa finestra."));
    btnChiudi->move(650, 432);
}

void TfrmRipristina::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, so only the first show the program asks for
    // centres the window; later shows keep wherever the collector moved it.
    if (event->spontaneous() || m_shown)
        return;
    m_shown = true;
    WindowPlacement::centreOnScreen(this);
}

QString TfrmRipristina::whenText(const QDateTime &when)
{
    // An invalid time gives empty text, so the messages that use it are still built, with an empty
    // slot.
    if (!when.isValid())
        return {};
    return Format::date(when.date()) + QStringLiteral(" alle ") + Format::time(when.time());
}

void TfrmRipristina::readCopies()
{
    // Reading disables the list and the combo, but the progress bar and Interrompi stay hidden:
    // setRunning shows them only for a restore.
    setRunning(Job::Reading);
    lblStato->setText(QStringLiteral("Lettura delle copie di sicurezza in corso..."));
    // The work gets the folder by value instead of reading m_context from the other thread.
    const QString folder = m_context.programFolder;
    m_task->start([this, folder](const Progress &) {
        // Read by the screen only after finished().
        m_read = RestoreChoices::read(folder);
    });
}

void TfrmRipristina::copiesRead()
{
    m_model->setChoices(m_read);
    cboArchivio->clear();
    cboArchivio->addItem(QStringLiteral("Tutti gli archivi"), QString());
    const QStringList catalogs = m_read.catalogs();
    for (const QString &c : catalogs)
        cboArchivio->addItem(ProgramFolder::catalogName(c), c);

    // Known only when a catalog was asked for and some copy holds it; otherwise the combo shows
    // its first entry, whose data is empty, and the model gets the same empty filter, listing all
    // catalogs.
    const bool known = !m_catalog.isEmpty() && m_read.hasCopyOf(m_catalog);
    cboArchivio->setCurrentIndex(known ? cboArchivio->findData(m_catalog) : 0);
    m_model->setCatalog(known ? m_catalog : QString());
    // The copy just restored from, else the newest.
    int row = 0;
    // After a restore m_restoring names the copy just used, so the reread list selects it again;
    // if several rows match, the last one wins, and with no match row stays 0.
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const RestoreChoices::Choice *c = m_model->choice(r);
        if (c->copyName == m_restoring.copyName && c->catalogFileName == m_restoring.catalogFileName)
            row = r;
    }
    // With an empty list nothing is selected, so chosen() stays null and Ripristina stays
    // disabled.
    if (m_model->rowCount() > 0)
        grdCopie->selectRow(row);

    // Three cases: no copies at all, the asked catalog is in none of them, or the normal
    // instruction.
    if (m_read.choices().isEmpty())
        lblStato->setText(QStringLiteral("Non ci sono ancora copie di sicurezza: Velmira ne fa una alla chiusura, "
                                         "e una al giorno mentre è aperto, quando un archivio è cambiato."));
    else if (!m_catalog.isEmpty() && !known)
        lblStato->setText(QStringLiteral("Nessuna copia di sicurezza contiene l'archivio %1: l'elenco mostra le "
                                         "copie degli altri archivi.")
                              .arg(ProgramFolder::catalogName(m_catalog)));
    else
        lblStato->setText(QStringLiteral("Scegliere nell'elenco la copia da cui ripristinare l'archivio, poi "
                                         "premere Ripristina."));
    // Called directly so the button matches the final selection even when selectRow changed
    // nothing.
    selectionChanged();
}

void TfrmRipristina::cboArchivioActivated()
{
    // The first entry's empty data gives the unfiltered list, as in copiesRead; the others carry
    // the catalog file name.
    m_model->setCatalog(cboArchivio->currentData().toString());
    if (m_model->rowCount() > 0)
        grdCopie->selectRow(0);
}

const RestoreChoices::Choice *TfrmRipristina::chosen() const
{
    // Only the first selected row counts; no selection gives null.
    const QModelIndexList rows = grdCopie->selectionModel()->selectedRows();
    return rows.isEmpty() ? nullptr : m_model->choice(rows.constFirst().row());
}

void TfrmRipristina::selectionChanged()
{
    // Restore is offered only while no job runs and a copy is chosen.
    btnRipristina->setEnabled(m_job == Job::None && chosen() != nullptr);
}

QString TfrmRipristina::question(const RestoreChoices::Choice &choice) const
{
    const QString name = ProgramFolder::catalogName(choice.catalogFileName);
    // The current counts come from the last reading of the copies, not from the moment of the
    // click.
    const RestoreChoices::Current now = m_read.now(choice.catalogFileName);
    QString text = QStringLiteral("Si sta per ripristinare l'archivio %1 com'era nella copia di sicurezza del %2.")
                       .arg(name, whenText(choice.when));
    // A pair of CR LF line breaks separates the paragraphs of the message.
    text += QStringLiteral("\r\n\r\n");
    // The wording depends on whether the catalog still exists: it is either replaced or recreated
    // from the copy.
    if (now.exists)
        text += QStringLiteral("L'archivio attuale, con %1 schede e %2 foto, sarà sostituito da quello della copia, "
                               "con %3 schede e %4 foto.")
                    .arg(now.cards)
                    .arg(now.photos)
                    .arg(choice.cards)
                    .arg(choice.photos);
    else
        text += QStringLiteral("L'archivio non è più nella cartella del programma: sarà ricreato dalla copia, con %1 "
                               "schede e %2 foto.")
                    .arg(choice.cards)
                    .arg(choice.photos);
    // The attachments sentence appears only when the copy's cards name some attachments.
    if (choice.attachments > 0)
        text += QStringLiteral(" Gli allegati nominati dalle sue schede (%1) sostituiranno i file con lo stesso nome "
                               "nella cartella Documenti_Allegati.")
                    .arg(choice.attachments);
    text += QStringLiteral("\r\n\r\nPrima del ripristino tutti gli archivi, come sono ora, vengono conservati in una "
                           "nuova copia di sicurezza.\r\n\r\nSi conferma il ripristino dell'archivio?");
    return text;
}

void TfrmRipristina::btnRipristinaClick()
{
    const RestoreChoices::Choice *choice = chosen();
    // Guards against a click arriving while a job runs, though setRunning keeps the button
    // disabled then.
    if (m_job != Job::None)
        return;
    if (!choice) {
        m_context.dialogs->message(this, Dialogs::Kind::Warning,
                                   QStringLiteral("Attenzione: selezionare nell'elenco la copia da cui ripristinare "
                                                  "l'archivio."));
        return;
    }
    if (!m_context.dialogs->confirm(this, question(*choice)))
        return;

    // m_restoring is kept for restoreFinished and for reselecting the row; m_catalog makes the
    // next reading preselect this catalog in the combo.
    m_restoring = *choice;
    m_catalog = choice->catalogFileName;
    setRunning(Job::Restoring);
    lblStato->setText(QStringLiteral("Ripristino dell'archivio %1 in corso...")
                          .arg(ProgramFolder::catalogName(choice->catalogFileName)));
    // The work gets copies of these values rather than the pointer into the model; the time is the
    // moment of confirmation.
    const QString folder = m_context.programFolder;
    const QString copy = choice->copyName;
    const QString catalog = choice->catalogFileName;
    const QDateTime now = QDateTime::currentDateTime();
    m_task->start([this, folder, copy, catalog, now](const Progress &progress) {
        m_restored = SafetyCopies(folder).restore(copy, catalog, now, progress);
    });
}

void TfrmRipristina::setRunning(Job job)
{
    m_job = job;
    const bool restoring = job == Job::Restoring;
    cboArchivio->setEnabled(job == Job::None);
    grdCopie->setEnabled(job == Job::None);
    // The bar restarts from 0 at every change of job, so a new restore never shows an old value.
    prgRipristina->setValue(0);
    prgRipristina->setVisible(restoring);
    // Re-enabled because the cancel handler disables it.
    btnInterrompi->setEnabled(true);
    btnInterrompi->setVisible(restoring);
    btnChiudi->setVisible(!restoring);
    selectionChanged();
}

void TfrmRipristina::taskFinished()
{
    // The job is read before setRunning clears it. The controls are reset before dispatching,
    // because restoreFinished can call readCopies, which sets Reading again; resetting afterwards
    // would undo that.
    const Job job = m_job;
    setRunning(Job::None);
    switch (job) {
    case Job::Reading:
        copiesRead();
        break;
    case Job::Restoring:
        restoreFinished();
        break;
    case Job::None:
        break;
    }
}

QString TfrmRipristina::outcomeText(const RestoreChoices::Choice &choice) const
{
    using Outcome = SafetyCopies::Restored::Outcome;
    const QString name = ProgramFolder::catalogName(choice.catalogFileName);
    const QString when = whenText(choice.when);
    // keep describes the copy of all catalogs made before the restore; its time comes from the
    // copy's name.
    const SafetyCopies::Result &keep = m_restored.keep;
    const QString kept = whenText(SafetyCopies::timeOf(keep.copyName));
    switch (m_restored.outcome) {
    case Outcome::Restored:
        return QStringLiteral("L'archivio %1 è stato ripristinato com'era nella copia di sicurezza del %2: contiene "
                              "%3 schede.\r\n\r\nLa versione sostituita è conservata nella copia di sicurezza del %4.")
            .arg(name, when)
            .arg(m_restored.cards)
            .arg(kept);
    case Outcome::NoSuchCopy:
        return QStringLiteral("Attenzione: la copia di sicurezza del %1 non contiene più l'archivio %2 (forse è stata "
                              "eliminata nel frattempo).\r\n\r\nL'archivio non è stato cambiato.")
            .arg(when, name);
    case Outcome::KeepFailed:
        return QStringLiteral("Attenzione: non è stato possibile conservare gli archivi come sono ora in una nuova "
                              "copia di sicurezza (%1).\r\n\r\nL'archivio %2 non è stato cambiato. Controllare lo "
                              "spazio libero sul disco della cartella %3.")
            .arg(SafetyCopyMessage::reason(keep), name, SafetyCopies::folderName());
    case Outcome::CopyDamaged:
        return QStringLiteral("Attenzione: la copia di sicurezza del %1 è danneggiata: il file %2 non è più quello "
                              "copiato.\r\n\r\nL'archivio %3 non è stato cambiato; scegliere un'altra copia.")
            .arg(when, QDir::toNativeSeparators(m_restored.failedPath), name);
    case Outcome::CatalogBusy:
        return QStringLiteral("Attenzione: l'archivio %1 è bloccato da un altro programma e non è stato "
                              "cambiato.\r\n\r\nRiprovare quando l'altro programma avrà finito di usarlo.")
            .arg(name);
    case Outcome::Cancelled:
        return QStringLiteral("Ripristino interrotto: l'archivio %1 non è stato cambiato.").arg(name);
    case Outcome::ReplaceFailed:
        // An empty systemError means the file was written but, read back, did not match the copy.
        return QStringLiteral("Attenzione: il ripristino dell'archivio %1 non è riuscito (%2: %3) e può essere rimasto "
                              "a metà.\r\n\r\nLa versione di prima è conservata nella copia di sicurezza del %4: si può "
                              "ripristinarla da questa finestra.")
            .arg(name,
                 QDir::toNativeSeparators(m_restored.failedPath),
                 m_restored.systemError.isEmpty() ? QStringLiteral("riletto, non è identico alla copia")
                                                  : m_restored.systemError,
                 kept);
    }
    // Reached only for an outcome outside the listed enumerators.
    return {};
}

void TfrmRipristina::restoreFinished()
{
    using Outcome = SafetyCopies::Restored::Outcome;
    const RestoreChoices::Choice choice = m_restoring;
    // Every listed outcome sets its own kind; Error is what remains otherwise.
    Dialogs::Kind kind = Dialogs::Kind::Error;
    switch (m_restored.outcome) {
    case Outcome::Restored:
        // The catalog's value history follows the cards it holds now.
        m_context.noteCatalogChanged(ProgramFolder(m_context.programFolder).catalogPath(choice.catalogFileName));
        emit restored(choice.catalogFileName);
        kind = Dialogs::Kind::Information;
        break;
    case Outcome::Cancelled:
        kind = Dialogs::Kind::Information;
        break;
    case Outcome::NoSuchCopy:
    case Outcome::CatalogBusy:
        kind = Dialogs::Kind::Warning;
        break;
    case Outcome::KeepFailed:
    case Outcome::CopyDamaged:
    case Outcome::ReplaceFailed:
        kind = Dialogs::Kind::Error;
        break;
    }
    const QString text = outcomeText(choice);
    // The message says how it ended; the line that said it was running
    // goes first.
    lblStato->clear();
    // The outcome is always shown before the screen either closes or rereads the list.
    m_context.dialogs->message(this, kind, text);
    if (m_closeWhenDone) {
        // The base close is used directly; m_job is already None here, since taskFinished reset it
        // before dispatching.
        QDialog::reject();
        return;
    }
    // The list as it is now: the copy kept before the restore is in it.
    readCopies();
}

void TfrmRipristina::reject()
{
    // Closing while a catalog is put back stops it if nothing is replaced
    // yet, and closes once the work has ended either way.
    if (m_job == Job::Restoring) {
        // While copies are only being read, the job is Reading and the screen closes at once; the
        // destructor then waits out the read without reporting it.
        m_closeWhenDone = true;
        m_task->cancel();
        return;
    }
    QDialog::reject();
}
