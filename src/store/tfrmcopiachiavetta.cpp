/*
 * Runs a verified copy of the program folder into a folder the user picks, on a BackgroundTask,
 * and reports how it went. Sfoglia stores the chosen folder in m_destination. Copia takes the
 * source, the destination and the current time and passes them to FolderBackup::run on the task,
 * which writes its answer into m_result. When the task emits finished, copyFinished puts the
 * buttons back, turns the outcome into a status line and a message box, and closes the dialog if a
 * close was asked for during the copy.
 */
#include "store/tfrmcopiachiavetta.h"

#include "base/backgroundtask.h"
#include "ui/palette.h"
#include "ui/screenparts.h"
#include "ui/windowplacement.h"

#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>

namespace {

// The panel is 32 pixels smaller than the window in each direction.
constexpr QSize kWindow(720, 330);
constexpr QSize kPanel(688, 298);
const QString kTitle = QStringLiteral("Copia su chiavetta");

} // namespace

TfrmCopiaChiavetta::TfrmCopiaChiavetta(const AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_task(new BackgroundTask(this))
{
    setObjectName(QStringLiteral("TfrmCopiaChiavetta"));
    setWindowTitle(u' ' + kTitle);
    WindowPlacement::makeFixed(this, kWindow);
    QWidget *panel = ScreenParts::dialogPanel(this, kPanel);
    ScreenParts::heading(panel, QStringLiteral(":/store/chiavetta.svg"), kTitle,
                         QStringLiteral("Una copia verificata di tutti gli archivi, le foto e gli allegati."));

    ScreenParts::caption(QStringLiteral("Cartella di destinazione:"), {18, 84, 400, 20}, panel);
    txtCartella = new QLineEdit(panel);
    txtCartella->setObjectName(QStringLiteral("txtCartella"));
    txtCartella->setReadOnly(true);
    txtCartella->setPlaceholderText(QStringLiteral("Premere \"Sfoglia\" per scegliere la chiavetta o la cartella"));
    txtCartella->setStyleSheet(ScreenParts::lineEditStyle(ScreenParts::readOnlyBox()));
    txtCartella->setGeometry(18, 112, 512, 26);
    btnSfoglia = ScreenParts::button(QStringLiteral("btnSfoglia"), QStringLiteral("Sfoglia..."), panel);
    btnSfoglia->setToolTip(QStringLiteral("Scegli la chiavetta o la cartella in cui copiare."));
    btnSfoglia->move(548, 107);

    lblStato = new QLabel(panel);
    lblStato->setObjectName(QStringLiteral("lblStato"));
    lblStato->setWordWrap(true);
    lblStato->setStyleSheet(ScreenParts::textStyle(Palette::Slate, 12) + QStringLiteral(" background: transparent;"));
    lblStato->setGeometry(18, 150, 650, 54);
    lblStato->setText(QStringLiteral("Nella cartella scelta viene creata la cartella Velmira-<data e ora>; ogni file "
                                     "copiato viene poi riletto e confrontato con l'originale."));

    prgCopia = ScreenParts::progressBar(QStringLiteral("prgCopia"), {18, 214, 650, 20}, m_task, panel);

    btnCopia = ScreenParts::button(QStringLiteral("btnCopia"), QStringLiteral("Copia"), panel);
    btnCopia->setToolTip(QStringLiteral("Copia la cartella del programma nella cartella scelta e verifica la copia."));
    btnCopia->move(418, 246);
    btnInterrompi = ScreenParts::button(QStringLiteral("btnInterrompi"), QStringLiteral("Interrompi"), panel);
    btnInterrompi->setToolTip(QStringLiteral("Interrompi la copia: la copia incompleta viene eliminata."));
    btnInterrompi->move(548, 246);
    // Interrompi and Chiudi sit at the same spot, (548, 246). setRunning shows only one of them:
    // Interrompi while a copy runs, Chiudi otherwise.
    btnInterrompi->hide();
    btnChiudi = ScreenParts::button(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), panel);
    btnChiudi->setToolTip(QStringLiteral("Chiudi questa finestra."));
    btnChiudi->move(548, 246);

    connect(btnSfoglia, &QPushButton::clicked, this, &TfrmCopiaChiavetta::btnSfogliaClick);
    connect(btnCopia, &QPushButton::clicked, this, &TfrmCopiaChiavetta::btnCopiaClick);
    // This handler only asks the copy to stop. The dialog learns that the copy has ended through
    // finished and copyFinished. The button is disabled so that more clicks send no further
    // cancels, and setRunning enables it again for the next copy.
    connect(btnInterrompi, &QPushButton::clicked, this, [this] {
        m_task->cancel();
        btnInterrompi->setEnabled(false);
    });
    // Chiudi goes through the overridden reject, so closing during a copy cancels the copy first.
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmCopiaChiavetta::reject);
    connect(m_task, &BackgroundTask::finished, this, &TfrmCopiaChiavetta::copyFinished);
}

