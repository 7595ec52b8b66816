/*
 * Builds every widget of the card editor into a form, and the Ui members keep pointers to them.
 * setupUi makes a centred fixed-size panel with a bordered gradient, then runs the toolbar, the
 * photo area, the fields and the hidden controls in that order. setupFields needs shpSezione01
 * from setupPhotoArea as its parent. The final tab order needs the boxes that setupFields stored
 * by field. The toolbar is six framed groups laid left to right. The photo area repeats one layout
 * for the front and the back, and the fields come from the kRows table plus a note row.
 */
#include "editor/ui_tfrmcartoline.h"

#include "editor/editorart.h"
#include "editor/photofiles.h"
#include "editor/photoview.h"
#include "store/cardfields.h"
#include "store/marketvalue.h"
#include "ui/artwork.h"
#include "ui/fittedlabel.h"
#include "ui/focushighlight.h"
#include "ui/gradientwidget.h"
#include "ui/hintline.h"
#include "ui/picturebutton.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/screenparts.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The form's minimum size. Resizing to 1016x713 leaves 21 px around the panel in each direction.
constexpr QSize kPanel(995, 692);
constexpr QSize kIcon(37, 39);
constexpr QSize kWide(148, 32);
constexpr QSize kPhoto(366, 260);
constexpr int kGroupHeight = 51;

QString art(const char *name)
{
    // Example: art("nuovo") gives ":/editor/nuovo.svg".
    return QStringLiteral(":/editor/") + QLatin1StringView(name) + QStringLiteral(".svg");
}

QFrame *whiteFrame(const QString &name, QWidget *parent, int radius = 6)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    // The stylesheet is keyed to the object name, so only this frame takes the white border and
    // radius.
    frame->setStyleSheet(ScreenParts::frameStyle(name, Palette::WhiteFrameBorder, radius));
    return frame;
}

PictureButton *toolButton(QWidget *group, const QString &name, const QString &picture, const QString &hint)
{
    auto *button = PictureButton::icon(name, picture, kIcon, group);
    button->setStatusTip(hint);
    return button;
}

// The picture and the caption are drawn into one pixmap of kWide size. The button shows no text of
// its own.
PictureButton *wideButton(QWidget *group, const QString &name, const QString &picture, const QString &caption,
                          const QColor &color, const QString &hint)
{
    auto *button = new PictureButton(group);
    button->setObjectName(name);
    button->setFixedSize(kWide);
    button->setPixmap(EditorArt::wideButton(kWide, picture, caption, color));
    button->setStatusTip(hint);
    return button;
}

// The rows of edit boxes: each box with its width, left to right.
struct BoxPlace
{
    TScheda::Field field;
    int width;
};

// A width of 0 marks an empty slot, and the Titolo field there is only filler that is skipped.
// Every row adds up to 500 px with 8 px gaps. Example: Anno, Valore and Dimensioni start at x 10,
// 142 and 318 and end at 510, which is 10 px inside the 520 px frame.
const std::array<std::array<BoxPlace, 3>, 10> kRows = {{
    {{{TScheda::Titolo, 300}, {TScheda::Tipologia, 192}, {TScheda::Titolo, 0}}},
    {{{TScheda::Editore, 300}, {TScheda::Serie, 192}, {TScheda::Titolo, 0}}},
    {{{TScheda::Descrizione, 500}, {TScheda::Titolo, 0}, {TScheda::Titolo, 0}}},
    {{{TScheda::Anno, 124}, {TScheda::Valore, 168}, {TScheda::Dimensioni, 192}}},
    {{{TScheda::Carta, 300}, {TScheda::Rarita, 192}, {TScheda::Titolo, 0}}},
    {{{TScheda::Mittente, 246}, {TScheda::IndirizzoMit, 246}, {TScheda::Titolo, 0}}},
    {{{TScheda::Destinatario, 246}, {TScheda::IndirizzoDes, 246}, {TScheda::Titolo, 0}}},
    {{{TScheda::Testo, 500}, {TScheda::Titolo, 0}, {TScheda::Titolo, 0}}},
    {{{TScheda::Data, 144}, {TScheda::Francobollo, 148}, {TScheda::Timbro, 192}}},
    {{{TScheda::Stato, 212}, {TScheda::Luogo, 280}, {TScheda::Titolo, 0}}},
}};

} // namespace

