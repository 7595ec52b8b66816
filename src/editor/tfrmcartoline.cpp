#include "editor/tfrmcartoline.h"

#include "ui/artwork.h"
#include "editor/cardfields.h"
#include "store/catalogfile.h"
#include "editor/editorart.h"
#include "ui/focushighlight.h"
#include "ui/gradientwidget.h"
#include "editor/marketvalue.h"
#include "editor/photoview.h"
#include "ui/picturebutton.h"
#include "base/text.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QImageWriter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>

namespace {

constexpr QSize kPanel(995, 692);
constexpr QSize kIcon(37, 39);
constexpr QSize kWide(148, 32);
constexpr QSize kPhoto(366, 260);
constexpr int kGroupHeight = 51;

QString art(const char *name)
{
    return QStringLiteral(":/editor/") + QLatin1StringView(name) + QStringLiteral(".svg");
}

QFrame *whiteFrame(const QString &name, QWidget *parent, int radius = 6)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: white; border: 1px solid #9db6cf; border-radius: %2px; }")
            .arg(name)
            .arg(radius));
    return frame;
}

QFont verdana(int pixels, bool bold)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The position label holds decimal digits only; anything else is not a
// position.
bool parsePosition(const QString &text, qint64 *position)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    bool ok = false;
    *position = text.toLongLong(&ok);
    return ok;
}

// The rows of edit boxes: each box with its width, left to right.
struct BoxPlace
{
    TScheda::Field field;
    int width;
};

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

QString requiredMessage(TScheda::Field field)
{
    switch (field) {
    case TScheda::Titolo:
        return QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome della carta.");
    case TScheda::Tipologia:
        return QStringLiteral(
            "Attenzione: per salvare la scheda è necessario indicare il set a cui appartiene la carta.");
    case TScheda::Editore:
        return QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il tipo di carta.");
    case TScheda::Serie:
        return QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il numero della carta.");
    default:
        return QStringLiteral("Attenzione: per salvare la scheda è necessario indicare l'anno di uscita della carta.");
    }
}

QString notEncodableMessage(TScheda::Field field)
{
    return QStringLiteral("Attenzione: il campo \"") + CardFields::title(field)
        + QStringLiteral("\" contiene caratteri che non possono essere salvati in archivio "
                         "(ad esempio lettere di alfabeti non latini o simboli speciali).\r\n\r\n"
                         "Sostituire o eliminare questi caratteri prima di salvare la scheda.");
}

} // namespace

TfrmCartoline::TfrmCartoline(const AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
    , m_photos(context.programFolder)
{
    setObjectName(QStringLiteral("TfrmCartoline"));
    setWindowTitle(QStringLiteral(" Velmira - Archivio Carte Pokémon"));
    resize(1016, 713);
    setMinimumSize(kPanel);

    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setFixedSize(kPanel);
    shpContainer = new GradientWidget(QColor(0xFF427AA8), Qt::white, panContainer);
    shpContainer->setObjectName(QStringLiteral("shpContainer"));
    shpContainer->setBorder(Qt::white, 2);
    shpContainer->setGeometry(QRect(QPoint(0, 0), kPanel));

    buildToolbar();
    buildPhotoArea();
    buildFields();
    buildHiddenControls();

    shpInfo = new QFrame(shpContainer);
    shpInfo->setObjectName(QStringLiteral("shpInfo"));
    shpInfo->setStyleSheet(QStringLiteral("QFrame#shpInfo { background: #3030DD; border-radius: 4px; }"));
    shpInfo->setGeometry(8, 656, kPanel.width() - 16, 28);
    panInfo = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), shpInfo);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(12);
    panInfo->setFont(tahoma);
    panInfo->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    panInfo->setGeometry(12, 0, shpInfo->width() - 24, shpInfo->height());

    for (QWidget *w :
         {static_cast<QWidget *>(this), panContainer, static_cast<QWidget *>(shpContainer),
          static_cast<QWidget *>(shpPulsanti01), static_cast<QWidget *>(shpPulsanti02),
          static_cast<QWidget *>(shpPulsanti03), static_cast<QWidget *>(shpPulsanti04),
          static_cast<QWidget *>(shpPulsanti05), static_cast<QWidget *>(shpPulsanti06),
          static_cast<QWidget *>(shpSezione01), static_cast<QWidget *>(shpInfo), static_cast<QWidget *>(shpSfondo),
          static_cast<QWidget *>(lblNome), static_cast<QWidget *>(imgFoto), static_cast<QWidget *>(imgFoto02)})
        addBackground(w);

    // Tab order: the record's field order, then the check box.
    for (int i = 0; i + 1 < TScheda::TextFieldCount; ++i)
        setTabOrder(m_boxes[i], m_boxes[i + 1]);
    setTabOrder(txtNote, chkInVendita);

    clearForm();
}

