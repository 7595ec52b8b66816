#pragma once

#include "base/appcontext.h"

#include <QObject>

#include <memory>

class TfrmApriCatalogo;
class TfrmAvvio;
class TfrmCambiaPassword;
class TfrmCartoline;
class TfrmCreaCatalogo;
class TfrmPassword;

// The six navigation screens, made once at start-up, and every move between
// them. Moving shows the target first, then hides the source; nothing is
// destroyed until the application ends. Dialogs are made fresh by whoever
// opens them.
class ScreenFlow final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScreenFlow)

public:
    explicit ScreenFlow(const AppContext &context, QObject *parent = nullptr);
    ~ScreenFlow() override;

    // Shows the first screen.
    void start();

    TfrmPassword *login() const { return m_login.get(); }
    TfrmApriCatalogo *openCatalog() const { return m_openCatalog.get(); }
    TfrmAvvio *launcher() const { return m_launcher.get(); }
    TfrmCambiaPassword *changePassword() const { return m_changePassword.get(); }
    TfrmCartoline *editor() const { return m_editor.get(); }
    TfrmCreaCatalogo *createCatalog() const { return m_createCatalog.get(); }

signals:
    // The password was accepted; the launcher is shown.
    void loggedIn();
    // The user ended the application (login "Esci", launcher exit or close).
    void quitRequested();

private:
    void connectLogin();
    void connectLauncher();
    void connectCatalogScreens();
    void connectEditor();

    AppContext m_context;
    // Declared in the order of creation; the login screen is the main window.
    std::unique_ptr<TfrmPassword> m_login;
    std::unique_ptr<TfrmApriCatalogo> m_openCatalog;
    std::unique_ptr<TfrmAvvio> m_launcher;
    std::unique_ptr<TfrmCambiaPassword> m_changePassword;
    std::unique_ptr<TfrmCartoline> m_editor;
    std::unique_ptr<TfrmCreaCatalogo> m_createCatalog;
};