TfrmCopiaChiavetta::~TfrmCopiaChiavetta() = default;

void TfrmCopiaChiavetta::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Only a show requested by the program recentres the dialog, so a window the user
    // has moved stays where it is.
    if (!event->spontaneous())
        WindowPlacement::centreOnScreen(this);
}

void TfrmCopiaChiavetta::btnSfogliaClick()
{
    const QString folder = m_context.dialogs->existingFolder(this, Dialogs::FileDialog::Backup,
                                                             QStringLiteral("Scegli dove copiare la cartella del programma"));
    // An empty string means the folder chooser was cancelled. The earlier destination and its text
    // stay as they were.
    if (folder.isEmpty())
        return;
    m_destination = folder;
    txtCartella->setText(QDir::toNativeSeparators(folder));
}

void TfrmCopiaChiavetta::btnCopiaClick()
{
    // m_destination is set only by btnSfogliaClick, so this branch means nothing has been chosen
    // yet.
    if (m_destination.isEmpty()) {
        m_context.dialogs->message(this, Dialogs::Kind::Warning,
                                   QStringLiteral("Attenzione: scegliere prima con \"Sfoglia\" la chiavetta o la "
                                                  "cartella in cui copiare."));
        return;
    }
    setRunning(true);
    lblStato->setText(QStringLiteral("Copia e verifica in corso..."));
    // Source, destination and time are copied into locals so the worker lambda captures values,
    // not members that the dialog could change while the copy runs. The time is taken once, here,
    // at the moment of the click.
    const QString source = m_context.programFolder;
    const QString destination = m_destination;
    const QDateTime now = QDateTime::currentDateTime();
    m_task->start([this, source, destination, now](const Progress &progress) {
        // A workstation saving a card is waited for at most a few seconds.
        m_result = FolderBackup::run(source, destination, now, progress, 5000);
    });
}

void TfrmCopiaChiavetta::setRunning(bool running)
{
    btnSfoglia->setEnabled(!running);
    btnCopia->setEnabled(!running);
    prgCopia->setValue(0);
    prgCopia->setVisible(running);
    // This is enabled again on every switch because the Interrompi handler disables it after a
    // cancel. Without this line, the next copy could not be stopped.
    btnInterrompi->setEnabled(true);
    btnInterrompi->setVisible(running);
    btnChiudi->setVisible(!running);
}

QString TfrmCopiaChiavetta::failureText() const
{
    using Problem = FolderBackup::Result::Problem;
    // Builds the detail that copyFinished puts into its failure message. For FolderNotCreated,
    // problemPath is shown when it is set and failedPath otherwise.
    switch (m_result.problem) {
    case Problem::ProgramFolderMissing:
        return QStringLiteral("la cartella del programma non è stata trovata");
    case Problem::FolderNotCreated:
        return QStringLiteral("impossibile creare la cartella %1")
            .arg(QDir::toNativeSeparators(m_result.problemPath.isEmpty() ? m_result.failedPath : m_result.problemPath));
    case Problem::DestinationIsProgramFolder:
        return QStringLiteral("la destinazione è la cartella del programma stessa");
    case Problem::CatalogLocked:
        return QStringLiteral("l'archivio %1 è bloccato da un altro programma").arg(m_result.failedPath);
    case Problem::FileNotCopied:
        return QStringLiteral("%1: %2").arg(m_result.failedPath, m_result.systemError);
    // None breaks out of the switch and returns the bare system error text.
    case Problem::None:
        break;
    }
    return m_result.systemError;
}