TfrmCartoline::~TfrmCartoline() = default;

// ---------------------------------------------------------------- building

PictureButton *TfrmCartoline::toolButton(QWidget *group, const QString &name, const QString &picture,
                                         const QString &hint)
{
    auto *button = PictureButton::icon(name, picture, kIcon, group);
    setHint(button, hint);
    return button;
}

void TfrmCartoline::setHint(QWidget *control, const QString &hint)
{
    m_hints.insert(control, hint);
    control->setMouseTracking(true);
    // Moving inside the control must not reach the background behind it,
    // which would clear the hint again.
    control->setAttribute(Qt::WA_NoMousePropagation);
    control->installEventFilter(this);
}

void TfrmCartoline::addBackground(QWidget *widget)
{
    m_background.insert(widget);
    widget->setMouseTracking(true);
    if (widget != this)
        widget->installEventFilter(this);
}

void TfrmCartoline::buildToolbar()
{
    const int top = 8;
    const int gap = 6;
    int x = 14;
    auto group = [&](const char *name, int width) {
        QFrame *frame = whiteFrame(QLatin1StringView(name), shpContainer, 8);
        frame->setGeometry(x, top, width, kGroupHeight);
        x += width + gap;
        return frame;
    };
    const int iconY = (kGroupHeight - kIcon.height()) / 2;
    const int wideY = (kGroupHeight - kWide.height()) / 2;

    shpPulsanti01 = group("shpPulsanti01", 6 + 4 * kIcon.width() + 3 * 5 + 6);
    cmdNuovo = toolButton(shpPulsanti01, QStringLiteral("cmdNuovo"), art("nuovo"),
                          QStringLiteral("Prepara la schermata per l'inserimento di una nuova scheda."));
    cmdSalva = toolButton(shpPulsanti01, QStringLiteral("cmdSalva"), art("salva"),
                          QStringLiteral("Salva la scheda in archivio."));
    cmdTrova = toolButton(shpPulsanti01, QStringLiteral("cmdTrova"), art("trova"),
                          QStringLiteral("Trova schede in archivio."));
    cmdCercaDisponibili = toolButton(shpPulsanti01, QStringLiteral("cmdCercaDisponibili"), art("vendita"),
                                     QStringLiteral("Visualizza il riepilogo delle carte Pokémon in vendita."));
    int bx = 6;
    for (PictureButton *b : {cmdNuovo, cmdSalva, cmdTrova, cmdCercaDisponibili}) {
        b->move(bx, iconY);
        bx += kIcon.width() + 5;
    }

    shpPulsanti02 = group("shpPulsanti02", 6 + kWide.width() + 6);
    cmdFile = new PictureButton(shpPulsanti02);
    cmdFile->setObjectName(QStringLiteral("cmdFile"));
    cmdFile->setFixedSize(kWide);
    cmdFile->setPixmap(EditorArt::wideButton(kWide, art("graffetta"), QStringLiteral("Allega file"), QColor(0x2c8a4a)));
    cmdFile->move(6, wideY);
    setHint(cmdFile, QStringLiteral("Allega file alla scheda corrente."));

    shpPulsanti03 = group("shpPulsanti03", 6 + kIcon.width() + 6 + kWide.width() + 6);
    cmdAnteprima = toolButton(shpPulsanti03, QStringLiteral("cmdAnteprima"), art("anteprima"),
                              QStringLiteral("Visualizza l'anteprima di stampa della scheda corrente."));
    cmdAnteprima->move(6, iconY);
    cmdStampa = new PictureButton(shpPulsanti03);
    cmdStampa->setObjectName(QStringLiteral("cmdStampa"));
    cmdStampa->setFixedSize(kWide);
    cmdStampa->setPixmap(
        EditorArt::wideButton(kWide, art("stampante"), QStringLiteral("Stampa scheda"), QColor(0x2c6fb3)));
    cmdStampa->move(6 + kIcon.width() + 6, wideY);
    setHint(cmdStampa, QStringLiteral("Stampa la scheda corrente."));

    shpPulsanti04 = group("shpPulsanti04", 6 + 4 * kIcon.width() + 45 + 4 * 4 + 6);
    cmdPrimo = toolButton(shpPulsanti04, QStringLiteral("cmdPrimo"), art("primo"),
                          QStringLiteral("Visualizza la prima scheda in archivio."));
    cmdIndietro = toolButton(shpPulsanti04, QStringLiteral("cmdIndietro"), art("indietro"),
                             QStringLiteral("Visualizza la scheda precedente in archivio."));
    lblPosizione = new QLabel(shpPulsanti04);
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione->setFont(verdana(14, true));
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setStyleSheet(QStringLiteral("color: #1f4f8f; background: transparent;"));
    lblPosizione->setFixedSize(45, kIcon.height());
    cmdAvanti = toolButton(shpPulsanti04, QStringLiteral("cmdAvanti"), art("avanti"),
                           QStringLiteral("Visualizza la scheda successiva in archivio."));
    cmdUltimo = toolButton(shpPulsanti04, QStringLiteral("cmdUltimo"), art("ultimo"),
                           QStringLiteral("Visualizza l'ultima scheda in archivio."));
    bx = 6;
    for (QWidget *w :
         {static_cast<QWidget *>(cmdPrimo), static_cast<QWidget *>(cmdIndietro), static_cast<QWidget *>(lblPosizione),
          static_cast<QWidget *>(cmdAvanti), static_cast<QWidget *>(cmdUltimo)}) {
        w->move(bx, iconY);
        bx += w->width() + 4;
    }

    shpPulsanti05 = group("shpPulsanti05", 6 + 2 * kIcon.width() + 5 + 6);
    cmdEsporta = toolButton(shpPulsanti05, QStringLiteral("cmdEsporta"), art("esporta"),
                            QStringLiteral("Esporta l'archivio in un file di Excel."));
    cmdSlideShow = toolButton(shpPulsanti05, QStringLiteral("cmdSlideShow"), art("slideshow"),
                              QStringLiteral("Esegui lo slide show delle carte Pokémon in archivio."));
    cmdEsporta->move(6, iconY);
    cmdSlideShow->move(6 + kIcon.width() + 5, iconY);

    shpPulsanti06 = group("shpPulsanti06", 6 + 2 * kIcon.width() + 5 + 6);
    cmdGuida = toolButton(shpPulsanti06, QStringLiteral("cmdGuida"), art("guida"),
                          QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    cmdEsci =
        toolButton(shpPulsanti06, QStringLiteral("cmdEsci"), art("esci"), QStringLiteral("Esci da questa schermata."));
    cmdGuida->move(6, iconY);
    cmdEsci->move(6 + kIcon.width() + 5, iconY);

    connect(cmdNuovo, &QAbstractButton::clicked, this, &TfrmCartoline::cmdNuovoClick);
    connect(cmdSalva, &QAbstractButton::clicked, this, &TfrmCartoline::cmdSalvaClick);
    connect(cmdTrova, &QAbstractButton::clicked, this, &TfrmCartoline::findRequested);
    connect(cmdCercaDisponibili, &QAbstractButton::clicked, this, &TfrmCartoline::forSaleRequested);
    connect(cmdFile, &QAbstractButton::clicked, this, &TfrmCartoline::cmdFileClick);
    connect(cmdAnteprima, &QAbstractButton::clicked, this, &TfrmCartoline::previewRequested);
    connect(cmdStampa, &QAbstractButton::clicked, this, &TfrmCartoline::printRequested);
    connect(cmdPrimo, &QAbstractButton::clicked, this, &TfrmCartoline::cmdPrimoClick);
    connect(cmdIndietro, &QAbstractButton::clicked, this, &TfrmCartoline::cmdIndietroClick);
    connect(cmdAvanti, &QAbstractButton::clicked, this, &TfrmCartoline::cmdAvantiClick);
    connect(cmdUltimo, &QAbstractButton::clicked, this, &TfrmCartoline::cmdUltimoClick);
    connect(cmdEsporta, &QAbstractButton::clicked, this, &TfrmCartoline::exportRequested);
    connect(cmdSlideShow, &QAbstractButton::clicked, this, &TfrmCartoline::slideshowRequested);
    connect(cmdGuida, &QAbstractButton::clicked, this, &TfrmCartoline::cmdGuidaClick);
    connect(cmdEsci, &QAbstractButton::clicked, this, &TfrmCartoline::cmdEsciClick);
}

void TfrmCartoline::buildPhotoArea()
{
    shpSezione01 = new QFrame(shpContainer);
    shpSezione01->setObjectName(QStringLiteral("shpSezione01"));
    shpSezione01->setStyleSheet(
        QStringLiteral("QFrame#shpSezione01 { background: #C8D6E3; border: 1px solid #aebfd0; border-radius: 6px; }"));
    shpSezione01->setGeometry(8, 8 + kGroupHeight + 7, kPanel.width() - 16, 584);

    const int frameWidth = 6 + kPhoto.width() + 8 + kIcon.width() + 7;
    const int frameHeight = 6 + kPhoto.height() + 6;
    const int top = (shpSezione01->height() - 2 * frameHeight - 10) / 2;

    const std::array<PhotoFiles::Side, 2> sides = {PhotoFiles::Side::Front, PhotoFiles::Side::Back};
    for (const PhotoFiles::Side side : sides) {
        const bool front = side == PhotoFiles::Side::Front;
        const QString suffix = front ? QString() : QStringLiteral("02");
        QFrame *frame = whiteFrame(front ? QStringLiteral("shpFoto") : QStringLiteral("shpFoto02"), shpSezione01);
        frame->setGeometry(8, top + (front ? 0 : frameHeight + 10), frameWidth, frameHeight);

        auto *view = new PhotoView(frame);
        view->setObjectName(front ? QStringLiteral("imgFoto") : QStringLiteral("imgFoto02"));
        view->setGeometry(QRect(QPoint(6, 6), kPhoto));
        auto *blank = new PhotoView(frame);
        blank->setObjectName(front ? QStringLiteral("imgBianco") : QStringLiteral("imgBianco02"));
        blank->setGeometry(QRect(QPoint(6, 6), kPhoto));
        blank->setPicture(PhotoFiles::placeholder(side));
        blank->hide();

        auto *badge = new QLabel(frame);
        badge->setObjectName(front ? QStringLiteral("ico01") : QStringLiteral("ico02"));
        badge->setPixmap(EditorArt::badge(QSize(26, 26), front ? 1 : 2));
        const int column = 6 + kPhoto.width() + 8;
        badge->setGeometry(column + (kIcon.width() - 26) / 2, 6, 26, 26);

        struct PhotoButton
        {
            const char *name;
            const char *picture;
            const char16_t *hint;
            void (TfrmCartoline::*handler)(PhotoFiles::Side);
        };
        const PhotoButton buttons[] = {
            {"btnCaricaFoto", "carica", u"Carica una foto esistente.", &TfrmCartoline::btnCaricaFotoClick},
            {"btnAcquisisciFoto", "webcam", u"Acquisisci la foto da WebCam.", &TfrmCartoline::btnAcquisisciFotoClick},
            {"btnSalvaFoto", "salvafoto", u"Salva la foto su disco.", &TfrmCartoline::btnSalvaFotoClick},
            {"btnCancFoto", "cancella", u"Cancella la foto.", &TfrmCartoline::btnCancFotoClick},
            {"btnZoomFoto", "zoom", u"Visualizza la foto nelle sue dimensioni reali.",
             &TfrmCartoline::btnZoomFotoClick},
        };
        int y = 36;
        std::array<PictureButton *, 5> made{};
        int i = 0;
        for (const PhotoButton &b : buttons) {
            PictureButton *button =
                toolButton(frame, QLatin1StringView(b.name) + suffix, art(b.picture), QString::fromUtf16(b.hint));
            button->move(column, y);
            y += kIcon.height() + 6;
            const auto handler = b.handler;
            connect(button, &QAbstractButton::clicked, this, [this, handler, side] { (this->*handler)(side); });
            made[i++] = button;
        }

        if (front) {
            shpFoto = frame;
            imgFoto = view;
            imgBianco = blank;
            ico01 = badge;
            btnCaricaFoto = made[0];
            btnAcquisisciFoto = made[1];
            btnSalvaFoto = made[2];
            btnCancFoto = made[3];
            btnZoomFoto = made[4];
        } else {
            shpFoto02 = frame;
            imgFoto02 = view;
            imgBianco02 = blank;
            ico02 = badge;
            btnCaricaFoto02 = made[0];
            btnAcquisisciFoto02 = made[1];
            btnSalvaFoto02 = made[2];
            btnCancFoto02 = made[3];
            btnZoomFoto02 = made[4];
        }
    }
}

void TfrmCartoline::buildFields()
{
    shpSfondo = whiteFrame(QStringLiteral("shpSfondo"), shpSezione01, 8);
    shpSfondo->setGeometry(shpSezione01->width() - 520 - 10, (shpSezione01->height() - 542) / 2, 520, 542);

    bkgNomeArchivio = new QLabel(shpSfondo);
    bkgNomeArchivio->setObjectName(QStringLiteral("bkgNomeArchivio"));
    bkgNomeArchivio->setGeometry(10, 8, 500, 38);
    bkgNomeArchivio->setPixmap(EditorArt::nameBanner(bkgNomeArchivio->size()));
    lblNome = new QLabel(QStringLiteral("NOME ARCHIVIO CARTE POKEMON"), shpSfondo);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    lblNome->setGeometry(bkgNomeArchivio->geometry());
    lblNome->setAlignment(Qt::AlignCenter);
    lblNome->setFont(verdana(16, true));
    lblNome->setStyleSheet(QStringLiteral("color: #FFE033; background: transparent;"));

    const QFont boxFont = verdana(12, true);
    const QFont captionFont = verdana(10, true);
    auto makeBox = [&](TScheda::Field field, int x, int y, int width) {
        auto *box = new QLineEdit(shpSfondo);
        box->setObjectName(CardFields::controlName(field));
        box->setFont(boxFont);
        box->setMaxLength(TScheda::capacity(field));
        box->setGeometry(x, y, width, 26);
        FocusHighlight::install(box);
        // The boxes have no hint of their own: moving over them leaves the
        // hint line as it is.
        box->setAttribute(Qt::WA_NoMousePropagation);
        box->installEventFilter(this);
        m_boxes[field] = box;
        return box;
    };
    auto makeCaption = [&](TScheda::Field field, int x, int y, int width) {
        auto *caption = new QLabel(CardFields::caption(field), shpSfondo);
        caption->setFont(captionFont);
        caption->setStyleSheet(QStringLiteral("color: #27496d; background: transparent;"));
        caption->setGeometry(x, y, width, 15);
        return caption;
    };

    int y = 52;
    for (const auto &row : kRows) {
        int x = 10;
        for (const BoxPlace &place : row) {
            if (place.width == 0)
                continue;
            makeCaption(place.field, x, y, place.width + 8);
            makeBox(place.field, x, y + 15, place.width);
            x += place.width + 8;
        }
        y += 44;
    }

    QLabel *noteCaption = makeCaption(TScheda::Note, 10, y + 8, 44);
    noteCaption->setGeometry(10, y + 6, 44, 26);
    noteCaption->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    makeBox(TScheda::Note, 56, y + 6, 290);
    icoInVendita = new QLabel(shpSfondo);
    icoInVendita->setObjectName(QStringLiteral("icoInVendita"));
    icoInVendita->setPixmap(Artwork::pixmap(art("cartellino"), QSize(24, 24)));
    icoInVendita->setGeometry(56 + 290 + 12, y + 7, 24, 24);
    chkInVendita = new QCheckBox(QStringLiteral("In vendita"), shpSfondo);
    chkInVendita->setObjectName(QStringLiteral("chkInVendita"));
    chkInVendita->setFont(verdana(12, true));
    QPalette palette = chkInVendita->palette();
    palette.setColor(QPalette::WindowText, QColor(0x27496d));
    chkInVendita->setPalette(palette);
    chkInVendita->setGeometry(56 + 290 + 12 + 30, y + 6, 120, 26);
    chkInVendita->setCursor(Qt::PointingHandCursor);
    setHint(chkInVendita, QStringLiteral("Spunta questa casella per annotare che la carta Pokémon è in vendita."));

    txtTitolo = m_boxes[TScheda::Titolo];
    txtTipologia = m_boxes[TScheda::Tipologia];
    txtEditore = m_boxes[TScheda::Editore];
    txtSerie = m_boxes[TScheda::Serie];
    txtDescrizione = m_boxes[TScheda::Descrizione];
    txtAnno = m_boxes[TScheda::Anno];
    txtValore = m_boxes[TScheda::Valore];
    txtDimensioni = m_boxes[TScheda::Dimensioni];
    txtCarta = m_boxes[TScheda::Carta];
    txtRarita = m_boxes[TScheda::Rarita];
    txtMittente = m_boxes[TScheda::Mittente];
    txtIndirizzoMit = m_boxes[TScheda::IndirizzoMit];
    txtDestinatario = m_boxes[TScheda::Destinatario];
    txtIndirizzoDes = m_boxes[TScheda::IndirizzoDes];
    txtTesto = m_boxes[TScheda::Testo];
    txtData = m_boxes[TScheda::Data];
    txtFrancobollo = m_boxes[TScheda::Francobollo];
    txtTimbro = m_boxes[TScheda::Timbro];
    txtStato = m_boxes[TScheda::Stato];
    txtLuogo = m_boxes[TScheda::Luogo];
    txtNote = m_boxes[TScheda::Note];

    txtAnno->setAlignment(Qt::AlignCenter);
    txtValore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtValore->setText(MarketValue::zero());
}

void TfrmCartoline::buildHiddenControls()
{
    auto hidden = [this](const QString &name) {
        auto *label = new QLabel(this);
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
    connect(btnFocus, &QPushButton::clicked, this, &TfrmCartoline::btnFocusClick);
}

// ---------------------------------------------------------------- window

void TfrmCartoline::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Every visit starts with an empty sheet; restoring a minimised window
    // is not a visit.
    if (!event->spontaneous())
        clearForm();
}

void TfrmCartoline::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}

