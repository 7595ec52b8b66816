#pragma once

#include "base/appcontext.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The login screen, the application's main window and the first screen shown.
// The typed password is checked against the password store at every attempt.
class TfrmPassword final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmPassword)

public:
    explicit TfrmPassword(const AppContext &context, QWidget *parent = nullptr);

    // Back from the change-password screen: empty password field, focus in it.
    void prepareForReturn();

signals:
    void accepted();
    void changePasswordRequested();
    // "Esci", or the window closed: the application ends.
    void exitRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void txtPasswordChange();
    void txtPasswordEnter();
    void txtPasswordExit();
    void cmdOKClick();
    void btnCambiaPasswordClick();
    void cmdEsciClick();

    AppContext m_context;
    bool m_leaving = false;

    QWidget *effPassword = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdEsci = nullptr;
    QPushButton *btnCambiaPassword = nullptr;
    QLabel *lblMemory = nullptr;
};
