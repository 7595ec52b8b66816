#include "app/tfrmsplash.h"

#include "app/appart.h"
#include "ui/gradientwidget.h"
#include "app/linkbutton.h"
#include "base/maker.h"
#include "base/misc.h"
#include "ui/picturebutton.h"
#include "ui/windowplacement.h"
#include "ui/fonts.h"
#include "ui/palette.h"

#include <QLabel>
#include <QEvent>
#include <QPushButton>

TfrmSplash::TfrmSplash(const AppContext &context, QWidget *parent)
    : LinkDialog(context, parent)
{
    setObjectName(QStringLiteral("TfrmSplash"));
    setWindowTitle(QStringLiteral(" Velmira ") + Maker::copyrightLine());
    // Centred on the screen that opened it: QDialog places itself over its
    // parent when shown.
    WindowPlacement::makeFixed(this, QSize(661, 467));

    auto *background = new GradientWidget(QColor(Palette::White), QColor(Palette::DarkBrown), this);
    // rect() is read after makeFixed, so the gradient covers the size fixed there.
    background->setGeometry(rect());

    auto *panContainer = new QWidget(background);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    // The panel leaves a 9-pixel margin at the top left and 10 at the bottom right: 9 + 642 = 651
    // of 661, 9 + 448 = 457 of 467.
    panContainer->setGeometry(9, 9, 642, 448);

    auto *imgLogo = new QLabel(panContainer);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(8, 8, 625, 380);
    // The picture is made at the label's size, so the label's geometry must be set first.
    imgLogo->setPixmap(AppArt::makerPicture(imgLogo->size()));

    // A light band under the link keeps the dark blue text readable on the
    // dark end of the gradient.
    auto *shpLink = new GradientWidget(QColor(Palette::LinkBandTop), QColor(Palette::LinkBandBottom), panContainer);
    shpLink->setObjectName(QStringLiteral("shpLink"));
    shpLink->setBorder(QColor(Palette::LinkBandBorder));
    shpLink->setGeometry(8, 398, 440, 42);

    imgWeb = PictureButton::icon(QStringLiteral("imgWeb"), QStringLiteral(":/app/globe.svg"), {39, 36}, panContainer);
    imgWeb->move(14, 401);
    lnkWeb = new LinkButton(QStringLiteral("lnkWeb"), Maker::webSite(), panContainer);
    // The width comes from the link's own size hint, so it fits the site's text; 28 pixels high
    // keeps it inside the band running from 398 to 440.
    lnkWeb->setGeometry(60, 405, lnkWeb->sizeHint().width(), 28);

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), panContainer);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setFont(Fonts::verdana(13));
    btnChiudi->setGeometry(473, 402, 160, 34);
    // As the default button, it is the one that Enter presses.
    btnChiudi->setDefault(true);

    connectLink(imgWeb);
}

void TfrmSplash::openLink()
{
    TMisc::Open(Maker::webSite(), *m_context.dialogs);
}