void TfrmCartoline::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    panContainer->move(std::max(0, (width() - kPanel.width()) / 2), std::max(0, (height() - kPanel.height()) / 2));
}

void TfrmCartoline::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0x4682B4));
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(rect(), gradient);
}

void TfrmCartoline::mouseMoveEvent(QMouseEvent *event)
{
    FormMouseMove();
    QWidget::mouseMoveEvent(event);
}

bool TfrmCartoline::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
        if (const auto it = m_hints.constFind(watched); it != m_hints.constEnd())
            panInfo->setText(*it);
        else if (event->type() == QEvent::MouseMove && m_background.contains(watched))
            FormMouseMove();
        break;
    case QEvent::KeyPress:
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            return txtKeyDown(box, static_cast<QKeyEvent *>(event));
        break;
    case QEvent::FocusOut:
        // A context menu opening over the box, or a switch to another
        // window, does not leave it: the user goes on typing (or pastes) into
        // the same text, which must not have been rewritten meanwhile.
        if (watched == txtValore) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                txtValoreExit();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmCartoline::FormMouseMove()
{
    panInfo->clear();
}

// ---------------------------------------------------------------- fields

bool TfrmCartoline::txtKeyDown(QLineEdit *box, QKeyEvent *event)
{
    if (box == txtValore)
        return txtValoreKeyDown(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        moveToNextBox(box);
        return true;
    }
    return false;
}

