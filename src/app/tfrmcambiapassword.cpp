/*
 * Builds the change-password window on the shared PasswordFrame layout: three captioned password
 * boxes, each with a highlight frame, plus Chiudi and OK. Every box reports textChanged to
 * txtChange, which enables OK only while all three hold non-blank text. The event filter on the
 * boxes shows each highlight only while its box has focus and turns Enter into a move to the next
 * box. OK passes the three texts to PasswordRules::change and reacts to each outcome. m_closing
 * marks the closings the user caused, so closeEvent emits closed only for those.
 */
#include "app/tfrmcambiapassword.h"

#include "app/passwordframe.h"
#include "app/crypt.h"
#include "app/passwordrules.h"
#include "store/programfolder.h"
#include "base/text.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmCambiaPassword::TfrmCambiaPassword(const AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
{
    setObjectName(QStringLiteral("TfrmCambiaPassword"));
    setWindowTitle(QStringLiteral(" Cambia password"));
    QWidget *panContainer =
        PasswordFrame::build(this, {QSize(411, 418), {13, 14, 385, 390}, {8, 8, 369, 334}, {16, 16, 353, 148}},
                             QStringLiteral("Cambia password"),
                             {QStringLiteral("Compila i campi sottostanti e premi OK per confermare."),
                              QStringLiteral("Le lettere A-Z valgono sia maiuscole sia minuscole.")});

    // Table of the three rows. The member pointers let one loop both build each row and fill the
    // matching edit and highlight fields.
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
    // Rows start at y 170, 226 and 282. Each highlight extends 4 px beyond its box on the left and
    // right (x 12 vs 16, width 361 vs 353) and 2 px above and below (y+19 vs y+21, height 30 vs
    // 26).
    int y = 170;
    for (const Row &row : rows) {
        PasswordFrame::caption(QString::fromLatin1(row.label), QString::fromUtf8(row.caption), {16, y, 353, 18},
                               panContainer);
        *row.highlightMember =
            PasswordFrame::highlight(QString::fromLatin1(row.highlight), {12, y + 19, 361, 30}, panContainer);
        QLineEdit *edit =
            PasswordFrame::passwordBox(QString::fromLatin1(row.edit), {16, y + 21, 353, 26}, panContainer);
        // The filter drives the highlight and the Enter ring for this box; see eventFilter.
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, &TfrmCambiaPassword::txtChange);
        *row.editMember = edit;
        y += 56;
    }

    cmdEsci = PasswordFrame::button(QStringLiteral("cmdEsci"), QStringLiteral("Chiudi"), {8, 350, 146, 32}, false,
                                    panContainer);
    cmdOK =
        PasswordFrame::button(QStringLiteral("cmdOK"), QStringLiteral("OK"), {231, 350, 146, 32}, true, panContainer);
    // OK stays off until txtChange finds all three boxes filled.
    cmdOK->setEnabled(false);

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
    // Only a show made by the program places the window and clears the boxes. A spontaneous show,
    // such as restoring from minimised, keeps the window's position and the text already typed.
    if (!event->spontaneous()) {
        PasswordFrame::placeOnShow(this);
        FormShow();
    }
}

void TfrmCambiaPassword::closeEvent(QCloseEvent *event)
{
    event->accept();
    // A hidden screen is also closed when the application quits: only a
    // closing the user caused brings the login back.
    if (isVisible() || m_closing) {
        // The flag is reset, so a later close of the hidden window at quit time does not emit
        // closed again.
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
    // Only the three password boxes are handled; any other watched object falls through to the
    // base filter.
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
                // The key is consumed, so Enter goes no further than the move between boxes.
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
    // Text made only of blanks counts as empty for enabling OK, but the untrimmed texts are what
    // cmdOKClick passes on.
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
    // The password store is looked up in this run's program folder each time OK is pressed.
    const QString store = ProgramFolder(m_context.programFolder).passwordStorePath();
    const auto outcome =
        PasswordRules::change(store, txtPasswordOld->text(), txtPasswordNew->text(), txtConferma->text());
    const auto say = [this](const QString &text) { m_context.dialogs->message(this, Dialogs::Kind::Plain, text); };
    using Outcome = PasswordRules::ChangeOutcome;
    switch (outcome) {
    case Outcome::Changed:
        lblMemory->setText(Crypt::ScrambleText(PasswordRules::normalised(txtPasswordNew->text())));
        say(successMessage());
        // The flag is set before close, so closeEvent emits closed and the login screen comes
        // back.
        m_closing = true;
        close();
        break;
    case Outcome::WrongOldPassword:
        say(wrongOldPasswordMessage());
        // With a wrong old password, only the old box is cleared; the new password and its
        // confirmation are kept.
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
    // After a store failure nothing is cleared and the screen stays open.
    case Outcome::StoreFailure:
        say(failureMessage());
        break;
    }
}

void TfrmCambiaPassword::cmdEsciClick()
{
    // Same route as a completed change: the flag, then close, so closed is emitted.
    m_closing = true;
    close();
}
