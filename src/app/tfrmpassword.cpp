/*
 * Builds the login window: one password box with a highlight frame, plus OK, Esci and Cambia
 * password. OK is enabled only while the box holds non-blank text, and Enter in the box submits
 * the same way. OK checks the text with PasswordRules::login against the store in the program
 * folder. Acceptance emits accepted, a wrong password shows a message and empties the box, and an
 * unreadable store shows a message and keeps the text. Cambia password only emits;
 * prepareForReturn readies the box when the window comes back.
 */
#include "app/tfrmpassword.h"

#include "app/loginmessage.h"
#include "app/passwordframe.h"
#include "ui/gradientwidget.h"
#include "app/passwordrules.h"
#include "store/programfolder.h"
#include "base/text.h"
#include "ui/palette.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmPassword::TfrmPassword(const AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
{
    setObjectName(QStringLiteral("TfrmPassword"));
    setWindowTitle(QStringLiteral(" Velmira - Autenticazione"));
    QWidget *panContainer = PasswordFrame::build(
        this, {QSize(388, 405), {14, 13, 360, 378}, {8, 8, 344, 265}, {16, 16, 328, 160}}, QStringLiteral("Password"),
        {QStringLiteral("Proteggi l'accesso al programma con una password di tua scelta."),
         QStringLiteral("Puoi cambiarla in ogni momento con il pulsante Cambia password.")},
        QStringLiteral("Password di primo accesso: primaveralunga"));

    // Gradient box behind the entry row; at y 184 to 265 it holds the caption (y 190), the box (y
    // 221 to 251) and OK (y 220 to 253).
    auto *shpTitolo = new GradientWidget(QColor(Palette::LightBlue), QColor(Palette::White), panContainer);
    shpTitolo->setObjectName(QStringLiteral("shpTitolo"));
    shpTitolo->setBorder(QColor(Palette::FrameBlue));
    shpTitolo->setGeometry(16, 184, 328, 81);

    PasswordFrame::caption(QStringLiteral("lblRigo05"), QStringLiteral("Immetti la password e premi OK."),
                           {24, 190, 312, 20}, panContainer);
    // The highlight extends 4 px beyond the box on each side and 2 px above and below (x 24 vs 28,
    // width 238 vs 230, height 30 vs 26).
    effPassword = PasswordFrame::highlight(QStringLiteral("effPassword"), {24, 221, 238, 30}, panContainer);
    txtPassword = PasswordFrame::passwordBox(QStringLiteral("txtPassword"), {28, 223, 230, 26}, panContainer);
    txtPassword->installEventFilter(this);

    cmdOK =
        PasswordFrame::button(QStringLiteral("cmdOK"), QStringLiteral("OK"), {276, 220, 49, 33}, true, panContainer);
    // OK stays off until txtPasswordChange finds non-blank text.
    cmdOK->setEnabled(false);
    cmdEsci = PasswordFrame::button(QStringLiteral("cmdEsci"), QStringLiteral("Esci"), {8, 336, 146, 32}, false,
                                    panContainer);
    btnCambiaPassword = PasswordFrame::button(QStringLiteral("btnCambiaPassword"), QStringLiteral("Cambia password"),
                                              {206, 336, 146, 32}, false, panContainer);

    lblMemory = new QLabel(panContainer);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();

    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdEsci);
    setTabOrder(cmdEsci, btnCambiaPassword);

    connect(txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::txtPasswordChange);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
}

// Needed because FormShow only sets the focus: without this call, a password typed before leaving
// would still be in the box on return.
void TfrmPassword::prepareForReturn()
{
    txtPassword->clear();
    lblMemory->clear();
    txtPassword->setFocus();
}

void TfrmPassword::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only a show made by the program places the window; a spontaneous show leaves its position
    // alone.
    if (!event->spontaneous()) {
        PasswordFrame::placeOnShow(this);
        FormShow();
    }
}

void TfrmPassword::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Only a visible login window closed by the user (or by "Esci") ends the
    // run; the hidden main window is also closed when the application quits.
    if (isVisible() || m_leaving) {
        // The flag is reset, so a later quit-time close of the hidden window does not emit
        // exitRequested again.
        m_leaving = false;
        emit exitRequested();
    }
}

bool TfrmPassword::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtPassword) {
        switch (event->type()) {
        case QEvent::FocusIn:
            txtPasswordEnter();
            break;
        case QEvent::FocusOut:
            txtPasswordExit();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Blank text makes Enter do nothing, but the key is still consumed, so it never
                // reaches the buttons.
                if (!Text::trimmed(txtPassword->text()).isEmpty())
                    cmdOKClick();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmPassword::FormShow()
{
    txtPassword->setFocus();
}

void TfrmPassword::txtPasswordChange()
{
    cmdOK->setEnabled(!Text::trimmed(txtPassword->text()).isEmpty());
}

void TfrmPassword::txtPasswordEnter()
{
    effPassword->show();
}

void TfrmPassword::txtPasswordExit()
{
    effPassword->hide();
}

void TfrmPassword::cmdOKClick()
{
    const QString store = ProgramFolder(m_context.programFolder).passwordStorePath();
    // The text is passed untrimmed; trimming is used only to decide whether OK may be pressed.
    const PasswordRules::LoginOutcome outcome = PasswordRules::login(store, txtPassword->text());
    switch (outcome) {
    case PasswordRules::LoginOutcome::Accepted:
        // The box is not cleared on acceptance; prepareForReturn does that when the window is used
        // again.
        emit accepted();
        break;
    case PasswordRules::LoginOutcome::Wrong:
        m_context.dialogs->message(this, Dialogs::Kind::Plain, LoginMessage::text(outcome));
        txtPassword->clear();
        txtPassword->setFocus();
        break;
    case PasswordRules::LoginOutcome::StoreUnreadable:
        // The typed text is kept, so it can be tried again once the store can be read.
        m_context.dialogs->message(this, Dialogs::Kind::Plain, LoginMessage::text(outcome));
        break;
    }
}

void TfrmPassword::btnCambiaPasswordClick()
{
    emit changePasswordRequested();
}

void TfrmPassword::cmdEsciClick()
{
    // The flag lets closeEvent emit exitRequested even if the window is no longer visible when
    // close arrives.
    m_leaving = true;
    close();
}
