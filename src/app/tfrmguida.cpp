/*
 * Builds the fixed-size guide dialog: a gradient background, a heading picture, the topic title, a
 * read-only wrapping text box, and a PDF icon with a link that opens the guide PDF. Its content
 * comes from setTopic after construction, and showTopic does construction, setTopic and exec in
 * one call. The base LinkDialog supplies connectLink and the context, and the openLink override
 * decides what the link opens.
 */
#include "app/tfrmguida.h"

#include "app/appart.h"
#include "ui/gradientwidget.h"
#include "app/helptopics.h"
#include "app/linkbutton.h"
#include "base/misc.h"
#include "ui/picturebutton.h"
#include "store/programfolder.h"
#include "ui/windowplacement.h"
#include "ui/fonts.h"
#include "ui/palette.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

TfrmGuida::TfrmGuida(const AppContext &context, QWidget *parent)
    : LinkDialog(context, parent)
{
    setObjectName(QStringLiteral("TfrmGuida"));
    setWindowTitle(QStringLiteral(" Guida all'utilizzo del software"));
    // The size is fixed first because the background below takes its geometry from rect().
    WindowPlacement::makeFixed(this, QSize(670, 572));

    auto *background = new GradientWidget(QColor(Palette::White), QColor(Palette::GuideShade), this);
    background->setGeometry(rect());

    auto *panContainer = new QWidget(background);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setGeometry(14, 16, 642, 540);

    auto *shpSfondo = new GradientWidget(QColor(Palette::White), QColor(Palette::White), panContainer);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    shpSfondo->setBorder(QColor(Palette::Wheat), 2);
    shpSfondo->setGeometry(8, 4, 625, 89);

    auto *imgLogo = new QLabel(panContainer);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(27, 14, 587, 69);
    imgLogo->setPixmap(AppArt::heading(imgLogo->size(), QStringLiteral(":/icons/help.svg"),
                                       QStringLiteral("Guida all'utilizzo del software"),
                                       QColor(Palette::HeadingBlue)));

    lblTitolo = new QLabel(QStringLiteral("Argomento della guida."), panContainer);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFont(Fonts::arial(16, true));
    lblTitolo->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::css(Palette::Crimson)));
    lblTitolo->setGeometry(8, 100, 625, 32);

    txtGuida = new QPlainTextEdit(panContainer);
    txtGuida->setObjectName(QStringLiteral("txtGuida"));
    txtGuida->setReadOnly(true);
    txtGuida->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Text breaks at spaces when it can, and a long unbroken run is broken anywhere, so no
    // horizontal scrolling is needed.
    txtGuida->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txtGuida->setFont(Fonts::verdana(12, true));
    // The placeholders are filled in argument order, so %1 is Ink, %2 GuideBorder and %3 (the
    // background, first in the string) White.
    txtGuida->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: %3; color: %1; border: 1px solid %2; padding: 4px; }")
            .arg(Palette::css(Palette::Ink), Palette::css(Palette::GuideBorder), Palette::css(Palette::White)));
    txtGuida->setGeometry(8, 136, 625, 350);

    imgPDF =
        PictureButton::icon(QStringLiteral("imgPDF"), QStringLiteral(":/app/document.svg"), {27, 27}, panContainer);
    imgPDF->move(8, 502);
    lnkWeb = new LinkButton(QStringLiteral("lnkWeb"), QStringLiteral("Visualizza guida in formato PDF"), panContainer);
    // The link's width comes from its sizeHint, so the clickable area fits its text.
    lnkWeb->setGeometry(42, 502, lnkWeb->sizeHint().width(), 27);

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), panContainer);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setFont(Fonts::verdana(13));
    btnChiudi->setGeometry(472, 496, 161, 38);
    btnChiudi->setDefault(true);

    // The PDF icon is wired to the same link action through the base class.
    connectLink(imgPDF);
}

void TfrmGuida::setTopic(HelpTopic topic)
{
    lblTitolo->setText(HelpTopics::title(topic));
    txtGuida->setPlainText(HelpTopics::text(topic));
    // Without moving the cursor to the start, a replaced text could open scrolled away from its
    // top.
    txtGuida->moveCursor(QTextCursor::Start);
}

void TfrmGuida::showTopic(const AppContext &context, QWidget *parent, HelpTopic topic)
{
    // The dialog lives on the stack and is gone once the modal exec returns.
    TfrmGuida dialog(context, parent);
    dialog.setTopic(topic);
    dialog.exec();
}

void TfrmGuida::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred only when the program shows it, not on a spontaneous show such as restoring from
    // minimised.
    if (!event->spontaneous())
        WindowPlacement::centreOnScreen(this);
}

void TfrmGuida::openLink()
{
    // Quoted, so a program folder with blanks reaches the shell whole.
    // Guida.pdf is part of the installation, not of the user's data.
    TMisc::Open(TMisc::quoted(ProgramFolder(m_context.installationFolder()).guidePath()), *m_context.dialogs);
}
