#include "app/tfrmavvio.h"

#include "base/maker.h"
#include "base/misc.h"
#include "ui/picturebutton.h"
#include "ui/screenparts.h"
#include "ui/artwork.h"
#include "app/tfrminfo.h"
#include "app/tfrmsplash.h"
#include "ui/palette.h"
#include "ui/fonts.h"

#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>

// The context is copied into m_context, and every slot below reads the dialogs, folders and guide
// from that copy.
TfrmAvvio::TfrmAvvio(const AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
{
    setObjectName(QStringLiteral("TfrmAvvio"));
    setWindowTitle(QStringLiteral(" Velmira"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/velmira.svg")));
    // 1000 x 700 is just larger than the 995 x 692 panel, so the window can never be made smaller
    // than what it centres.
    setMinimumSize(1000, 700);

    // The fixed 995 x 692 panel, centred whatever the window's size.
    QWidget *panContainer = ScreenParts::centredPanel(this, QSize(995, 692));

    // All geometry from here on is in panel coordinates, so nothing moves when the window is
    // resized.
    ScreenParts::whiteBox(QStringLiteral("shpTop"), {4, 4, 986, 120}, panContainer);
    ScreenParts::picture(QStringLiteral("icoIcona"),
                         Artwork::pixmap(QStringLiteral(":/icons/velmira.svg"), QSize(65, 70)), {64, 14, 65, 70},
                         panContainer);
    ScreenParts::picture(QStringLiteral("icoTitolo01"), Artwork::title(QSize(756, 73)), {135, 12, 756, 73},
                         panContainer);
    ScreenParts::picture(
        QStringLiteral("imgSottotitolo"),
        Artwork::strip(QSize(961, 22),
                       QStringLiteral("Il software per i collezionisti di carte Pokémon: cataloga la tua "
                                      "collezione in schede digitali con le foto del fronte e del retro"),
                       QColor(Palette::SubjectBlue)),
        {17, 94, 961, 22}, panContainer);

    // Info sits at the top left and guide at the top right; the guide icon spans x 951 to 980,
    // which is inside the 995-wide panel.
    auto *imgInfo =
        PictureButton::icon(QStringLiteral("imgInfo"), QStringLiteral(":/icons/info.svg"), {30, 30}, panContainer);
    imgInfo->move(14, 12);
    auto *imgGuida =
        PictureButton::icon(QStringLiteral("imgGuida"), QStringLiteral(":/icons/help.svg"), {29, 28}, panContainer);
    imgGuida->move(951, 12);

    ScreenParts::whiteBox(QStringLiteral("shpApp01"), {4, 132, 490, 472}, panContainer);
    ScreenParts::whiteBox(QStringLiteral("shpApp02"), {500, 132, 490, 472}, panContainer);

    // Each action has a large icon and a captioned button below it, and both are connected to the
    // same slot further down.
    auto *imgApp01 =
        PictureButton::icon(QStringLiteral("imgApp01"), QStringLiteral(":/app/create.svg"), {368, 368}, panContainer);
    imgApp01->move(65, 150);
    auto *btnApp01 = PictureButton::captioned(QStringLiteral("btnApp01"), QStringLiteral("CREA NUOVO ARCHIVIO"),
                                              {395, 53}, panContainer, QColor(Palette::SeaGreen));
    btnApp01->move(51, 534);
    auto *imgApp02 =
        PictureButton::icon(QStringLiteral("imgApp02"), QStringLiteral(":/app/open.svg"), {368, 368}, panContainer);
    imgApp02->move(561, 150);
    auto *btnApp02 = PictureButton::captioned(QStringLiteral("btnApp02"), QStringLiteral("APRI ARCHIVIO ESISTENTE"),
                                              {395, 53}, panContainer, QColor(Palette::ButtonBlue));
    btnApp02->move(547, 534);

    ScreenParts::whiteBox(QStringLiteral("shpBottom"), {4, 612, 986, 80}, panContainer);
    // Built directly rather than through PictureButton::icon, because its picture is a text strip
    // drawn here and not an icon file.
    auto *imgSito = new PictureButton(panContainer);
    imgSito->setObjectName(QStringLiteral("imgSito"));
    imgSito->setFixedSize(961, 22);
    imgSito->move(17, 626);
    imgSito->setPixmap((Artwork::strip(QSize(961, 22),
                                       Maker::copyrightLine() + QStringLiteral("  ·  Tutti i diritti riservati  ·  ")
                                           + QString(Maker::webSite()).remove(QStringLiteral("https://")),
                                       QColor(Palette::LauncherBlue))));
    auto *imgCopyright = PictureButton::icon(QStringLiteral("imgCopyright"), QStringLiteral(":/icons/copyright.svg"),
                                             {23, 22}, panContainer);
    imgCopyright->move(14, 659);
    auto *imgEsci =
        PictureButton::icon(QStringLiteral("imgEsci"), QStringLiteral(":/icons/exit.svg"), {17, 18}, panContainer);
    imgEsci->move(964, 661);
    showDataFolder(panContainer);

    connect(imgApp01, &QAbstractButton::clicked, this, &TfrmAvvio::imgApp01Click);
    connect(btnApp01, &QAbstractButton::clicked, this, &TfrmAvvio::imgApp01Click);
    connect(imgApp02, &QAbstractButton::clicked, this, &TfrmAvvio::imgApp02Click);
    connect(btnApp02, &QAbstractButton::clicked, this, &TfrmAvvio::imgApp02Click);
    connect(imgGuida, &QAbstractButton::clicked, this, &TfrmAvvio::imgGuidaClick);
    connect(imgInfo, &QAbstractButton::clicked, this, &TfrmAvvio::imgInfoClick);
    connect(imgCopyright, &QAbstractButton::clicked, this, &TfrmAvvio::imgCopyrightClick);
    connect(imgSito, &QAbstractButton::clicked, this, &TfrmAvvio::imgSitoClick);
    connect(imgEsci, &QAbstractButton::clicked, this, &TfrmAvvio::imgEsciClick);
}

void TfrmAvvio::showDataFolder(QWidget *panel)
{
    // Which folder this run works on, so that a collector with the program
    // on a USB stick, a shared folder or several copies knows where the
    // catalogs go; the whole path in the tooltip when it has to be shortened.
    QString folder = QDir::toNativeSeparators(m_context.programFolder);
    // One trailing separator is dropped unless the path is a single character, so "/" stays whole
    // while "D:\Velmira\" becomes "D:\Velmira".
    if (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    QString caption;
    // The switch has no default, so any mode not listed leaves the caption empty.
    switch (m_context.folderMode) {
    case DataFolderChoice::Mode::Portable:
        caption = QStringLiteral("Archivi nella cartella del programma: ");
        break;
    case DataFolderChoice::Mode::Installed:
        caption = QStringLiteral("Archivi nella cartella dell'utente: ");
        break;
    case DataFolderChoice::Mode::Chosen:
        caption = QStringLiteral("Archivi nella cartella scelta all'avvio: ");
        break;
    }
    auto *lblCartella = new QLabel(panel);
    lblCartella->setObjectName(QStringLiteral("lblCartella"));
    lblCartella->setFont(Fonts::verdana(11));
    lblCartella->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::css(Palette::Slate)));
    lblCartella->setGeometry(50, 660, 895, 20);
    lblCartella->setAlignment(Qt::AlignCenter);
    const QFontMetrics metrics(lblCartella->font());
    // The space left for the path is the label's 895 px minus the caption's width minus an 8 px
    // margin. ElideMiddle then keeps the start and the end of the path and puts the ellipsis in
    // the middle.
    const int room = lblCartella->width() - metrics.horizontalAdvance(caption) - 8;
    lblCartella->setText(caption + metrics.elidedText(folder, Qt::ElideMiddle, room));
    lblCartella->setToolTip(folder);
}

void TfrmAvvio::imgApp01Click()
{
    emit createRequested();
}

void TfrmAvvio::imgApp02Click()
{
    emit openRequested();
}

void TfrmAvvio::imgGuidaClick()
{
    // The guide opens on the launcher's own topic.
    m_context.guide(this, HelpTopic::Launcher);
}

void TfrmAvvio::imgInfoClick()
{
    // Both dialogs are stack objects run modally, so each one is destroyed as soon as exec
    // returns.
    TfrmInfo dialog(m_context, this);
    dialog.exec();
}

void TfrmAvvio::imgCopyrightClick()
{
    TfrmSplash dialog(m_context, this);
    dialog.exec();
}

void TfrmAvvio::imgSitoClick()
{
    // The full address is opened, scheme included, even though the strip shows it without the
    // scheme.
    TMisc::Open(Maker::webSite(), *m_context.dialogs);
}

void TfrmAvvio::imgEsciClick()
{
    emit exitRequested();
}

void TfrmAvvio::closeEvent(QCloseEvent *event)
{
    // The close is accepted and then reported as an exit, so the close box and the exit icon take
    // the same route.
    event->accept();
    emit exitRequested();
}