// Called when the task emits finished. It reads m_result, which the worker lambda filled in.
void TfrmCopiaChiavetta::copyFinished()
{
    // The idle buttons are restored before any message box opens, so the dialog behind the box
    // already shows Chiudi.
    setRunning(false);
    using Outcome = FolderBackup::Result::Outcome;
    Dialogs &dialogs = *m_context.dialogs;
    const QString where = QDir::toNativeSeparators(m_result.backupFolder);
    QString status;
    switch (m_result.outcome) {
    case Outcome::Verified:
        // The byte count uses Italian digit grouping, so 1234567 bytes shows as 1.234.567.
        status = QStringLiteral("Copia verificata: %1 file, %2 byte, in %3.")
                     .arg(m_result.entries.size())
                     .arg(QLocale(QLocale::Italian, QLocale::Italy).toString(m_result.totalBytes()))
                     .arg(where);
        dialogs.message(this, Dialogs::Kind::Information,
                        QStringLiteral("La copia è stata fatta e verificata: ogni file copiato è identico "
                                       "all'originale.\r\n\r\n%1")
                            .arg(where));
        break;
    case Outcome::VerifyFailed: {
        QStringList files;
        for (const FolderBackup::Difference &d : std::as_const(m_result.differences))
            files.append(d.relativePath);
        status = QStringLiteral("La verifica ha trovato differenze.");
        dialogs.message(this, Dialogs::Kind::Error,
                        QStringLiteral("Attenzione: la copia in %1 non è identica all'originale per questi file:"
                                       "\r\n\r\n%2\r\n\r\nRifare la copia, eventualmente su un'altra chiavetta.")
                            .arg(where, files.join(QStringLiteral("\r\n"))));
        break;
    }
    case Outcome::Cancelled:
        status = QStringLiteral("Copia interrotta: la copia incompleta è stata eliminata.");
        dialogs.message(this, Dialogs::Kind::Information, status);
        break;
    case Outcome::AlreadyExists:
        status = QStringLiteral("Esiste già una copia di questo secondo.");
        dialogs.message(this, Dialogs::Kind::Warning,
                        QStringLiteral("Attenzione: la cartella %1 esiste già; riprovare tra un secondo.").arg(where));
        break;
    // Copied, DestinationUnusable and CopyFailed all get the same failure message, with the detail
    // taken from failureText.
    case Outcome::DestinationUnusable:
    case Outcome::CopyFailed:
    case Outcome::Copied:
        status = QStringLiteral("Copia non riuscita.");
        dialogs.message(this, Dialogs::Kind::Error,
                        QStringLiteral("Attenzione: la copia non è riuscita (%1).\r\n\r\nUna copia incompleta è stata "
                                       "eliminata; nella cartella del programma non è cambiato nulla.")
                            .arg(failureText()));
        break;
    }
    lblStato->setText(status);
    // reject sets this flag when the user closed the dialog during a copy. The outcome is shown
    // first. Then the dialog closes through the base class, so the override does not cancel again.
    if (m_closeWhenDone)
        QDialog::reject();
}

void TfrmCopiaChiavetta::reject()
{
    // Escape and Chiudi both arrive here. While a copy runs the dialog stays open: the task is
    // cancelled, and copyFinished closes the dialog once the task reports that it has ended.
    if (m_task->isRunning()) {
        m_closeWhenDone = true;
        m_task->cancel();
        return;
    }
    QDialog::reject();
}
