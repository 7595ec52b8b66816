#include "base/appcontext.h"
#include "base/datafolderchoice.h"
#include "base/format.h"
#include "search/historyrecorder.h"
#include "store/programfolder.h"
#include "ui/qtcamerasource.h"
#include "ui/qtdialogs.h"
#include "ui/qttranslations.h"
#include "app/safetycopyscheduler.h"
#include "app/screenflow.h"
#include "app/startupcheck.h"
#include "app/tfrmavvio.h"
#include "app/tfrmguida.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Windows draw through the software rasterizer where the platform lets
    // us choose, for the same look on every graphics card.
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmira"));
    // Lets the desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELMIRA_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/velmira.svg")));
    // Hidden navigation screens must not end the run: only the login's
    // "Esci" and the launcher's exit do.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's file dialogs show the files' dates and sizes in the system's
    // format: with this they read 07/03/2026 and 1,5 MB, whatever the
    // machine's regional settings (Velmira's own texts go through Format).
    Format::installProcessWide();

    // Qt's own dialogs (file and print dialogs, standard buttons) in Italian,
    // like the rest of the program.
    QtTranslations::install(app);

    QtDialogs dialogs;
    // Where the data lives: beside the executable, in the user's own data
    // folder, or in the folder named with --cartella or VELMIRA_CARTELLA.
    QStringList arguments = QApplication::arguments();
    const DataFolderChoice::Option option = DataFolderChoice::takeOption(&arguments);
    if (!option.error.isEmpty()) {
        dialogs.message(nullptr, Dialogs::Kind::Error, QStringLiteral("Attenzione: ") + option.error + u'.');
        return 1;
    }
    const DataFolderChoice::Result folders = DataFolderChoice::decide(
        DataFolderChoice::inputsForThisProcess(option.folder, {ProgramFolder::passwordStoreName()}));
    if (!folders.ok()) {
        dialogs.message(nullptr, Dialogs::Kind::Error,
                        QStringLiteral("Attenzione: ") + DataFolderChoice::failureMessage(folders) + u'.');
        return 1;
    }

    AppContext context;
    context.programFolder = folders.dataFolder;
    context.installFolder = folders.installFolder;
    context.folderMode = folders.mode;
    context.dialogs = &dialogs;
    context.makeCamera = [] { return std::make_unique<QtCameraSource>(); };
    context.showGuide = [&context](QWidget *parent, HelpTopic topic) { TfrmGuida::showTopic(context, parent, topic); };

    // The value history of catalogs changed outside the editor (imports);
    // the editor keeps its own as it saves.
    HistoryRecorder history;
    context.catalogChanged = [&history](const QString &catalogPath) { history.catalogChanged(catalogPath); };

    ScreenFlow flow(context);
    // The safety copies: once a day while the program runs, and at its end
    // (before the event loop stops: the copy runs off this thread).
    SafetyCopyScheduler copies(context);
    copies.start();
    QObject::connect(&flow, &ScreenFlow::quitRequested, &copies, [&copies] { copies.atClose(); });
    // Every catalog looked over once the password is accepted; a damaged
    // one is said, and its restore offered.
    StartupCheck check(context, flow.launcher());
    QObject::connect(&flow, &ScreenFlow::loggedIn, &check, &StartupCheck::start);
    QObject::connect(&flow, &ScreenFlow::quitRequested, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    flow.start();
    return app.exec();
}
