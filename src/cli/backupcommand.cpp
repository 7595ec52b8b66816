// velmira-cli backup: a verified copy of the whole program folder.
#include "cli/cliapp.h"
#include "cli/cliwords.h"
#include "cli/commandtable.h"
#include "cli/progressbar.h"
#include "store/folderbackup.h"

#include <QDir>
#include <QFileInfo>

namespace {

using Result = FolderBackup::Result;

// Why the copy could not be made.
QString problem(const Result &result)
{
    // Turns the failure recorded in the result into a message. Cases that carry no text of their
    // own fall through to the system error.
    switch (result.problem) {
    case Result::Problem::ProgramFolderMissing:
        return QStringLiteral("cartella del programma non trovata");
    case Result::Problem::FolderNotCreated:
        // A folder of the copy itself is named by its path in the copy.
        return result.outcome == Result::Outcome::DestinationUnusable
            ? QStringLiteral("impossibile creare la cartella %1").arg(result.problemPath)
            : QStringLiteral("impossibile creare la cartella");
    case Result::Problem::DestinationIsProgramFolder:
        return QStringLiteral("la destinazione è la cartella del programma stessa");
    case Result::Problem::CatalogLocked:
        return CliWords::catalogLocked();
    // A failed file copy has no fixed wording; only the operating system's message explains it.
    case Result::Problem::FileNotCopied:
    case Result::Problem::None:
        break;
    }
    return result.systemError;
}

// One line per difference found by verification, naming the file by its path relative to the
// program folder. Unreadable cases add the system error.
QString difference(const FolderBackup::Difference &d)
{
    using Kind = FolderBackup::Difference::Kind;
    switch (d.kind) {
    case Kind::CopyUnreadable:
        return QStringLiteral("%1: copia illeggibile (%2)").arg(d.relativePath, d.systemError);
    case Kind::CopyDiffers:
        return QStringLiteral("%1: la copia è diversa dall'originale").arg(d.relativePath);
    case Kind::SourceUnreadable:
        return QStringLiteral("%1: originale illeggibile (%2)").arg(d.relativePath, d.systemError);
    case Kind::SourceChanged:
        return QStringLiteral("%1: l'originale è cambiato durante la copia").arg(d.relativePath);
    }
    return {};
}

int backup(CliSession &session, const CliArguments &arguments)
{
    // A relative destination is resolved against the working directory before the copy, so
    // messages and the backup folder carry full paths.
    const QString destination = QFileInfo(arguments.positional.first()).absoluteFilePath();
    ProgressBar bar(session.showsProgress());
    // A command on the terminal waits for a workstation that is saving as
    // long as it takes; the user can always interrupt it.
    Result result = FolderBackup::copy(session.folder(), destination, session.now(),
                                       bar.reporter(QStringLiteral("Copia")), -1);
    // Ends the copy phase's bar line before any message is printed, and again after verification.
    bar.finish();
    // Only Copied goes on to verification. Every other outcome returns Failure with a message on
    // the error stream.
    switch (result.outcome) {
    case Result::Outcome::Copied:
        break;
    // The backup folder name carries the time to the second, so a second run within the same
    // second collides; the message tells the user to wait.
    case Result::Outcome::AlreadyExists:
        session.err() << QStringLiteral("Attenzione: la cartella %1 esiste già; riprovare tra un secondo.\n")
                             .arg(QDir::toNativeSeparators(result.backupFolder));
        return CliApp::Failure;
    case Result::Outcome::DestinationUnusable:
        session.err() << QStringLiteral("Attenzione: destinazione non utilizzabile: %1\n").arg(problem(result));
        return CliApp::Failure;
    // All remaining outcomes share one message, naming the path that failed and telling the user
    // the partial copy was removed.
    case Result::Outcome::CopyFailed:
    case Result::Outcome::Cancelled:
    case Result::Outcome::Verified:
    case Result::Outcome::VerifyFailed:
        session.err() << QStringLiteral("Attenzione: copia di %1 non riuscita: %2\n"
                                        "La copia incompleta è stata eliminata.\n")
                             .arg(result.failedPath, problem(result));
        return CliApp::Failure;
    }
    // Verification runs only after a full copy. It updates the result in place, and its outcome is
    // read below.
    FolderBackup::verify(session.folder(), &result, bar.reporter(QStringLiteral("Verifica")));
    bar.finish();

    // The listing is printed even when verification fails, so the user sees what was copied.
    for (const FolderBackup::Entry &entry : std::as_const(result.entries))
        session.out() << QStringLiteral("copiato  %1  (%2 byte)\n").arg(entry.relativePath).arg(entry.size);
    // Symbolic links are listed as skipped, not followed.
    for (const QString &skipped : std::as_const(result.skipped))
        session.out() << QStringLiteral("saltato  %1  (collegamento simbolico, non seguito)\n").arg(skipped);
    // The summary counts files and bytes across every copied entry, then names the backup folder
    // in native form.
    session.out() << QStringLiteral("Copiati %1 file (%2 byte) in %3\n")
                         .arg(result.entries.size())
                         .arg(result.totalBytes())
                         .arg(QDir::toNativeSeparators(result.backupFolder));
    // The command succeeds only when verification passed.
    if (result.outcome == Result::Outcome::Verified) {
        session.out() << QStringLiteral("Verifica superata: ogni copia è identica al suo originale (SHA-256).\n");
        return CliApp::Success;
    }
    // Every difference is printed, each indented on its own line.
    session.err() << QStringLiteral("Attenzione: la verifica ha trovato %1 differenze:\n")
                         .arg(result.differences.size());
    for (const FolderBackup::Difference &d : std::as_const(result.differences))
        session.err() << QStringLiteral("  ") << difference(d) << u'\n';
    return CliApp::Failure;
}

} // namespace

// Registers the backup command. Exactly one argument is declared, the destination that backup
// reads as the first positional argument.
CliCommand CommandTable::backupCommand()
{
    CliCommand command;
    command.name = QStringLiteral("backup");
    command.minArguments = 1;
    command.maxArguments = 1;
    command.overview =
        QStringLiteral("  backup DESTINAZIONE           copia verificata dell'intera cartella del programma\n");
    command.help = QStringLiteral("Uso: velmira-cli backup DESTINAZIONE\n"
                                  "\n"
                                  "Copia l'intera cartella del programma in\n"
                                  "DESTINAZIONE/Velmira-<aaaa-mm-gg-hhmmss>/. Ogni archivio è letto con il blocco\n"
                                  "di scrittura che usa Velmira, così un salvataggio contemporaneo da un'altra\n"
                                  "postazione non può spezzare la copia. Poi ogni file copiato è riletto e\n"
                                  "confrontato con l'originale tramite hash SHA-256: qualsiasi differenza è un\n"
                                  "errore. Stampa l'elenco dei file copiati.\n");
    command.run = backup;
    return command;
}