namespace Ui {

void TfrmCartoline::setupUi(QWidget *form)
{
    form->setObjectName(QStringLiteral("TfrmCartoline"));
    form->setWindowTitle(QStringLiteral(" Velmira - Archivio Carte Pokémon"));
    form->resize(1016, 713);
    form->setMinimumSize(kPanel);

    panContainer = ScreenParts::centredPanel(form, kPanel);
    // centredPanel parents the panel to a widget it creates, and that widget is kept as the
    // background.
    background = panContainer->parentWidget();
    shpContainer = new GradientWidget(QColor(Palette::EditorBlue), QColor(Palette::White), panContainer);
    shpContainer->setObjectName(QStringLiteral("shpContainer"));
    shpContainer->setBorder(QColor(Palette::White), 2);
    shpContainer->setGeometry(QRect(QPoint(0, 0), kPanel));

    setupToolbar();
    setupPhotoArea();
    setupFields();
    setupHiddenControls(form);

    // The hint bar sits at y 656, below the section that ends at 650, and is inset 8 px on each
    // side.
    hintLine = new HintLine(shpContainer, QRect(8, 656, kPanel.width() - 16, 28), Palette::HintBar,
                            QStringLiteral("Pronto per archiviare una nuova scheda..."));
    shpInfo = hintLine->bar();
    panInfo = hintLine->label();

    // Tab order: the record's field order, then the check box.
    for (int i = 0; i + 1 < TScheda::TextFieldCount; ++i)
        QWidget::setTabOrder(boxes[i], boxes[i + 1]);
    // The last text box, Note, hands Tab on to the check box.
    QWidget::setTabOrder(boxes[TScheda::Note], chkInVendita);
}

void TfrmCartoline::setupToolbar()
{
    // Six groups from edge to edge of the body below them: padding inside a
    // group, space between its buttons, gap between groups. The fifth group
    // holds four buttons, so the spacing is tight.
    const int top = 8;
    const int gap = 4;
    const int pad = 3;
    const int space = 2;
    int x = 8;
    // Each call places its frame at the running x and advances x by width + gap, so the groups
    // must be created left to right.
    auto group = [&](const char *name, int width) {
        QFrame *frame = whiteFrame(QLatin1StringView(name), shpContainer, 8);
        frame->setGeometry(x, top, width, kGroupHeight);
        x += width + gap;
        return frame;
    };
    // These come to (51 - 39) / 2 = 6 for icons and (51 - 32) / 2 = 9 for wide buttons, which
    // centres each vertically in a group.
    const int iconY = (kGroupHeight - kIcon.height()) / 2;
    const int wideY = (kGroupHeight - kWide.height()) / 2;

    // Example: 3 + 4 * 37 + 3 * 2 + 3 gives a 160 px wide group.
    shpPulsanti01 = group("shpPulsanti01", pad + 4 * kIcon.width() + 3 * space + pad);
    cmdNuovo = toolButton(shpPulsanti01, QStringLiteral("cmdNuovo"), art("nuovo"),
                          QStringLiteral("Prepara la schermata per l'inserimento di una nuova scheda."));
    cmdSalva = toolButton(shpPulsanti01, QStringLiteral("cmdSalva"), art("salva"),
                          QStringLiteral("Salva la scheda in archivio."));
    cmdTrova = toolButton(shpPulsanti01, QStringLiteral("cmdTrova"), art("trova"),
                          QStringLiteral("Trova schede in archivio."));
    cmdCercaDisponibili = toolButton(shpPulsanti01, QStringLiteral("cmdCercaDisponibili"), art("vendita"),
                                     QStringLiteral("Visualizza il riepilogo delle carte Pokémon in vendita."));
    int bx = pad;
    for (PictureButton *b : {cmdNuovo, cmdSalva, cmdTrova, cmdCercaDisponibili}) {
        b->move(bx, iconY);
        bx += kIcon.width() + space;
    }

    shpPulsanti02 = group("shpPulsanti02", pad + kWide.width() + pad);
    cmdFile = wideButton(shpPulsanti02, QStringLiteral("cmdFile"), art("graffetta"), QStringLiteral("Allega file"),
                         QColor(Palette::AttachGreen), QStringLiteral("Allega file alla scheda corrente."));
    cmdFile->move(pad, wideY);

    shpPulsanti03 = group("shpPulsanti03", pad + kIcon.width() + pad + kWide.width() + pad);
    cmdAnteprima = toolButton(shpPulsanti03, QStringLiteral("cmdAnteprima"), art("anteprima"),
                              QStringLiteral("Visualizza l'anteprima di stampa della scheda corrente."));
    cmdAnteprima->move(pad, iconY);
    cmdStampa =
        wideButton(shpPulsanti03, QStringLiteral("cmdStampa"), art("stampante"), QStringLiteral("Stampa scheda"),
                   QColor(Palette::PrintBlue), QStringLiteral("Stampa la scheda corrente."));
    cmdStampa->move(pad + kIcon.width() + pad, wideY);

    // Four icons, the 45 px position label and four spaces between the five widgets: 3 + 148 + 45
    // + 8 + 3 = 207.
    shpPulsanti04 = group("shpPulsanti04", pad + 4 * kIcon.width() + 45 + 4 * space + pad);
    cmdPrimo = toolButton(shpPulsanti04, QStringLiteral("cmdPrimo"), art("primo"),
                          QStringLiteral("Visualizza la prima scheda in archivio."));
    cmdIndietro = toolButton(shpPulsanti04, QStringLiteral("cmdIndietro"), art("indietro"),
                             QStringLiteral("Visualizza la scheda precedente in archivio."));
    // The font is set with each position, as large as the number allows.
    lblPosizione = new QLabel(shpPulsanti04);
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione->setFont(Fonts::verdana(14, true));
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setStyleSheet(ScreenParts::labelStyle(Palette::PositionBlue));
    lblPosizione->setFixedSize(45, kIcon.height());
    cmdAvanti = toolButton(shpPulsanti04, QStringLiteral("cmdAvanti"), art("avanti"),
                           QStringLiteral("Visualizza la scheda successiva in archivio."));
    cmdUltimo = toolButton(shpPulsanti04, QStringLiteral("cmdUltimo"), art("ultimo"),
                           QStringLiteral("Visualizza l'ultima scheda in archivio."));
    bx = pad;
    for (QWidget *w :
         {static_cast<QWidget *>(cmdPrimo), static_cast<QWidget *>(cmdIndietro), static_cast<QWidget *>(lblPosizione),
          static_cast<QWidget *>(cmdAvanti), static_cast<QWidget *>(cmdUltimo)}) {
        w->move(bx, iconY);
        // The step uses each widget's own width, so the label's 45 px is counted like an icon's
        // 37.
        bx += w->width() + space;
    }

    // The catalog as a whole: export, slideshow, import, statistics.
    shpPulsanti05 = group("shpPulsanti05", pad + 4 * kIcon.width() + 3 * space + pad);
    cmdEsporta = toolButton(shpPulsanti05, QStringLiteral("cmdEsporta"), art("esporta"),
                            QStringLiteral("Esporta l'archivio in un file di Excel."));
    cmdSlideShow = toolButton(shpPulsanti05, QStringLiteral("cmdSlideShow"), art("slideshow"),
                              QStringLiteral("Esegui lo slide show delle carte Pokémon in archivio."));
    cmdImporta = toolButton(shpPulsanti05, QStringLiteral("cmdImporta"), art("importa"),
                            QStringLiteral("Importa in archivio le carte di un file CSV di un altro programma."));
    cmdStatistiche =
        toolButton(shpPulsanti05, QStringLiteral("cmdStatistiche"), art("statistiche"),
                   QStringLiteral("Visualizza le statistiche dell'archivio: valore, ripartizione e andamento."));
    bx = pad;
    for (PictureButton *b : {cmdEsporta, cmdSlideShow, cmdImporta, cmdStatistiche}) {
        b->move(bx, iconY);
        bx += kIcon.width() + space;
    }

    shpPulsanti06 = group("shpPulsanti06", pad + 2 * kIcon.width() + space + pad);
    cmdGuida = toolButton(shpPulsanti06, QStringLiteral("cmdGuida"), art("guida"),
                          QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    cmdEsci =
        toolButton(shpPulsanti06, QStringLiteral("cmdEsci"), art("esci"), QStringLiteral("Esci da questa schermata."));
    cmdGuida->move(pad, iconY);
    cmdEsci->move(pad + kIcon.width() + space, iconY);
}

void TfrmCartoline::setupPhotoArea()
{
    shpSezione01 = new QFrame(shpContainer);
    shpSezione01->setObjectName(QStringLiteral("shpSezione01"));
    shpSezione01->setStyleSheet(
        ScreenParts::frameStyle(QStringLiteral("shpSezione01"), Palette::SectionBorder, 6, Palette::SectionGrey));
    // Starts at 8 + 51 + 7 = 66, just under the toolbar, and ends at 650.
    shpSezione01->setGeometry(8, 8 + kGroupHeight + 7, kPanel.width() - 16, 584);

    // frameWidth = 6 + 366 + 8 + 37 + 7 = 424 and frameHeight = 272. Example: top = (584 - 544 -
    // 10) / 2 = 15, so the back frame starts at 297.
    const int frameWidth = 6 + kPhoto.width() + 8 + kIcon.width() + 7;
    const int frameHeight = 6 + kPhoto.height() + 6;
    const int top = (shpSezione01->height() - 2 * frameHeight - 10) / 2;

    for (const PhotoFiles::Side side : {PhotoFiles::Side::Front, PhotoFiles::Side::Back}) {
        const bool front = side == PhotoFiles::Side::Front;
        // Empty for the front and "02" for the back, appended to the names of the views and
        // buttons.
        const QString suffix = front ? QString() : QStringLiteral("02");
        QFrame *frame = whiteFrame(front ? QStringLiteral("shpFoto") : QStringLiteral("shpFoto02"), shpSezione01);
        frame->setGeometry(8, top + (front ? 0 : frameHeight + 10), frameWidth, frameHeight);

        auto *view = new PhotoView(frame);
        view->setObjectName(QStringLiteral("imgFoto") + suffix);
        view->setGeometry(QRect(QPoint(6, 6), kPhoto));
        // A second view at the same place holds the side's placeholder picture and starts hidden.
        auto *blank = new PhotoView(frame);
        blank->setObjectName(front ? QStringLiteral("imgBianco") : QStringLiteral("imgBianco02"));
        blank->setGeometry(QRect(QPoint(6, 6), kPhoto));
        blank->setPicture(PhotoFiles::placeholder(side));
        blank->hide();

        auto *badge = new QLabel(frame);
        badge->setObjectName(front ? QStringLiteral("ico01") : QStringLiteral("ico02"));
        badge->setPixmap(EditorArt::badge(QSize(26, 26), front ? 1 : 2));
        const int column = 6 + kPhoto.width() + 8;
        // Centred over the button column. With column 380 and (37 - 26) / 2 = 5, the badge sits at
        // x 385.
        badge->setGeometry(column + (kIcon.width() - 26) / 2, 6, 26, 26);

        struct PhotoButton
        {
            const char *name;
            const char *picture;
            const char16_t *hint;
        };
        const PhotoButton buttons[] = {
            {"btnCaricaFoto", "carica", u"Carica una foto esistente."},
            {"btnAcquisisciFoto", "webcam", u"Acquisisci la foto da WebCam."},
            {"btnSalvaFoto", "salvafoto", u"Salva la foto su disco."},
            {"btnCancFoto", "cancella", u"Cancella la foto."},
            {"btnZoomFoto", "zoom", u"Visualizza la foto nelle sue dimensioni reali."},
        };
        std::array<PictureButton *, 5> made{};
        // The buttons sit at y 36, 81, 126, 171 and 216. The last one ends at 255, inside the 272
        // px frame.
        int y = 36;
        int i = 0;
        for (const PhotoButton &b : buttons) {
            PictureButton *button =
                toolButton(frame, QLatin1StringView(b.name) + suffix, art(b.picture), QString::fromUtf16(b.hint));
            button->move(column, y);
            y += kIcon.height() + 6;
            made[i++] = button;
        }

        (front ? imgFoto : imgFoto02) = view;
        (front ? imgBianco : imgBianco02) = blank;
        (front ? btnCaricaFoto : btnCaricaFoto02) = made[0];
        (front ? btnAcquisisciFoto : btnAcquisisciFoto02) = made[1];
        (front ? btnSalvaFoto : btnSalvaFoto02) = made[2];
        (front ? btnCancFoto : btnCancFoto02) = made[3];
        (front ? btnZoomFoto : btnZoomFoto02) = made[4];
    }
}

void TfrmCartoline::setupFields()
{
    shpSfondo = whiteFrame(QStringLiteral("shpSfondo"), shpSezione01, 8);
    // x = 979 - 520 - 10 = 449 and y = (584 - 542) / 2 = 21. The photo frames end at 432, which
    // leaves 17 px between them.
    shpSfondo->setGeometry(shpSezione01->width() - 520 - 10, (shpSezione01->height() - 542) / 2, 520, 542);

    auto *bkgNomeArchivio = new QLabel(shpSfondo);
    bkgNomeArchivio->setObjectName(QStringLiteral("bkgNomeArchivio"));
    bkgNomeArchivio->setGeometry(10, 8, 500, 38);
    bkgNomeArchivio->setPixmap(EditorArt::nameBanner(bkgNomeArchivio->size()));
    // A catalog name too long for the banner shows its beginning.
    lblNome = new FittedLabel(QStringLiteral("NOME ARCHIVIO CARTE POKEMON"), shpSfondo);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    lblNome->setGeometry(bkgNomeArchivio->geometry());
    lblNome->setAlignment(Qt::AlignCenter);
    // Clear of the banner's rounded ends.
    lblNome->setContentsMargins(14, 0, 14, 0);
    lblNome->setFont(Fonts::verdana(16, true));
    lblNome->setStyleSheet(ScreenParts::labelStyle(Palette::TitleYellow));

    const QFont boxFont = Fonts::verdana(12, true);
    const QFont captionFont = Fonts::verdana(10, true);
    // Each box takes its maximum length from the field's capacity and is stored in boxes under its
    // field.
    auto makeBox = [&](TScheda::Field field, int x, int y, int width) {
        auto *box = new QLineEdit(shpSfondo);
        box->setObjectName(CardFields::controlName(field));
        box->setFont(boxFont);
        box->setMaxLength(TScheda::capacity(field));
        box->setGeometry(x, y, width, 26);
        FocusHighlight::install(box);
        boxes[field] = box;
    };
    auto makeCaption = [&](TScheda::Field field, int x, int y, int width) {
        auto *caption = new QLabel(CardFields::caption(field), shpSfondo);
        caption->setFont(captionFont);
        caption->setStyleSheet(ScreenParts::labelStyle(Palette::CaptionBlue));
        caption->setGeometry(x, y, width, 15);
        return caption;
    };

    // Each row is 44 px tall: a 15 px caption, a 26 px box and 3 px of space. After the ten rows,
    // y is 492 for the note row.
    int y = 52;
    for (const auto &row : kRows) {
        int x = 10;
        for (const BoxPlace &place : row) {
            if (place.width == 0)
                continue;
            // The caption is 8 px wider than its box, so it reaches across the gap to the next
            // box.
            makeCaption(place.field, x, y, place.width + 8);
            makeBox(place.field, x, y + 15, place.width);
            x += place.width + 8;
        }
        y += 44;
    }

    QLabel *noteCaption = makeCaption(TScheda::Note, 10, y + 8, 44);
    // Replaces the geometry just set, so the caption matches the box's 26 px height and is centred
    // next to it.
    noteCaption->setGeometry(10, y + 6, 44, 26);
    noteCaption->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    // The note box runs from 56 to 346. The tag icon starts at 358 and the check box at 388, which
    // ends at 508.
    makeBox(TScheda::Note, 56, y + 6, 290);
    auto *icoInVendita = new QLabel(shpSfondo);
    icoInVendita->setObjectName(QStringLiteral("icoInVendita"));
    icoInVendita->setPixmap(Artwork::pixmap(art("cartellino"), QSize(24, 24)));
    icoInVendita->setGeometry(56 + 290 + 12, y + 7, 24, 24);
    chkInVendita = new QCheckBox(QStringLiteral("In vendita"), shpSfondo);
    chkInVendita->setObjectName(QStringLiteral("chkInVendita"));
    chkInVendita->setFont(Fonts::verdana(12, true));
    QPalette palette = chkInVendita->palette();
    palette.setColor(QPalette::WindowText, QColor(Palette::CaptionBlue));
    chkInVendita->setPalette(palette);
    chkInVendita->setGeometry(56 + 290 + 12 + 30, y + 6, 120, 26);
    chkInVendita->setCursor(Qt::PointingHandCursor);
    chkInVendita->setStatusTip(QStringLiteral("Spunta questa casella per annotare che la carta Pokémon è in vendita."));

    // Shortcuts into boxes for the two boxes that are handled by name.
    txtTitolo = boxes[TScheda::Titolo];
    txtValore = boxes[TScheda::Valore];
    boxes[TScheda::Anno]->setAlignment(Qt::AlignCenter);
    txtValore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Valore starts with the text from MarketValue::zero() rather than empty.
    txtValore->setText(MarketValue::zero());
}

void TfrmCartoline::setupHiddenControls(QWidget *form)
{
    // The hidden labels are parented to the form itself, not to the panel.
    auto hidden = [form](const QString &name) {
        auto *label = new QLabel(form);
        label->setObjectName(name);
        label->hide();
        return label;
    };
    lblFile = hidden(QStringLiteral("lblFile"));
    lblFile01 = hidden(QStringLiteral("lblFile01"));
    lblFile02 = hidden(QStringLiteral("lblFile02"));
    lblFile03 = hidden(QStringLiteral("lblFile03"));
    lblDesc01 = hidden(QStringLiteral("lblDesc01"));
    lblDesc02 = hidden(QStringLiteral("lblDesc02"));
    lblDesc03 = hidden(QStringLiteral("lblDesc03"));

    // Saving parks the focus here so the box being typed in is left (and the
    // market value is normalised) before the boxes are read. It has no size,
    // so it is never seen, but it can hold the focus; Tab never reaches it.
    btnFocus = new QPushButton(shpContainer);
    btnFocus->setObjectName(QStringLiteral("btnFocus"));
    btnFocus->setFocusPolicy(Qt::NoFocus);
    btnFocus->setFlat(true);
    btnFocus->setGeometry(0, 0, 0, 0);
}

} // namespace Ui
