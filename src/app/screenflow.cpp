/*
 * Wires the navigation screens together. The constructor creates each screen once and connects its
 * signals, so every move between screens is a lambda that calls moveTo with the source and the
 * target. The login leads to the launcher or to the change-password screen, and the launcher to
 * the create and open screens. Opening a catalog passes its path and name to the editor before the
 * editor is shown. Each editor request builds a dialog on the stack and runs it modally with exec,
 * so the dialog is destroyed when it closes.
 */
#include "app/screenflow.h"

#include "store/tfrmapricatalogo.h"
#include "app/tfrmavvio.h"
#include "app/tfrmcambiapassword.h"
#include "editor/tfrmcartoline.h"
#include "store/tfrmcreacatalogo.h"
#include "search/tfrminvendita.h"
#include "app/tfrmpassword.h"
#include "search/tfrmtrovacartoline.h"
#include "output/tfrmanteprimacartolina.h"
#include "output/tfrmstampacartolina.h"
#include "output/tfrmexpcartoline.h"
#include "output/tfrmslideshow_euro_01.h"
#include "store/tfrmimportacarte.h"
#include "reports/tfrmstatistiche.h"

#include <QFileInfo>

namespace {

void moveTo(QWidget *from, QWidget *to, bool maximized = true)
{
    // Navigation screens fill the screen by default; the password screens pass false so they keep
    // their fixed size.
    if (maximized)
        to->showMaximized();
    else
        to->show();
    to->raise();
    to->activateWindow();
    // The target is shown and activated before the source is hidden, so the move never passes
    // through a moment with neither window visible.
    from->hide();
}

} // namespace

ScreenFlow::ScreenFlow(const AppContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_login(std::make_unique<TfrmPassword>(context))
    , m_openCatalog(std::make_unique<TfrmApriCatalogo>(context))
    , m_launcher(std::make_unique<TfrmAvvio>(context))
    , m_changePassword(std::make_unique<TfrmCambiaPassword>(context))
    , m_editor(std::make_unique<TfrmCartoline>(context))
    , m_createCatalog(std::make_unique<TfrmCreaCatalogo>(context))
{
    connectLogin();
    connectLauncher();
    connectCatalogScreens();
    connectEditor();
}

ScreenFlow::~ScreenFlow() = default;

void ScreenFlow::start()
{
    m_login->show();
}

void ScreenFlow::connectLogin()
{
    connect(m_login.get(), &TfrmPassword::accepted, this, [this] {
        moveTo(m_login.get(), m_launcher.get());
        // Emitted after the launcher is shown, so a listener that checks whether the launcher is
        // visible finds it visible.
        emit loggedIn();
    });
    connect(m_login.get(), &TfrmPassword::changePasswordRequested, this,
            [this] { moveTo(m_login.get(), m_changePassword.get(), false); });
    connect(m_login.get(), &TfrmPassword::exitRequested, this, &ScreenFlow::quitRequested);
    connect(m_changePassword.get(), &TfrmCambiaPassword::closed, this, [this] {
        // Called before moveTo, so the login is prepared before it becomes visible again.
        m_login->prepareForReturn();
        moveTo(m_changePassword.get(), m_login.get(), false);
    });
}

void ScreenFlow::connectLauncher()
{
    connect(m_launcher.get(), &TfrmAvvio::createRequested, this,
            [this] { moveTo(m_launcher.get(), m_createCatalog.get()); });
    connect(m_launcher.get(), &TfrmAvvio::openRequested, this,
            [this] { moveTo(m_launcher.get(), m_openCatalog.get()); });
    connect(m_launcher.get(), &TfrmAvvio::exitRequested, this, &ScreenFlow::quitRequested);
}

void ScreenFlow::connectCatalogScreens()
{
    connect(m_createCatalog.get(), &TfrmCreaCatalogo::closed, this,
            [this] { moveTo(m_createCatalog.get(), m_launcher.get()); });
    connect(m_openCatalog.get(), &TfrmApriCatalogo::closedToLauncher, this,
            [this] { moveTo(m_openCatalog.get(), m_launcher.get()); });
    connect(m_openCatalog.get(), &TfrmApriCatalogo::catalogChosen, this,
            [this](const QString &path, const QString &name) {
                // The catalog is opened in the editor before the editor is shown, so it appears
                // with the chosen catalog already loaded.
                m_editor->openCatalog(path, name);
                moveTo(m_openCatalog.get(), m_editor.get());
            });
}

void ScreenFlow::connectEditor()
{
    TfrmCartoline *editor = m_editor.get();
    connect(editor, &TfrmCartoline::closed, this, [this] { moveTo(m_editor.get(), m_launcher.get()); });

    // The list stays open when the editor keeps its card (unsaved changes,
    // "Annulla"); it closes once the card is shown, or could not be read.
    auto openRecord = [editor](qint64 position) {
        // The editor is captured as a raw pointer; it lives as long as ScreenFlow, so the callback
        // stays valid for each dialog it is handed to.
        return editor->openChosenRecord(position) != TfrmCartoline::Choice::Kept;
    };
    connect(editor, &TfrmCartoline::findRequested, this, [this, editor, openRecord] {
        // Built on the stack with the editor as parent, so exec blocks until the list closes, and
        // the dialog is destroyed when this lambda returns.
        TfrmTrovaCartoline dialog(m_context, editor->catalogPath(), openRecord, editor);
        dialog.exec();
    });
    connect(editor, &TfrmCartoline::forSaleRequested, this, [this, editor, openRecord] {
        TfrmInVendita dialog(m_context, editor->catalogPath(), openRecord, editor);
        dialog.exec();
    });
    // The card as the editor shows it, unsaved changes included.
    connect(editor, &TfrmCartoline::previewRequested, this, [this, editor] {
        TfrmAnteprimaCartolina dialog(m_context, editor->currentCard(), editor->catalogName(), editor->frontPicture(),
                                      editor);
        dialog.exec();
    });
    connect(editor, &TfrmCartoline::printRequested, this, [this, editor] {
        TfrmStampaCartolina dialog(m_context, editor->currentCard(), editor->catalogName(), editor->frontPicture(),
                                   editor);
        dialog.exec();
    });
    connect(editor, &TfrmCartoline::exportRequested, this, [this, editor] {
        TfrmExpCartoline dialog(m_context, editor->catalogPath(), editor);
        dialog.exec();
    });
    connect(editor, &TfrmCartoline::importRequested, this, [this, editor] {
        // Only the catalog's file name is passed, not its full path.
        TfrmImportaCarte dialog(m_context, QFileInfo(editor->catalogPath()).fileName(), editor);
        dialog.exec();
    });
    connect(editor, &TfrmCartoline::statisticsRequested, this, [this, editor, openRecord] {
        TfrmStatistiche dialog(m_context, editor->catalogPath(), editor->catalogName(), openRecord, editor);
        dialog.exec();
    });
    connect(editor, &TfrmCartoline::slideshowRequested, this, [this, editor] {
        TfrmSlideshow_Euro_01 dialog(m_context, editor->catalogPath(), editor->catalogName(), editor);
        dialog.exec();
    });
}
