// velmira-cli export: a whole catalog to a CSV, XLSX, ODS or JSON file.
#include "cli/cliapp.h"
#include "cli/cliwords.h"
#include "cli/commandtable.h"
#include "cli/progressbar.h"
#include "output/catalogexport.h"
#include "store/catalogselection.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString checkOptions(const CliArguments &arguments)
{
    // Checks run in order: separator, presence of --format, then its value. Only the first failure
    // is reported.
    if (const QString wrong = arguments.separatorError(); !wrong.isEmpty())
        return wrong;
    if (!arguments.values.contains(QStringLiteral("--format")))
        return QStringLiteral("manca --format (csv, xlsx, ods o json)");
    CatalogExport::Format format;
    // Parsing here only validates the value. exportCatalog parses it again for use.
    if (!CatalogExport::parseFormat(arguments.value(QStringLiteral("--format")), &format))
        return QStringLiteral("formato \"%1\" sconosciuto: csv, xlsx, ods o json")
            .arg(arguments.value(QStringLiteral("--format")));
    return {};
}

// Why the file could not be written.
QString writeFailure(const CatalogExport::Result &result)
{
    // NotCreated and TooManyCards have their own words. None and System fall back to the system's
    // text.
    switch (result.sinkFailure) {
    case TableSink::Failure::NotCreated:
        return QStringLiteral("impossibile creare la cartella di lavoro");
    case TableSink::Failure::TooManyCards:
        return QStringLiteral("il formato xlsx non contiene più di %1 schede").arg(result.maxCards);
    case TableSink::Failure::None:
    case TableSink::Failure::System:
        break;
    }
    return result.systemError;
}

int exportCatalog(CliSession &session, const CliArguments &arguments)
{
    // The table entry requires exactly one positional argument: the catalog as typed.
    const QString typed = arguments.positional.first();
    const CatalogSelection::Result catalog = CatalogSelection::find(session.folder(), typed);
    // Any outcome other than Found is reported with the not-found message and exit code 1.
    if (catalog.outcome != CatalogSelection::Outcome::Found) {
        session.err() << CliWords::catalogNotFound(typed) << u'\n';
        return CliApp::Failure;
    }
    CatalogExport::Options options;
    // Return values are ignored here because checkOptions accepted both options before the
    // password was asked.
    CatalogExport::parseFormat(arguments.value(QStringLiteral("--format")), &options.format);
    arguments.separator(&options.separator);
    // The default name is the catalog's name plus the format's extension: Base with csv gives
    // Base.csv.
    const QString defaultName = catalog.name + u'.' + CatalogExport::extension(options.format);
    QString target = arguments.value(QStringLiteral("--output"));
    // An empty --output writes to the current folder, and an existing folder receives the default
    // name inside it. Anything else is taken as the file itself. The path is then made absolute so
    // the message shows exactly where the file went.
    if (target.isEmpty())
        target = defaultName;
    else if (QFileInfo(target).isDir())
        target = QDir(target).filePath(defaultName);
    target = QFileInfo(target).absoluteFilePath();

    ProgressBar bar(session.showsProgress());
    const CatalogExport::Result result = CatalogExport::run(session.folder(), catalog.fileName, target, options,
                                                            bar.reporter(QStringLiteral("Esportazione")));
    bar.finish();
    // Only Exported returns Success. Every failure returns Failure after writing its message to
    // standard error.
    switch (result.outcome) {
    case CatalogExport::Result::Outcome::Exported:
        session.out() << QStringLiteral("Esportate %1 schede dell'archivio %2 in %3\n")
                             .arg(result.cards)
                             .arg(catalog.name, QDir::toNativeSeparators(target));
        return CliApp::Success;
    case CatalogExport::Result::Outcome::CatalogUnreadable:
        session.err() << QStringLiteral("Attenzione: impossibile leggere l'archivio %1: %2\n")
                             .arg(catalog.fileName,
                                  CliWords::catalogReadFailure(result.catalogFailure, result.systemError,
                                                               result.failedPosition));
        return CliApp::Failure;
    case CatalogExport::Result::Outcome::WriteFailed:
    // Cancelled shares WriteFailed's message, and writeFailure chooses the words from the sink's
    // failure.
    case CatalogExport::Result::Outcome::Cancelled:
        session.err() << QStringLiteral(
                             "Attenzione: impossibile scrivere %1: %2\nNessun file è stato creato o modificato.\n")
                             .arg(QDir::toNativeSeparators(target), writeFailure(result));
        return CliApp::Failure;
    }
    // Reached only for an outcome not handled by the switch.
    return CliApp::Failure;
}

} // namespace

CliCommand CommandTable::exportCommand()
{
    CliCommand command;
    command.name = QStringLiteral("export");
    command.minArguments = 1;
    command.maxArguments = 1;
    // Only these three options take a value. The command declares no flags.
    command.valueOptions = {QStringLiteral("--format"), QStringLiteral("--output"), QStringLiteral("--separator")};
    command.overview = QStringLiteral("  export ARCHIVIO --format csv|xlsx|ods|json [-o FILE] [--separator X]\n"
                                      "                                esporta l'archivio in un file\n");
    command.help = QStringLiteral("Uso: velmira-cli export ARCHIVIO --format csv|xlsx|ods|json [-o FILE] [--separator X]\n"
                                  "\n"
                                  "Esporta tutte le carte dell'archivio: la posizione, ogni campo con la sua\n"
                                  "etichetta italiana e i nomi dei file delle foto (vuoti se la foto manca).\n"
                                  "Il file è scritto per intero o per niente: un errore non lascia file a metà.\n"
                                  "\n"
                                  "  --format F        csv, xlsx (Excel), ods (LibreOffice/OpenOffice) o json\n"
                                  "  -o, --output FILE file da scrivere (predefinito: ARCHIVIO.<formato> nella\n"
                                  "                    cartella corrente; se FILE è una cartella, il file va lì)\n"
                                  "  --separator X     separatore del CSV: un carattere, oppure tab\n"
                                  "                    (predefinito ;, come si aspettano i fogli di calcolo in\n"
                                  "                    italiano). Il CSV è in UTF-8 con BOM.\n");
    command.checkOptions = checkOptions;
    command.run = exportCatalog;
    return command;
}
