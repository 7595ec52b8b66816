/*
 * Builds the fixed-size information dialog: a gradient background, a heading picture, a product
 * card drawn to fit its label, and an e-mail icon plus a link whose caption is the maker's
 * address. Both the icon and the link lead to openLink, which starts a new mail through a mailto
 * address. The dialog is centred on the screen whenever the program shows it.
 */
#include "app/tfrminfo.h"

#include "app/appart.h"
#include "ui/gradientwidget.h"
#include "app/linkbutton.h"
#include "base/maker.h"
#include "base/misc.h"
#include "ui/picturebutton.h"
#include "ui/windowplacement.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/screenparts.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

TfrmInfo::TfrmInfo(const AppContext &context, QWidget *parent)
    : LinkDialog(context, parent)
{
    setObjectName(QStringLiteral("TfrmInfo"));
    setWindowTitle(QStringLiteral(" Informazioni su Velmira"));
    // The size is fixed before the background takes rect() as its geometry.
    WindowPlacement::makeFixed(this, QSize(473, 579));

    GradientWidget *background = ScreenParts::windowGradient(this);
    background->setGeometry(rect());

    auto *shpSfondo = new GradientWidget(QColor(Palette::White), QColor(Palette::White), background);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    shpSfondo->setBorder(QColor(Palette::FrameBlue));
    shpSfondo->setGeometry(24, 16, 425, 72);

    auto *imgLogo = new QLabel(background);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(40, 25, 392, 54);
    imgLogo->setPixmap(AppArt::heading(imgLogo->size(), QStringLiteral(":/icons/info.svg"),
                                       QStringLiteral("Informazioni sul programma"), QColor(Palette::HeadingBlue)));

    auto *imgDescrizione = new QLabel(background);
    imgDescrizione->setObjectName(QStringLiteral("imgDescrizione"));
    imgDescrizione->setGeometry(24, 102, 425, 404);
    // The card is drawn at the label's own size, 425 x 404.
    imgDescrizione->setPixmap(AppArt::productCard(imgDescrizione->size()));

    imgEmail = PictureButton::icon(QStringLiteral("imgEmail"), QStringLiteral(":/app/email.svg"), {23, 16}, background);
    imgEmail->move(24, 536);
    // The link's caption is the address itself, and its width is taken from sizeHint.
    lnkWeb = new LinkButton(QStringLiteral("lnkWeb"), Maker::email(), background);
    lnkWeb->setGeometry(54, 530, lnkWeb->sizeHint().width(), 28);

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), background);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setFont(Fonts::verdana(12));
    btnChiudi->setGeometry(288, 522, 161, 41);
    btnChiudi->setDefault(true);

    connectLink(imgEmail);
}

void TfrmInfo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        WindowPlacement::centreOnScreen(this);
}

void TfrmInfo::openLink()
{
    // "mailto:" is prefixed and the whole address quoted, as the guide does with its PDF path,
    // before it is handed to TMisc::Open.
    TMisc::Open(TMisc::quoted(QStringLiteral("mailto:") + Maker::email()), *m_context.dialogs);
}