bool TfrmCartoline::txtValoreKeyDown(QKeyEvent *event)
{
    switch (MarketValue::keyAction(event->key(), event->modifiers(), event->text())) {
    case MarketValue::KeyAction::MoveOn:
        moveToNextBox(txtValore);
        return true;
    case MarketValue::KeyAction::Swallow:
        return true;
    case MarketValue::KeyAction::Process:
    case MarketValue::KeyAction::Pass:
        break;
    }
    return false;
}

void TfrmCartoline::txtValoreExit()
{
    const QString value = MarketValue::normalised(txtValore->text());
    if (value != txtValore->text())
        txtValore->setText(value);
}

void TfrmCartoline::moveToNextBox(QLineEdit *box)
{
    const auto it = std::find(m_boxes.begin(), m_boxes.end(), box);
    const std::size_t index = std::size_t(it - m_boxes.begin());
    // Leaving the value box normalises it, also while the window is not
    // active and no focus event would arrive.
    if (box == txtValore)
        txtValoreExit();
    m_boxes[(index + 1) % m_boxes.size()]->setFocus(Qt::TabFocusReason);
}

void TfrmCartoline::btnFocusClick()
{
    txtTitolo->setText(Text::trimmed(txtTitolo->text()));
}

// ---------------------------------------------------------------- the card

