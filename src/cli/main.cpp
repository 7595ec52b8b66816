// velmira-cli: the catalogs of the program folder from the command line.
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

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmira-cli"));
    // Qt's own error texts in Italian, like the rest of the program.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslator);
    QTextStream out(stdout);
    QTextStream err(stderr);

    CliApp::Io io;
    io.out = &out;
    io.err = &err;
    io.progress = ProgressBar::stderrIsTerminal();
    io.passwordFromTerminal = [] { return PasswordPrompt::fromTerminal(QStringLiteral("Password: ")); };
    io.passwordFromStdin = [] { return PasswordPrompt::fromStdin(); };
    io.now = [] { return QDateTime::currentDateTime(); };

    CliApp cli(ProgramFolder::ofExecutable(), io);
    return cli.run(app.arguments().mid(1));
}
