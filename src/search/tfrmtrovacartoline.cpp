/*
 * Builds the find screen as two panels of the same size in the same place: a filter panel with ten
 * captioned boxes, shown first, and the results panel made by makePanel, hidden until a search
 * succeeds. Pressing Cerca shows a waiting line and paints it at once; the click then pairs each
 * box's text with its catalog field in a SearchFilter, runs the catalog search, fills the results
 * panel and swaps the panels only if the search completed. Enter in a box moves to the next box in
 * a ring, and done hides the waiting line on every way out.
 */
#include "search/tfrmtrovacartoline.h"

#include "store/catalogaccessmessage.h"
#include "search/catalogsearch.h"
#include "ui/focusglow.h"
#include "ui/gradientwidget.h"
#include "search/searchfilter.h"
#include "search/summarymodel.h"
#include "search/summarypanel.h"
#include "search/summaryprinting.h"
#include "store/tscheda.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/screenparts.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// One filter box: the object name of its line edit, its caption, the catalog field it filters and
// the object name of its focus highlight. The order of kBoxes fixes the layout, the tab order and
// the order of the filter.
struct FilterBox
{
    const char *name;
    const char *caption; // UTF-8
    TScheda::Field field;
    const char *glow;
};

// Laid out in two columns, row by row; Enter moves to the next one, the last
// back to the first.
constexpr std::array<FilterBox, TfrmTrovaCartoline::BoxCount> kBoxes{{
    {"txtTitolo", "Nome carta:", TScheda::Titolo, "effCampo01"},
    {"txtTipologia", "Set:", TScheda::Tipologia, "effCampo02"},
    {"txtEditore", "Tipo carta:", TScheda::Editore, "effCampo09"},
    {"txtSerie", "Numero carta:", TScheda::Serie, "effCampo10"},
    {"txtDescrizione", "Descrizione carta:", TScheda::Descrizione, "effCampo05"},
    {"txtAnno", "Anno di uscita:", TScheda::Anno, "effCampo06"},
    {"txtMittente", "Evolve da:", TScheda::Mittente, "effCampo07"},
    {"txtCarta", "Numero Pokédex:", TScheda::Carta, "effCampo08"},
    {"txtTesto", "Testo carta:", TScheda::Testo, "effCampo03"},
    {"txtNote", "Note:", TScheda::Note, "effCampo04"},
}};

// The card editor is the only screen that opens this one; the hidden marker
// lblMemory says so.
const QString kFromEditor = QStringLiteral("cartoline");

} // namespace

// The filter panel is a child of background(), placed at panelPosition() with the size of
// SummaryPanel, so it covers exactly the spot of the results panel that makePanel creates next;
// that panel is then hidden so that only the filters show.
TfrmTrovaCartoline::TfrmTrovaCartoline(const AppContext &context, const QString &catalogPath,
                                       std::function<bool(qint64 position)> openRecord, QWidget *parent)
    : SummaryDialog(context, catalogPath, std::move(openRecord), SummaryPrinting::archiveTitle(), parent)
{
    setObjectName(QStringLiteral("TfrmTrovaCartoline"));
    setWindowTitle(QStringLiteral(" Trova carte Pokémon in archivio"));

    auto *filters = new GradientWidget(QColor(Palette::White), QColor(Palette::PanelShade), background());
    filters->setBorder(QColor(Palette::PanelBorder), 2);
    filters->setFixedSize(SummaryPanel::PanelSize);
    filters->move(panelPosition());
    panAvvio = filters;
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    buildFilterPanel();

    makePanel(QStringLiteral(":/search/magnifier.svg"), QStringLiteral("Carte trovate in archivio"),
              QStringLiteral("Le carte che corrispondono ai campi di ricerca compilati."), true);
    panContainer->hide();
}

