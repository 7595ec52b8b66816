/*
 * Builds a small fixed dialog with an icon, a heading, an explanation, a cancel button, an action
 * button, and two hidden picture views, then defers the real output to the subclass's runReport.
 * On an application-initiated show, the dialog centres itself on the editor's window, and FormShow
 * loads either the editor's front photo or the placeholder into imgLogo. fillReport reads that
 * picture, so the show must come before the action button is pressed. Pressing the action fills
 * the report, runs it, shows a warning unless the run is Done, and always closes the dialog as
 * accepted.
 */
#include "output/cardreportscreen.h"

#include "output/reportart.h"
#include "reports/cardsheettemplate.h"
#include "reports/reportengine.h"
#include "ui/artwork.h"
#include "ui/gradientwidget.h"
#include "ui/palette.h"
#include "ui/pictureview.h"
#include "ui/screenparts.h"
#include "ui/windowplacement.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

CardReportScreen::CardReportScreen(const AppContext &context, const TScheda &card, const QString &catalogName,
                                   const QImage &front, QWidget *editor, const QString &name, const Texts &texts)
    : QDialog(editor)
    , m_context(context)
    , m_card(card)
    , m_catalogName(catalogName)
    , m_front(front)
    , m_failure(texts.failure)
{
    setObjectName(name);
    setWindowTitle(texts.caption);
    WindowPlacement::makeFixed(this, ClientSize);

    GradientWidget *back = ScreenParts::windowGradient(this);
    back->setObjectName(QStringLiteral("shpSfondo"));
    back->setGeometry(rect());

    auto *frame = new QFrame(back);
    frame->setObjectName(QStringLiteral("shpRiquadro"));
    frame->setGeometry(12, 12, 340, 210);
    frame->setStyleSheet(ScreenParts::frameStyle(QStringLiteral("shpRiquadro"), Palette::ReportCardBorder));

    imgIcona = new QLabel(frame);
    imgIcona->setObjectName(QStringLiteral("imgIcona"));
    imgIcona->setGeometry(16, 18, 64, 64);
    imgIcona->setPixmap(Artwork::pixmap(texts.art, QSize(64, 64), devicePixelRatioF()));

    lblTitolo = new QLabel(texts.heading, frame);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setGeometry(92, 18, 236, 40);
    lblTitolo->setWordWrap(true);
    lblTitolo->setStyleSheet(ScreenParts::textStyle(Palette::SubjectBlue, 16, true));

    lblSpiegazione = new QLabel(texts.explanation, frame);
    lblSpiegazione->setObjectName(QStringLiteral("lblSpiegazione"));
    lblSpiegazione->setGeometry(16, 92, 312, 108);
    lblSpiegazione->setWordWrap(true);
    lblSpiegazione->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblSpiegazione->setStyleSheet(ScreenParts::textStyle(Palette::BodyText, 12));

    // The cancel button is never the automatic default, so Enter reaches btnStampa, which is the
    // default button.
    btnAnnulla = new QPushButton(QStringLiteral("Annulla"), back);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setGeometry(12, 238, 110, 34);
    btnAnnulla->setCursor(Qt::PointingHandCursor);
    btnAnnulla->setAutoDefault(false);

    btnStampa = new QPushButton(texts.action, back);
    btnStampa->setObjectName(QStringLiteral("btnStampa"));
    btnStampa->setGeometry(192, 238, 160, 34);
    btnStampa->setCursor(Qt::PointingHandCursor);
    btnStampa->setDefault(true);

    // Hidden: the picture to print, and the screen's own placeholder for an
    // editor photo that cannot be taken.
    imgLogo = new PictureView(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->hide();
    imgTemp = new PictureView(this);
    imgTemp->setObjectName(QStringLiteral("imgTemp"));
    // The placeholder is loaded once here. FormShow copies it into imgLogo whenever the editor's
    // photo is null.
    imgTemp->setPicture(ReportArt::missingPhoto());
    imgTemp->hide();

    repDocumento = new ReportEngine(CardSheetTemplate::create(), QStringLiteral("repDocumento"), this);

    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnStampa, &QPushButton::clicked, this, &CardReportScreen::btnStampaClick);
}

CardReportScreen::~CardReportScreen() = default;

void CardReportScreen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, such as those caused by the window system, skip both the recentring and
    // the photo reload.
    if (event->spontaneous())
        return;
    // Centred on the editor.
    if (QWidget *editor = parentWidget()) {
        QRect frame(QPoint(), size());
        // The dialog is centred on the editor's top-level window frame. For example, a frame
        // centred at (600, 400) puts the 364 x 287 dialog's top-left corner at (419, 257).
        frame.moveCenter(editor->window()->frameGeometry().center());
        move(frame.topLeft());
    }
    FormShow();
}

void CardReportScreen::keyPressEvent(QKeyEvent *event)
{
    // No title-bar buttons: the screen closes through "Annulla" only.
    if (event->key() == Qt::Key_Escape) {
        // The key is consumed here so that QDialog never sees Escape and never rejects the dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CardReportScreen::FormShow()
{
    imgLogo->setPicture(m_front.isNull() ? imgTemp->picture() : m_front);
}

bool CardReportScreen::fillReport()
{
    Report &report = repDocumento->report();
    // A fill that returns Done but produces no prepared pages still counts as a failure.
    return CardSheetTemplate::fill(report, m_card, m_catalogName, imgLogo->picture()) == Report::Outcome::Done
        && !report.prepared().isEmpty();
}

QString CardReportScreen::refusedMessage()
{
    return QStringLiteral(
        "Attenzione: la stampa non è andata a buon fine.\n\r\n\rLa stampante non ha accettato il documento, oppure "
        "non è stato possibile scrivere il file PDF scelto. Accertarsi che la stampante sia accesa e collegata, "
        "oppure scegliere un'altra cartella per il file PDF.");
}

void CardReportScreen::btnStampaClick()
{
    // The screen's own warning speaks of the photo's size: it is for a
    // report that cannot be laid out; a refused output has its own.
    const Run run = fillReport() ? runReport() : Run::Failed;
    if (run != Run::Done)
        m_context.dialogs->message(this, Dialogs::Kind::Warning, run == Run::Refused ? refusedMessage() : m_failure);
    // The dialog is accepted whatever the outcome, so it closes after any warning has been shown.
    accept();
}