QString TfrmCartoline::catalogFile() const
{
    return Text::trimmed(lblFile->text());
}

void TfrmCartoline::openCatalog(const QString &path, const QString &name)
{
    lblFile->setText(path);
    lblNome->setText(name);
}

QString TfrmCartoline::catalogPath() const
{
    return catalogFile();
}

QString TfrmCartoline::catalogName() const
{
    return Text::trimmed(lblNome->text());
}

TScheda TfrmCartoline::currentCard() const
{
    return sheetFromControls().toRecord();
}

QImage TfrmCartoline::frontPicture() const
{
    return imgFoto->picture();
}

CardSheet TfrmCartoline::sheetFromControls() const
{
    CardSheet sheet;
    for (int i = 0; i < TScheda::TextFieldCount; ++i)
        sheet.texts[i] = m_boxes[i]->text();
    sheet.forSale = chkInVendita->isChecked();
    sheet.files = {lblFile01->text(), lblFile02->text(), lblFile03->text()};
    sheet.descriptions = {lblDesc01->text(), lblDesc02->text(), lblDesc03->text()};
    return sheet;
}

void TfrmCartoline::clearForm()
{
    for (QLineEdit *box : m_boxes)
        box->clear();
    txtValore->setText(MarketValue::zero());
    chkInVendita->setChecked(false);
    for (QLabel *label : {lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03})
        label->clear();
    imgFoto->setPicture(imgBianco->picture());
    imgFoto02->setPicture(imgBianco02->picture());
    lblPosizione->clear();
    txtTitolo->setFocus(Qt::OtherFocusReason);
}

