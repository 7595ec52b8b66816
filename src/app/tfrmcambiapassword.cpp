#include "app/tfrmcambiapassword.h"

#include "app/appart.h"
#include "app/crypt.h"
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

TfrmCambiaPassword::TfrmCambiaPassword(const AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
{
    setObjectName(QStringLiteral("TfrmCambiaPassword"));
    setWindowTitle(QStringLiteral(" Cambia password"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/velmira.svg")));
    WindowPlacement::makeFixed(this, QSize(411, 418));

    auto *background = new GradientWidget(QColor(Palette::SteelBlue), Qt::white, this);
    background->setGeometry(rect());

    auto *panContainer = new QWidget(background);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setGeometry(13, 14, 385, 390);

    auto *shpSfondo = new GradientWidget(QColor(Palette::SteelBlue), Qt::white, panContainer);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    shpSfondo->setBorder(QColor(Palette::FrameBlue));
    shpSfondo->setGeometry(8, 8, 369, 334);

    auto *imgLogo = new QLabel(panContainer);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(16, 16, 353, 148);
    imgLogo->setPixmap(AppArt::padlockCard(imgLogo->size(), QStringLiteral("Cambia password"),
                                           {QStringLiteral("Compila i campi sottostanti e premi OK per confermare."),
                                            QStringLiteral("Le lettere A-Z valgono sia maiuscole sia minuscole.")}));

    struct Row
    {
        const char *label;
        const char *caption;
        const char *edit;
        const char *highlight;
        QLineEdit **editMember;
        QWidget **highlightMember;
    };
    const Row rows[] = {
        {"lblRigo05", "Vecchia password:", "txtPasswordOld", "effPasswordOld", &txtPasswordOld, &effPasswordOld},
        {"lblRigo06", "Nuova password:", "txtPasswordNew", "effPasswordNew", &txtPasswordNew, &effPasswordNew},
        {"lblRigo07", "Conferma nuova password:", "txtConferma", "effConferma", &txtConferma, &effConferma},
    };
    int y = 170;
    for (const Row &row : rows) {
        auto *label = new QLabel(QString::fromUtf8(row.caption), panContainer);
        label->setObjectName(QString::fromLatin1(row.label));
        label->setFont(Fonts::verdana(12, true));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::css(Palette::LabelNavy)));
        label->setGeometry(16, y, 353, 18);

        auto *highlight = new QWidget(panContainer);
        highlight->setObjectName(QString::fromLatin1(row.highlight));
        highlight->setGeometry(12, y + 19, 361, 30);
        highlight->setStyleSheet(
            QStringLiteral("background-color: %1; border-radius: 3px;").arg(Palette::css(Palette::FocusYellow)));
        highlight->setAttribute(Qt::WA_StyledBackground);
        highlight->hide();
        *row.highlightMember = highlight;

        auto *edit = new QLineEdit(panContainer);
        edit->setObjectName(QString::fromLatin1(row.edit));
        edit->setEchoMode(QLineEdit::Password);
        edit->setFont(Fonts::verdana(14, true));
        edit->setGeometry(16, y + 21, 353, 26);
        edit->setStyleSheet(
            QStringLiteral("QLineEdit { background: white; border: 1px solid %1; padding: 0 3px; color: black; }")
                .arg(Palette::css(Palette::BoxBorder)));
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, &TfrmCambiaPassword::txtChange);
        *row.editMember = edit;
        y += 56;
    }

    cmdEsci = new QPushButton(QStringLiteral("Chiudi"), panContainer);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    cmdEsci->setGeometry(8, 350, 146, 32);
    cmdOK = new QPushButton(QStringLiteral("OK"), panContainer);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(231, 350, 146, 32);
    cmdOK->setEnabled(false);
    cmdEsci->setFont(Fonts::verdana(12));
    cmdOK->setFont(Fonts::verdana(12, true));

    lblMemory = new QLabel(panContainer);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();

    setTabOrder(txtPasswordOld, txtPasswordNew);
    setTabOrder(txtPasswordNew, txtConferma);
    setTabOrder(txtConferma, cmdEsci);
    setTabOrder(cmdEsci, cmdOK);

    connect(cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
}

void TfrmCambiaPassword::showEvent(QShowEvent *event)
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

void TfrmCambiaPassword::closeEvent(QCloseEvent *event)
{
    event->accept();
    // A hidden screen is also closed when the application quits: only a
    // closing the user caused brings the login back.
    if (isVisible() || m_closing) {
        m_closing = false;
        emit closed();
    }
}

bool TfrmCambiaPassword::eventFilter(QObject *watched, QEvent *event)
{
    const auto highlightOf = [this](QObject *edit) -> QWidget * {
        if (edit == txtPasswordOld)
            return effPasswordOld;
        if (edit == txtPasswordNew)
            return effPasswordNew;
        if (edit == txtConferma)
            return effConferma;
        return nullptr;
    };
    if (QWidget *highlight = highlightOf(watched)) {
        switch (event->type()) {
        case QEvent::FocusIn:
            highlight->show();
            break;
        case QEvent::FocusOut:
            highlight->hide();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // A ring: old -> new -> confirmation -> old. Enter never submits.
                if (watched == txtPasswordOld)
                    txtPasswordNew->setFocus();
                else if (watched == txtPasswordNew)
                    txtConferma->setFocus();
                else
                    txtPasswordOld->setFocus();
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

void TfrmCambiaPassword::FormShow()
{
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    lblMemory->clear();
    txtPasswordOld->setFocus();
}

void TfrmCambiaPassword::txtChange()
{
    const bool complete = !Text::trimmed(txtPasswordOld->text()).isEmpty()
        && !Text::trimmed(txtPasswordNew->text()).isEmpty() && !Text::trimmed(txtConferma->text()).isEmpty();
    cmdOK->setEnabled(complete);
}

void TfrmCambiaPassword::reenterNewPassword()
{
    txtPasswordNew->clear();
    txtConferma->clear();
    txtPasswordNew->setFocus();
}

void TfrmCambiaPassword::cmdOKClick()
{
    const QString store = ProgramFolder(m_context.programFolder).passwordStorePath();
    const auto outcome =
        PasswordRules::change(store, txtPasswordOld->text(), txtPasswordNew->text(), txtConferma->text());
    const auto say = [this](const QString &text) { m_context.dialogs->message(this, Dialogs::Kind::Plain, text); };
    using Outcome = PasswordRules::ChangeOutcome;
    switch (outcome) {
    case Outcome::Changed:
        lblMemory->setText(Crypt::ScrambleText(PasswordRules::normalised(txtPasswordNew->text())));
        say(successMessage());
        m_closing = true;
        close();
        break;
    case Outcome::WrongOldPassword:
        say(wrongOldPasswordMessage());
        txtPasswordOld->clear();
        txtPasswordOld->setFocus();
        break;
    case Outcome::NotConfirmed:
        say(notConfirmedMessage());
        reenterNewPassword();
        break;
    case Outcome::Empty:
        say(emptyMessage());
        reenterNewPassword();
        break;
    case Outcome::UnsupportedCharacter:
        say(unsupportedCharacterMessage());
        reenterNewPassword();
        break;
    case Outcome::TooLong:
        say(tooLongMessage());
        reenterNewPassword();
        break;
    case Outcome::StoreFailure:
        say(failureMessage());
        break;
    }
}

void TfrmCambiaPassword::cmdEsciClick()
{
    m_closing = true;
    close();
}
