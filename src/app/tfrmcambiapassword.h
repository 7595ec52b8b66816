/*
 * Declares the change-password window, together with the fixed Italian text it shows for each
 * outcome of PasswordRules::change. The texts are public and static, so they can be read without
 * an instance.
 */
#pragma once

#include "base/appcontext.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The change-password screen, reached from the login screen before logging
// in. Enter moves round the three boxes; only OK changes the password.
class TfrmCambiaPassword final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmCambiaPassword)

public:
    explicit TfrmCambiaPassword(const AppContext &context, QWidget *parent = nullptr);

    static QString wrongOldPasswordMessage() { return QStringLiteral("Attenzione: vecchia password errata."); }
    static QString notConfirmedMessage()
    {
        // Shown for NotConfirmed; the window then empties both new-password boxes.
        return QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                              "E' necessario reinserire entrambi i valori.");
    }
    static QString emptyMessage() { return QStringLiteral("Attenzione: la nuova password non può essere vuota."); }
    static QString unsupportedCharacterMessage()
    {
        return QStringLiteral("Attenzione: la nuova password contiene caratteri che non possono essere "
                              "memorizzati (ad esempio il simbolo dell'euro). Usa lettere, cifre e segni "
                              "comuni e reinserisci entrambi i valori.");
    }
    static QString tooLongMessage()
    {
        // The limit named here is only message text; what counts as too long is decided by
        // PasswordRules::change.
        return QStringLiteral("Attenzione: la nuova password è troppo lunga. Usa al massimo 1023 caratteri "
                              "e reinserisci entrambi i valori.");
    }
    static QString failureMessage()
    {
        return QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica della "
                              "password. Si consiglia di reinstallare il software.");
    }
    static QString successMessage() { return QStringLiteral("Modifica della password completata con successo."); }

signals:
    // Closed (Chiudi or a completed change): the login screen comes back.
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void txtChange();
    void cmdOKClick();
    void cmdEsciClick();
    // Empties the new-password and confirmation boxes, focus to the first.
    void reenterNewPassword();

    AppContext m_context;
    // Set just before close by Chiudi or by a completed change, and reset by closeEvent.
    bool m_closing = false;

    // Highlight frames, each paired with one box in eventFilter and visible only while that box
    // has focus.
    QWidget *effPasswordOld = nullptr;
    QWidget *effPasswordNew = nullptr;
    QWidget *effConferma = nullptr;
    QLineEdit *txtPasswordOld = nullptr;
    QLineEdit *txtPasswordNew = nullptr;
    QLineEdit *txtConferma = nullptr;
    QPushButton *cmdEsci = nullptr;
    QPushButton *cmdOK = nullptr;
    // Hidden label; it is cleared on every show and set after a completed change.
    QLabel *lblMemory = nullptr;
};