void TfrmCartoline::showRecord(const TScheda &record, qint64 position)
{
    const CardSheet sheet = CardSheet::fromRecord(record);
    for (int i = 0; i < TScheda::TextFieldCount; ++i)
        m_boxes[i]->setText(sheet.texts[i]);
    // A flag written by another program keeps the box as it was.
    if (sheet.forSale)
        chkInVendita->setChecked(*sheet.forSale);
    lblFile01->setText(sheet.files[0]);
    lblFile02->setText(sheet.files[1]);
    lblFile03->setText(sheet.files[2]);
    lblDesc01->setText(sheet.descriptions[0]);
    lblDesc02->setText(sheet.descriptions[1]);
    lblDesc03->setText(sheet.descriptions[2]);
    lblPosizione->setText(QString::number(position));
    subCaricaFoto();
}

bool TfrmCartoline::showRecordAt(qint64 position)
{
    CatalogFile file(catalogFile());
    TScheda record;
    const bool ok = file.open() && position >= 1 && file.seek(position - 1) && file.read(&record);
    file.close();
    if (!ok) {
        showAccessFailure();
        return false;
    }
    showRecord(record, position);
    return true;
}

void TfrmCartoline::showAccessFailure()
{
    m_context.dialogs->message(this, Dialogs::Kind::Error, CatalogFile::accessFailureMessage());
}