void TfrmTrovaCartoline::buildFilterPanel()
{
    ScreenParts::heading(panAvvio, QStringLiteral(":/search/magnifier.svg"),
                         QStringLiteral("Trova carte Pokémon in archivio"),
                         QStringLiteral("Scrivere il testo da cercare in uno o più campi, poi premere \"Cerca\"."));

    const QString captionStyle =
        ScreenParts::textStyle(Palette::HeadingBlue, 12, true) + QStringLiteral(" background: transparent;");
    ScreenParts::BoxStyle style;
    style.border = Palette::FilterBorder;
    const QString boxStyle = ScreenParts::lineEditStyle(style);
    const QFont boxFont = Fonts::verdana(12, true);

    for (int i = 0; i < BoxCount; ++i) {
        const FilterBox &info = kBoxes[i];
        // Box i goes to column i % 2 and row i / 2. For example box 5, txtAnno, lands in the right
        // column, third row, at x 466 and y 82 + 2 * 62 = 206, with its edit box 26 pixels lower
        // at 232.
        const int column = i % 2;
        const int row = i / 2;
        const int x = column == 0 ? 44 : 466;
        const int y = 82 + row * 62;

        auto *caption = new QLabel(QString::fromUtf8(info.caption), panAvvio);
        // Captions are numbered from 1 with two digits, lblCampo01 to lblCampo10.
        caption->setObjectName(QStringLiteral("lblCampo%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        caption->setStyleSheet(captionStyle);
        caption->setGeometry(x, y, 320, 18);

        auto *box = new QLineEdit(panAvvio);
        box->setObjectName(QString::fromLatin1(info.name));
        box->setFont(boxFont);
        box->setStyleSheet(boxStyle);
        box->setGeometry(x, y + 26, 320, 22);
        // Enter in any box reaches eventFilter, which finds the box in m_boxes.
        box->installEventFilter(this);
        m_boxes[i] = box;

        // The highlight lives as the box's sibling and needs no handle.
        auto *glow = new FocusGlow(box);
        glow->setObjectName(QString::fromLatin1(info.glow));
    }

    auto *hint =
        new QLabel(QStringLiteral("Il testo viene cercato in qualunque punto del campo, senza distinguere maiuscole e "
                                  "minuscole. I campi lasciati vuoti non vengono considerati; con tutti i campi vuoti "
                                  "vengono elencate tutte le carte dell'archivio."),
                   panAvvio);
    hint->setObjectName(QStringLiteral("lblSpiegazione"));
    hint->setWordWrap(true);
    hint->setStyleSheet(ScreenParts::textStyle(Palette::Slate, 11));
    hint->setGeometry(44, 398, 742, 44);

    lblAttendere = new QLabel(QStringLiteral("Ricerca schede in corso. Attendere..."), panAvvio);
    lblAttendere->setObjectName(QStringLiteral("lblAttendere"));
    lblAttendere->setStyleSheet(ScreenParts::textStyle(Palette::AlertRed, 13, true));
    lblAttendere->setGeometry(44, 482, 440, 22);
    lblAttendere->hide();

    // Hidden; each search writes filter.count() into it.
    lblConta = new QLabel(panAvvio);
    lblConta->setObjectName(QStringLiteral("lblConta"));
    lblConta->hide();
    lblMemory = new QLabel(kFromEditor, panAvvio);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();

    btnCerca = ScreenParts::button(QStringLiteral("btnCerca"), QStringLiteral("Cerca"), panAvvio);
    btnCerca->move(560, 474);
    btnAnnulla = ScreenParts::button(QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi"), panAvvio);
    btnAnnulla->move(690, 474);

    // Tab runs through the boxes in kBoxes order, then Cerca and Chiudi; Enter differs, going from
    // the last box back to the first.
    for (int i = 0; i + 1 < BoxCount; ++i)
        setTabOrder(m_boxes[i], m_boxes[i + 1]);
    setTabOrder(m_boxes[BoxCount - 1], btnCerca);
    setTabOrder(btnCerca, btnAnnulla);

    // pressed fires on mouse down, before clicked on release, so the waiting line is already
    // painted when the search in btnCercaClick starts.
    connect(btnCerca, &QPushButton::pressed, this, &TfrmTrovaCartoline::btnCercaMouseDown);
    connect(btnCerca, &QPushButton::clicked, this, &TfrmTrovaCartoline::btnCercaClick);
    // Closing goes through reject and so through done.
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmTrovaCartoline::FormShow()
{
    panContainer->resetFind();
    // Each showing starts with focus in the first box.
    m_boxes[0]->setFocus(Qt::OtherFocusReason);
}

bool TfrmTrovaCartoline::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (int i = 0; i < BoxCount; ++i) {
                if (watched == m_boxes[i]) {
                    // (i + 1) % BoxCount wraps around: Enter in the tenth box, index 9, goes back
                    // to index 0.
                    m_boxes[(i + 1) % BoxCount]->setFocus(Qt::TabFocusReason);
                    return true;
                }
            }
        }
    }
    // Other keys and other events go to the default dialog handling.
    return QDialog::eventFilter(watched, event);
}

void TfrmTrovaCartoline::btnCercaMouseDown()
{
    lblAttendere->show();
    // The search runs before the event loop gets back: paint the line now.
    if (lblAttendere->isVisible())
        lblAttendere->repaint();
}

void TfrmTrovaCartoline::btnCercaClick()
{
    SearchFilter filter;
    for (int i = 0; i < BoxCount; ++i)
        filter.add(kBoxes[i].field, m_boxes[i]->text());
    lblConta->setText(QString::number(filter.count()));

    CatalogSearch::Result result = CatalogSearch::find(m_catalogPath, filter);
    // The list is filled before the outcome is checked, so after a failure the results panel holds
    // what could be listed, but it stays hidden behind the filters.
    panContainer->setEntries(std::move(result.entries), result.totals);
    lblAttendere->hide();
    // Only a completed search swaps the panels; any other outcome shows the catalog access message
    // and leaves the filters on screen for another try.
    if (result.outcome != CatalogSearch::Outcome::Done) {
        m_context.dialogs->message(this, Dialogs::Kind::Plain, CatalogAccessMessage::text());
        return;
    }

    panContainer->show();
    panAvvio->hide();
    // Each new list starts with no last find text and an empty find box.
    panContainer->resetFind();
    panContainer->focusFindBox();
}

void TfrmTrovaCartoline::done(int result)
{
    // A press on Cerca that is released off the button shows the line without a click to hide it
    // again; hiding it here clears it on any way out.
    lblAttendere->hide();
    SummaryDialog::done(result);
}
