#include "app/tfrmpassword.h"

#include "app/appart.h"
#include "ui/gradientwidget.h"
#include "app/passwordrules.h"
#include "store/programfolder.h"
#include "base/text.h"
#include "ui/windowplacement.h"
#include "ui/fonts.h"
#include "ui/palette.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {} // namespace

TfrmPassword::TfrmPassword(const AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
{
    setObjectName(QStringLiteral("TfrmPassword"));
    setWindowTitle(QStringLiteral(" Velmira - Autenticazione"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/velmira.svg")));
    WindowPlacement::makeFixed(this, QSize(388, 405));

    auto *background = new GradientWidget(QColor(Palette::SteelBlue), Qt::white, this);
    background->setGeometry(rect());

    auto *panContainer = new QWidget(background);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setGeometry(14, 13, 360, 378);

    auto *shpSfondo = new GradientWidget(QColor(Palette::SteelBlue), Qt::white, panContainer);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    shpSfondo->setBorder(QColor(Palette::FrameBlue));
    shpSfondo->setGeometry(8, 8, 344, 265);

    auto *imgLogo = new QLabel(panContainer);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(16, 16, 328, 160);
    imgLogo->setPixmap(
        AppArt::padlockCard(imgLogo->size(), QStringLiteral("Password"),
                            {QStringLiteral("Proteggi l'accesso al programma con una password di tua scelta."),
                             QStringLiteral("Puoi cambiarla in ogni momento con il pulsante Cambia password.")},
                            QStringLiteral("Password di primo accesso: primaveralunga")));

    auto *shpTitolo = new GradientWidget(QColor(Palette::LightBlue), Qt::white, panContainer);
    shpTitolo->setObjectName(QStringLiteral("shpTitolo"));
    shpTitolo->setBorder(QColor(Palette::FrameBlue));
    shpTitolo->setGeometry(16, 184, 328, 81);

    auto *lblRigo05 = new QLabel(QStringLiteral("Immetti la password e premi OK."), panContainer);
    lblRigo05->setObjectName(QStringLiteral("lblRigo05"));
    lblRigo05->setFont(Fonts::verdana(12, true));
    lblRigo05->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::css(Palette::LabelNavy)));
    lblRigo05->setGeometry(24, 190, 312, 20);

    effPassword = new QWidget(panContainer);
    effPassword->setObjectName(QStringLiteral("effPassword"));
    effPassword->setGeometry(24, 221, 238, 30);
    effPassword->setStyleSheet(
        QStringLiteral("background-color: %1; border-radius: 3px;").arg(Palette::css(Palette::FocusYellow)));
    effPassword->setAttribute(Qt::WA_StyledBackground);
    effPassword->hide();

    txtPassword = new QLineEdit(panContainer);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setFont(Fonts::verdana(14, true));
    txtPassword->setGeometry(28, 223, 230, 26);
    txtPassword->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; border: 1px solid %1; padding: 0 3px; color: black; }")
            .arg(Palette::css(Palette::BoxBorder)));
    txtPassword->installEventFilter(this);

    cmdOK = new QPushButton(QStringLiteral("OK"), panContainer);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(276, 220, 49, 33);
    cmdOK->setEnabled(false);

    cmdEsci = new QPushButton(QStringLiteral("Esci"), panContainer);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    cmdEsci->setGeometry(8, 336, 146, 32);

    btnCambiaPassword = new QPushButton(QStringLiteral("Cambia password"), panContainer);
    btnCambiaPassword->setObjectName(QStringLiteral("btnCambiaPassword"));
    btnCambiaPassword->setGeometry(206, 336, 146, 32);

    for (QPushButton *button : {cmdOK, cmdEsci, btnCambiaPassword})
        button->setFont(Fonts::verdana(12, button == cmdOK));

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

void TfrmPassword::prepareForReturn()
{
    txtPassword->clear();
    lblMemory->clear();
    txtPassword->setFocus();
}

void TfrmPassword::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        WindowPlacement::centreOnScreen(this);
        // Typing goes here at once, even where no window manager activates
        // a newly shown window.
        activateWindow();
        FormShow();
    }
}

void TfrmPassword::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Only a visible login window closed by the user (or by "Esci") ends the
    // run; the hidden main window is also closed when the application quits.
    if (isVisible() || m_leaving) {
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
    const PasswordRules::LoginResult result = PasswordRules::login(store, txtPassword->text());
    switch (result.outcome) {
    case PasswordRules::LoginOutcome::Accepted:
        lblMemory->setText(result.storedPassword);
        emit accepted();
        break;
    case PasswordRules::LoginOutcome::Wrong:
        m_context.dialogs->message(this, Dialogs::Kind::Plain, wrongPasswordMessage());
        txtPassword->clear();
        txtPassword->setFocus();
        break;
    case PasswordRules::LoginOutcome::StoreUnreadable:
        m_context.dialogs->message(this, Dialogs::Kind::Plain, readErrorMessage());
        break;
    }
}

void TfrmPassword::btnCambiaPasswordClick()
{
    emit changePasswordRequested();
}

void TfrmPassword::cmdEsciClick()
{
    m_leaving = true;
    close();
}