void TfrmCartoline::showEmptyCatalog()
{
    m_context.dialogs->message(this, Dialogs::Kind::Information,
                               QStringLiteral("L'archivio non contiene nessuna scheda."));
}

// ---------------------------------------------------------------- navigation

void TfrmCartoline::cmdPrimoClick()
{
    const qint64 count = Catalog::count(catalogFile());
    if (count < 0)
        showAccessFailure();
    else if (count == 0)
        showEmptyCatalog();
    else
        showRecordAt(1);
}

void TfrmCartoline::cmdUltimoClick()
{
    const qint64 count = Catalog::count(catalogFile());
    if (count < 0)
        showAccessFailure();
    else if (count == 0)
        showEmptyCatalog();
    else
        showRecordAt(count);
}

void TfrmCartoline::cmdAvantiClick()
{
    const QString label = Text::trimmed(lblPosizione->text());
    // The new-card state counts as the position before the first record.
    qint64 position = 0;
    const qint64 count = Catalog::count(catalogFile());
    if (count < 0 || (!label.isEmpty() && !parsePosition(label, &position))) {
        showAccessFailure();
        return;
    }
    if (count == 0) {
        lblPosizione->clear();
        showEmptyCatalog();
    } else if (position < count) {
        showRecordAt(position + 1);
    }
}

void TfrmCartoline::cmdIndietroClick()
{
    const QString label = Text::trimmed(lblPosizione->text());
    if (label == QLatin1StringView("1"))
        return;
    const qint64 count = Catalog::count(catalogFile());
    if (count < 0) {
        showAccessFailure();
        return;
    }
    if (count == 0) {
        showEmptyCatalog();
        return;
    }
    qint64 position = 0;
    if (label.isEmpty()) {
        showRecordAt(1);
    } else if (parsePosition(label, &position) && position >= 2) {
        showRecordAt(position - 1);
    } else {
        showAccessFailure();
    }
}

// ---------------------------------------------------------------- saving

void TfrmCartoline::cmdNuovoClick()
{
    clearForm();
}

void TfrmCartoline::cmdSalvaClick()
{
    // Leaving the box being typed in runs its leave behaviour first; the
    // value box is normalised even when no focus event arrives (window not
    // active).
    const bool wasInValue = focusWidget() == txtValore;
    btnFocus->setFocus(Qt::OtherFocusReason);
    if (wasInValue)
        txtValoreExit();

    const CardSheet sheet = sheetFromControls();
    const CardSheet::Check check = sheet.check();
    if (check.outcome != CardSheet::Check::Outcome::Ok) {
        const bool missing = check.outcome == CardSheet::Check::Outcome::Missing;
        m_context.dialogs->message(this, Dialogs::Kind::Warning,
                                   missing ? requiredMessage(check.field) : notEncodableMessage(check.field));
        if (check.field < TScheda::TextFieldCount)
            m_boxes[check.field]->setFocus(Qt::OtherFocusReason);
        return;
    }

    const TScheda record = sheet.toRecord();
    const QString label = Text::trimmed(lblPosizione->text());
    const bool overwrite = !label.isEmpty();
    CatalogFile file(catalogFile());
    if (!file.open()) {
        showAccessFailure();
        return;
    }
    if (overwrite) {
        qint64 position = 0;
        if (!parsePosition(label, &position) || position < 1 || !file.seek(position - 1) || !file.write(record)) {
            file.close();
            showAccessFailure();
            return;
        }
        lblPosizione->setText(QString::number(file.currentIndex()));
    } else {
        const qint64 position = file.append(record);
        if (position < 1) {
            file.close();
            showAccessFailure();
            return;
        }
        lblPosizione->setText(QString::number(position));
    }
    file.close();

    const bool photosSaved = subSalvaFoto();
    QString text;
    if (photosSaved) {
        text = overwrite ? QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.")
                         : QStringLiteral("La scheda corrente è stata inserita in archivio.");
    } else {
        text = (overwrite ? QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio")
                          : QStringLiteral("La scheda corrente è stata inserita in archivio"))
            + QStringLiteral(", ma non è stato possibile salvare le foto della carta.\r\n\r\n"
                             "Le foto restano nella scheda: accertarsi di possedere i privilegi di scrittura "
                             "nella cartella Foto_Carte del programma e salvare di nuovo la scheda.");
    }
    m_context.dialogs->message(this, photosSaved ? Dialogs::Kind::Information : Dialogs::Kind::Warning, text);
}

