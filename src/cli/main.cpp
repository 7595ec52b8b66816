// velmira-cli: the catalogs of the data folder from the command line.
#include "base/datafolderchoice.h"
#include "cli/cliapp.h"
#include "cli/passwordprompt.h"
#include "cli/progressbar.h"
#include "store/programfolder.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QTextStream>

#include <cstdio>

namespace {

// General when no command word is given, Command when one is.
enum class Help { None, General, Command };

// Whether the arguments ask for help, and for which.
Help helpAskedFor(const QStringList &arguments)
{
    bool help = false;
    bool command = false;
    // Scanning stops at "--"; any earlier argument not starting with '-' counts as a command word,
    // so "-h import" gives Command and "--help" alone gives General.
    for (const QString &arg : arguments) {
        if (arg == u"--")
            break;
        if (arg == u"-h" || arg == u"--help")
            help = true;
        else if (!arg.startsWith(u'-'))
            command = true;
    }
    if (!help)
        return Help::None;
    return command ? Help::Command : Help::General;
}

// The data folder option, taken before the commands see the arguments.
QString folderHelp()
{
    return QStringLiteral("\n"
                          "Cartella dei dati:\n"
                          "  --cartella CARTELLA   lavora sugli archivi di CARTELLA (creata se manca), per\n"
                          "                        esempio una chiavetta USB o una cartella condivisa in\n"
                          "                        rete; vale anche la variabile d'ambiente VELMIRA_CARTELLA.\n"
                          "                        Senza, i dati sono nella cartella del programma se è\n"
                          "                        scrivibile (versione portatile), altrimenti nella\n"
                          "                        cartella dei dati dell'utente (~/.local/share/Velmira).\n");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmira-cli"));
    // Qt's own error texts in Italian, like the rest of the program.
    QTranslator qtTranslator;
    // If the Italian qtbase translation cannot be loaded, Qt's untranslated texts stay in use and
    // startup goes on.
    if (qtTranslator.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslator);
    QTextStream out(stdout);
    QTextStream err(stderr);

    CliApp::Io io;
    io.out = &out;
    io.err = &err;
    // The progress bar is enabled only when standard error is a terminal.
    io.progress = ProgressBar::stderrIsTerminal();
    io.passwordFromTerminal = [] { return PasswordPrompt::fromTerminal(QStringLiteral("Password: ")); };
    io.passwordFromStdin = [] { return PasswordPrompt::fromStdin(); };
    io.now = [] { return QDateTime::currentDateTime(); };

    // Drops the program name.
    QStringList arguments = app.arguments().mid(1);
    // Removes the data folder option from the list, so neither the help check nor the commands
    // ever see it.
    const DataFolderChoice::Option option = DataFolderChoice::takeOption(&arguments);
    if (!option.error.isEmpty()) {
        err << QStringLiteral("velmira-cli: ") << option.error << u'\n'
            << QStringLiteral("Usare \"velmira-cli --help\" per l'elenco dei comandi.\n");
        return CliApp::BadUsage;
    }
    if (const Help help = helpAskedFor(arguments); help != Help::None) {
        // Help needs no data folder, and must not create one.
        CliApp cli(QString(), io);
        const int code = cli.run(arguments);
        // The data folder text is appended only to general help, after CliApp has printed its own.
        if (help == Help::General)
            out << folderHelp();
        return code;
    }
    const DataFolderChoice::Result folders = DataFolderChoice::decide(
        DataFolderChoice::inputsForThisProcess(option.folder, {ProgramFolder::passwordStoreName()}));
    // A data folder that cannot be settled ends with Failure, not BadUsage.
    if (!folders.ok()) {
        err << QStringLiteral("velmira-cli: ") << DataFolderChoice::failureMessage(folders) << u'\n';
        return CliApp::Failure;
    }

    CliApp cli(folders.dataFolder, io);
    return cli.run(arguments);
}