// ---------------------------------------------------------------- photos

PhotoView *TfrmCartoline::slotView(PhotoFiles::Side side) const
{
    return side == PhotoFiles::Side::Front ? imgFoto : imgFoto02;
}

PhotoView *TfrmCartoline::placeholderView(PhotoFiles::Side side) const
{
    return side == PhotoFiles::Side::Front ? imgBianco : imgBianco02;
}

void TfrmCartoline::subCaricaFoto()
{
    const QString name = catalogName();
    const QString position = Text::trimmed(lblPosizione->text());
    // Each side on its own: a missing front must not blank a back photo that
    // exists, or the next save would write the placeholder over it.
    // A file that exists but cannot be read shows the placeholder and is
    // left as it is by the next save (see PhotoFiles::load).
    for (const PhotoFiles::Side side : {PhotoFiles::Side::Front, PhotoFiles::Side::Back}) {
        bool ok = false;
        SlotPicture slot = m_photos.load(side, name, position, &ok);
        if (!ok)
            slot.image = placeholderView(side)->picture();
        slotView(side)->setSlot(slot);
    }
}

bool TfrmCartoline::subSalvaFoto()
{
    const QString name = catalogName();
    const QString position = Text::trimmed(lblPosizione->text());
    bool allSaved = true;
    for (const PhotoFiles::Side side : {PhotoFiles::Side::Front, PhotoFiles::Side::Back}) {
        PhotoView *view = slotView(side);
        SlotPicture slot = view->slot();
        if (m_photos.save(side, name, position, &slot))
            view->setOrigin(slot.origin);
        else
            allSaved = false;
    }
    return allSaved;
}

void TfrmCartoline::btnCaricaFotoClick(PhotoFiles::Side side)
{
    const QString path = m_context.dialogs->openFileName(
        this, QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."),
        QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)"));
    if (path.isEmpty())
        return;
    const QImage image = QImageReader(path).read();
    slotView(side)->setPicture(image.isNull() ? placeholderView(side)->picture() : image);
}

void TfrmCartoline::btnSalvaFotoClick(PhotoFiles::Side side)
{
    const QString path = m_context.dialogs->saveFileName(
        this, QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."),
        QStringLiteral("File Jpeg (*.jpg)"), QStringLiteral("Foto.jpg"), QStringLiteral("jpg"));
    if (path.isEmpty())
        return;
    QSaveFile out(path);
    bool ok = out.open(QIODevice::WriteOnly);
    if (ok) {
        // The extension chooses the format, JPEG for .jpg.
        const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
        QImageWriter writer(&out, suffix.isEmpty() ? QByteArrayLiteral("jpg") : suffix);
        ok = writer.write(slotView(side)->picture()) && out.commit();
    }
    // The picture stays in the slot: it is the user's, and only the copy
    // failed.
    if (!ok)
        m_context.dialogs->message(
            this, Dialogs::Kind::Warning,
            QStringLiteral("Attenzione: non è stato possibile salvare la foto nel file indicato."));
}

void TfrmCartoline::btnCancFotoClick(PhotoFiles::Side side)
{
    slotView(side)->setPicture(placeholderView(side)->picture());
}

void TfrmCartoline::btnAcquisisciFotoClick(PhotoFiles::Side)
{
    openPendingScreen(QStringLiteral("TfrmWebCam"), QStringLiteral(" Cattura foto con webcam"));
}

void TfrmCartoline::btnZoomFotoClick(PhotoFiles::Side)
{
    openPendingScreen(QStringLiteral("TfrmZoom"), QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));
}

// ---------------------------------------------------------------- other screens

void TfrmCartoline::cmdFileClick()
{
    openPendingScreen(QStringLiteral("TfrmAllegaCartella"), QStringLiteral(" Allega file"));
}

void TfrmCartoline::openPendingScreen(const QString &name, const QString &title)
{
    QDialog dialog(this);
    dialog.setObjectName(name);
    dialog.setWindowTitle(title);
    dialog.resize(640, 420);
    dialog.exec();
}

void TfrmCartoline::cmdGuidaClick()
{
    m_context.guide(this, HelpTopic::Editor);
}

void TfrmCartoline::cmdEsciClick()
{
    close();
}
