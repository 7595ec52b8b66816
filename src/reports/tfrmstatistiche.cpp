/*
 * Shows a catalog's statistics in a fixed-size modal dialog while a StatsReader reads the catalog
 * in the background. The constructor starts the reading and builds the figures panel, the top
 * cards table, the tabbed chart area and the buttons. It then keeps the chart, the tabs, the
 * measure options and the output buttons disabled behind a progress panel. When readingFinished
 * arrives, it stores the figures and the history, fills the labels and the table, and draws the
 * chart for the current tab and measure. Later tab and measure changes redraw the chart. Saving
 * renders the chart to a PNG, printing renders it into the statistics report, and closing cancels
 * any reading still running.
 */
#include "reports/tfrmstatistiche.h"

#include "reports/chartimage.h"
#include "reports/reportengine.h"
#include "reports/statisticscharts.h"
#include "reports/statisticsprinting.h"
#include "reports/statisticstemplate.h"
#include "search/statsreader.h"
#include "search/topcardsmodel.h"
#include "store/catalogaccessmessage.h"
#include "store/catalogfile.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/screenparts.h"
#include "ui/windowplacement.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTableView>

#include <array>

namespace {

// Size of the panel that holds every control; the geometries below are in its coordinates.
constexpr QSize kPanel(948, 628);

// The value labels of the headline figures, in the order of
// StatisticsText::headline().
constexpr std::array<const char16_t *, StatisticsText::HeadlineLines> kValueNames = {
    u"lblCarte",           u"lblValoreTotale", u"lblValoreMedio",  u"lblCarteInVendita",
    u"lblValoreInVendita", u"lblSenzaValore",  u"lblNonLeggibili",
};
// The row of the unreadable values, whose note lists their positions.
constexpr int kUnreadableRow = 6;

// This order is the order of the first six tabs, and showChart picks the grouping by the tab
// index, so a change here must keep both in step.
const std::array<CatalogStats::Grouping, CatalogStats::GroupingCount> kGroupings = {
    CatalogStats::Grouping::Set,      CatalogStats::Grouping::Rarity, CatalogStats::Grouping::Year,
    CatalogStats::Grouping::Language, CatalogStats::Grouping::Place,  CatalogStats::Grouping::Condition,
};

QString readFailureMessage()
{
    return CatalogAccessMessage::text();
}

QString imageNotSavedMessage()
{
    return QStringLiteral("Attenzione: non è stato possibile salvare l'immagine del grafico.\r\n\r\n"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella scelta e che il disco "
                          "non sia pieno.");
}

QString printFailureMessage()
{
    return QStringLiteral("Attenzione: la stampa non è andata a buon fine.");
}

QString refusedMessage()
{
    return QStringLiteral(
        "Attenzione: la stampa non è andata a buon fine.\n\r\n\rLa stampante non ha accettato il documento, oppure "
        "non è stato possibile scrivere il file PDF scelto. Accertarsi che la stampante sia accesa e collegata, "
        "oppure scegliere un'altra cartella per il file PDF.");
}

// A file name for the picture of a chart, free of characters file systems
// refuse.
QString imageName(const QString &catalogName, const QString &chartTitle)
{
    QString name = catalogName + QStringLiteral(" - ") + chartTitle;
    for (QChar &c : name) {
        if (QStringView(u"\\/:*?\"<>|").contains(c) || c.unicode() < 32)
            c = u'_';
    }
    return name + QStringLiteral(".png");
}

QLabel *label(const QString &name, const QString &text, QRgb colour, int pixels, bool bold, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    // The transparent background lets the label take the colour of the frame or panel beneath it.
    l->setStyleSheet(ScreenParts::textStyle(colour, pixels, bold) + QStringLiteral(" background: transparent;"));
    return l;
}

} // namespace

TfrmStatistiche::TfrmStatistiche(const AppContext &context, const QString &catalogPath, const QString &catalogName,
                                 std::function<bool(qint64 position)> openRecord, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_catalogPath(catalogPath)
    , m_catalogName(catalogName)
    , m_openRecord(std::move(openRecord))
    , m_reader(new StatsReader(this))
    , m_topCards(new TopCardsModel(this))
{
    // The catalog is read while the window is built and shown; what was
    // read arrives through the event loop, once the controls are there.
    m_reader->start(m_catalogPath, m_catalogName);

    setObjectName(QStringLiteral("TfrmStatistiche"));
    setWindowTitle(QStringLiteral(" Statistiche dell'archivio"));
    WindowPlacement::setTitleButtons(this, WindowPlacement::TitleButtons::Close);
    setFixedSize(ClientSize);
    setModal(true);

    QWidget *panel = ScreenParts::dialogPanel(this, kPanel);
    ScreenParts::heading(panel, QStringLiteral(":/reports/statistics.svg"),
                         QStringLiteral("Statistiche dell'archivio"),
                         QStringLiteral("Archivio %1: valore di mercato, ripartizione delle carte e andamento del "
                                        "valore.")
                             .arg(catalogName));

    // The build order matters: buildFigures fills its captions through showFigures from the still
    // empty figures, and buildButtons sets a tab order across controls the earlier builders
    // create.
    buildFigures(panel);
    buildTopCards(panel);
    buildChartArea(panel);
    buildButtons(panel);

    // These are connected only after every control exists, because the handlers use the labels,
    // the table and the chart view.
    connect(m_reader, &StatsReader::progressed, this, &TfrmStatistiche::readingProgressed);
    connect(m_reader, &StatsReader::finished, this, &TfrmStatistiche::readingFinished);
    // Until the reading ends, the progress panel covers the chart area. The tabs, the measure
    // options and the image and print buttons stay disabled.
    setReading(true);
}

TfrmStatistiche::~TfrmStatistiche() = default;

void TfrmStatistiche::buildFigures(QWidget *panel)
{
    shpFigure = new QFrame(panel);
    shpFigure->setObjectName(QStringLiteral("shpFigure"));
    shpFigure->setStyleSheet(QStringLiteral("QFrame#shpFigure { background: %2; border: 1px solid %1; "
                                            "border-radius: 6px; }")
                                 .arg(Palette::css(Palette::LightSteelBlue), Palette::css(Palette::White)));
    shpFigure->setGeometry(20, 82, 380, 222);
    auto *grid = new QGridLayout(shpFigure);
    grid->setContentsMargins(12, 8, 12, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    // Each figure on a row of its own, and under it a note when it has one
    // (the positions of unreadable values, a total that overflowed).
    for (int i = 0; i < StatisticsText::HeadlineLines; ++i) {
        // Captions are named lblDidascalia01 to lblDidascalia07, with the number padded to two
        // digits with a zero.
        auto *caption = label(QStringLiteral("lblDidascalia%1").arg(i + 1, 2, 10, QLatin1Char('0')), QString(),
                              Palette::HeadingBlue, 11, true, shpFigure);
        auto *value = label(QString::fromUtf16(kValueNames[i]), QStringLiteral("…"), Palette::BodyText, 13, true,
                            shpFigure);
        // Values are right-aligned and selectable with the mouse so a figure can be copied.
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto *note = label(QString::fromUtf16(kValueNames[i]) + QStringLiteral("Nota"), QString(), Palette::AlertRed,
                           11, false, shpFigure);
        note->setWordWrap(true);
        note->hide();
        // Figure i takes grid row 2i, and its note takes row 2i+1 across both columns, so the
        // seventh figure's note sits on row 13.
        grid->addWidget(caption, 2 * i, 0);
        grid->addWidget(value, 2 * i, 1);
        grid->addWidget(note, 2 * i + 1, 0, 1, 2);
        m_captions.append(caption);
        m_values.append(value);
        m_notes.append(note);
    }
    grid->setColumnStretch(0, 1);
    // The empty row 14 takes all spare height, which keeps the figures packed at the top of the
    // frame.
    grid->setRowStretch(2 * StatisticsText::HeadlineLines, 1);
    // Fills the captions from empty figures so they show during the reading. showFigures needs
    // m_captions, m_values and m_notes complete, one entry per headline line.
    showFigures();
    // The values computed from empty figures are replaced by an ellipsis until the reading ends.
    for (QLabel *value : std::as_const(m_values))
        value->setText(QStringLiteral("…"));
}

void TfrmStatistiche::buildTopCards(QWidget *panel)
{
    label(QStringLiteral("lblDieci"), QStringLiteral("Le dieci carte di maggior valore"), Palette::HeadingBlue, 13,
          true, panel)
        ->setGeometry(20, 314, 380, 20);

    tblCarte = new QTableView(panel);
    tblCarte->setObjectName(QStringLiteral("tblCarte"));
    tblCarte->setModel(m_topCards);
    tblCarte->setGeometry(20, 338, 380, 216);
    tblCarte->setFont(Fonts::verdana(11));
    tblCarte->verticalHeader()->hide();
    tblCarte->verticalHeader()->setDefaultSectionSize(19);
    tblCarte->horizontalHeader()->setFont(Fonts::verdana(11, true));
    tblCarte->horizontalHeader()->setHighlightSections(false);
    tblCarte->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every column has a fixed width except Name, which stretches over what the other four leave
    // of the 380 pixels.
    tblCarte->horizontalHeader()->setSectionResizeMode(TopCardsModel::Name, QHeaderView::Stretch);
    tblCarte->setColumnWidth(TopCardsModel::Rank, 28);
    tblCarte->setColumnWidth(TopCardsModel::Set, 84);
    tblCarte->setColumnWidth(TopCardsModel::Number, 56);
    tblCarte->setColumnWidth(TopCardsModel::Value, 96);
    tblCarte->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblCarte->setSelectionMode(QAbstractItemView::SingleSelection);
    tblCarte->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblCarte->setWordWrap(false);
    tblCarte->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tblCarte->setStyleSheet(QStringLiteral("QTableView { background: %7; color: %8; border: 1px solid %1;"
                                           " gridline-color: %2; }"
                                           "QTableView::item:selected { background: %3; color: %7; }"
                                           "QHeaderView::section { background: %4; color: %5; border: none;"
                                           " border-right: 1px solid %6; border-bottom: 1px solid %6;"
                                           " padding: 1px 4px; }")
                                .arg(Palette::css(Palette::PanelBorder), Palette::css(Palette::GridLine),
                                     Palette::css(Palette::ButtonBlue), Palette::css(Palette::GridHeader),
                                     Palette::css(Palette::HeadingBlue), Palette::css(Palette::GridHeaderRule),
                                     Palette::css(Palette::White), Palette::css(Palette::Black)));
    connect(tblCarte, &QTableView::doubleClicked, this, &TfrmStatistiche::tblCarteDblClick);

    lblRigo = label(QStringLiteral("lblRigo"), QStringLiteral("Fare doppio clic su una carta per richiamarne la scheda"),
                    Palette::HeadingBlue, 11, false, panel);
    lblRigo->setGeometry(20, 558, 380, 18);
}

void TfrmStatistiche::buildChartArea(QWidget *panel)
{
    tabRipartizione = new QTabBar(panel);
    tabRipartizione->setObjectName(QStringLiteral("tabRipartizione"));
    // Tab indexes 0 to 5 follow kGroupings, and the history tab is added after them.
    for (const CatalogStats::Grouping grouping : kGroupings)
        tabRipartizione->addTab(StatisticsText::groupingName(grouping));
    tabRipartizione->addTab(QStringLiteral("Andamento"));
    tabRipartizione->setExpanding(false);
    tabRipartizione->setDrawBase(false);
    tabRipartizione->setCursor(Qt::PointingHandCursor);
    tabRipartizione->setStyleSheet(
        QStringLiteral("QTabBar::tab { %6 color: %1;"
                       " background: %2; border: 1px solid %3; border-bottom: none; border-top-left-radius: 5px;"
                       " border-top-right-radius: 5px; padding: 4px 9px; margin-right: 2px; }"
                       "QTabBar::tab:selected { background: %7; color: %4; }"
                       "QTabBar::tab:hover:!selected { background: %5; }")
            .arg(Palette::css(Palette::HeadingBlue), Palette::css(Palette::GridHeader),
                 Palette::css(Palette::PanelBorder), Palette::css(Palette::ButtonBlue),
                 Palette::css(Palette::AliceBlue), Fonts::css(Fonts::verdana(12, true)),
                 Palette::css(Palette::White)));
    tabRipartizione->setGeometry(414, 82, 514, 28);
    // This is connected after the tabs are added, so adding them does not call
    // tabRipartizioneChanged.
    connect(tabRipartizione, &QTabBar::currentChanged, this, &TfrmStatistiche::tabRipartizioneChanged);

    auto *frame = new QFrame(panel);
    frame->setObjectName(QStringLiteral("shpGrafico"));
    frame->setStyleSheet(
        QStringLiteral("QFrame#shpGrafico { background: %2; border: 1px solid %1; }")
            .arg(Palette::css(Palette::PanelBorder), Palette::css(Palette::White)));
    frame->setGeometry(414, 109, 514, 445);

    const QString radioStyle = ScreenParts::textStyle(Palette::HeadingBlue, 12, true)
        + QStringLiteral(" background: %1;").arg(Palette::css(Palette::White));
    label(QStringLiteral("lblMisura"), QStringLiteral("Mostra:"), Palette::HeadingBlue, 12, false, frame)
        ->setGeometry(12, 8, 60, 20);
    optValore = new QRadioButton(QStringLiteral("Valore"), frame);
    optValore->setObjectName(QStringLiteral("optValore"));
    optValore->setStyleSheet(radioStyle);
    optValore->setGeometry(72, 8, 90, 20);
    optValore->setChecked(true);
    optNumero = new QRadioButton(QStringLiteral("Numero di carte"), frame);
    optNumero->setObjectName(QStringLiteral("optNumero"));
    optNumero->setStyleSheet(radioStyle);
    optNumero->setGeometry(162, 8, 160, 20);
    for (QRadioButton *option : {optValore, optNumero})
        option->setCursor(Qt::PointingHandCursor);
    // Only optValore is watched. The two radio buttons share a parent and exclude each other, so
    // choosing either one toggles optValore, and the handler reads its state.
    connect(optValore, &QRadioButton::toggled, this, &TfrmStatistiche::optValoreToggled);

    chtGrafico = new QChartView(frame);
    chtGrafico->setObjectName(QStringLiteral("chtGrafico"));
    chtGrafico->setRenderHint(QPainter::Antialiasing);
    chtGrafico->setFrameShape(QFrame::NoFrame);
    chtGrafico->setBackgroundBrush(QColor(Palette::White));
    chtGrafico->setGeometry(4, 32, 506, 384);
    // The chart view stays hidden during the reading; setReading(false) shows it.
    chtGrafico->hide();

    lblNota = label(QStringLiteral("lblNota"), QString(), Palette::Slate, 11, false, frame);
    lblNota->setGeometry(12, 418, 490, 20);

    // While the catalog is read: what is happening, how far, and the way out.
    panLettura = new QFrame(frame);
    panLettura->setObjectName(QStringLiteral("panLettura"));
    panLettura->setStyleSheet(QStringLiteral("QFrame#panLettura { background: transparent; }"));
    // The 400-pixel panel is centred in the 514-pixel frame: (514 − 400) / 2 = 57.
    panLettura->setGeometry(57, 150, 400, 130);
    lblLettura = label(QStringLiteral("lblLettura"), QStringLiteral("Lettura dell'archivio in corso. Attendere..."),
                       Palette::AlertRed, 13, true, panLettura);
    lblLettura->setAlignment(Qt::AlignCenter);
    lblLettura->setGeometry(0, 0, 400, 22);
    prgLettura = new QProgressBar(panLettura);
    prgLettura->setObjectName(QStringLiteral("prgLettura"));
    prgLettura->setGeometry(20, 34, 360, 22);
    // The bar works in percent; readingProgressed converts the reader's counts.
    prgLettura->setRange(0, 100);
    prgLettura->setValue(0);
    prgLettura->setFormat(QStringLiteral("%p%"));
    prgLettura->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid %1; border-radius: 4px; background: %4;"
                                             " text-align: center; %5 color: %2; }"
                                             "QProgressBar::chunk { background: %3; border-radius: 3px; }")
                                  .arg(Palette::css(Palette::PanelBorder), Palette::css(Palette::HeadingBlue),
                                       Palette::css(Palette::ButtonTop), Palette::css(Palette::White),
                                       Fonts::css(Fonts::verdana(11))));
    btnAnnulla = ScreenParts::button(QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), panLettura);
    btnAnnulla->move(140, 74);
    // Cancelling goes through reject, which also stops the reader.
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmStatistiche::btnAnnullaClick);
}

void TfrmStatistiche::buildButtons(QWidget *panel)
{
    btnSalvaImmagine = ScreenParts::button(QStringLiteral("btnSalvaImmagine"), QStringLiteral("Salva immagine"), panel);
    btnSalvaImmagine->setFixedSize(150, 36);
    btnSalvaImmagine->move(522, 574);
    btnStampa = ScreenParts::button(QStringLiteral("btnStampa"), QStringLiteral("Stampa"), panel);
    btnStampa->move(680, 574);
    btnChiudi = ScreenParts::button(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), panel);
    btnChiudi->move(808, 574);
    connect(btnSalvaImmagine, &QPushButton::clicked, this, &TfrmStatistiche::btnSalvaImmagineClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmStatistiche::btnStampaClick);
    // Chiudi goes through reject as well, so it too cancels a reading still running.
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    // Keyboard order runs from the tabs through the measure options and the table to the buttons
    // from left to right.
    setTabOrder(tabRipartizione, optValore);
    setTabOrder(optValore, optNumero);
    setTabOrder(optNumero, tblCarte);
    setTabOrder(tblCarte, btnSalvaImmagine);
    setTabOrder(btnSalvaImmagine, btnStampa);
    setTabOrder(btnStampa, btnChiudi);
}

// ---------------------------------------------------------------- reading

void TfrmStatistiche::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show the program asks for centres the window and sets the focus. Spontaneous
    // shows, such as the window system restoring the window, and later shows leave it as it is.
    if (event->spontaneous() || m_shown)
        return;
    m_shown = true;
    WindowPlacement::centreOnScreen(this);
    FormShow();
}

void TfrmStatistiche::FormShow()
{
    // During the reading the tabs are disabled, so the focus goes to Annulla instead.
    if (isReading())
        btnAnnulla->setFocus(Qt::OtherFocusReason);
    else
        tabRipartizione->setFocus(Qt::OtherFocusReason);
}

bool TfrmStatistiche::isReading() const
{
    // m_read becomes true in readingFinished and never goes back to false.
    return !m_read;
}

void TfrmStatistiche::setReading(bool reading)
{
    panLettura->setVisible(reading);
    chtGrafico->setVisible(!reading);
    for (QWidget *w : {static_cast<QWidget *>(btnSalvaImmagine), static_cast<QWidget *>(btnStampa),
                       static_cast<QWidget *>(tabRipartizione), static_cast<QWidget *>(optValore),
                       static_cast<QWidget *>(optNumero)})
        w->setEnabled(!reading);
}

void TfrmStatistiche::readingProgressed(qint64 done, qint64 total)
{
    // For example, 250 done of 1000 gives 25. A total of zero shows a full bar instead of dividing
    // by zero.
    prgLettura->setValue(total > 0 ? int(done * 100 / total) : 100);
}

void TfrmStatistiche::readingFinished()
{
    const StatsReader::Reading &reading = m_reader->reading();
    using Outcome = CatalogStats::Result::Outcome;
    // A cancelled reading leaves m_read false and shows nothing in a dialog that is closing.
    if (reading.stats.outcome == Outcome::Cancelled)
        return; // the screen is closing
    // This is set before the failure check, so the dialog counts as read even when it closes on
    // the error.
    m_read = true;
    if (reading.stats.outcome == Outcome::Unreadable) {
        // A catalog deleted meanwhile reads as an empty one, as everywhere
        // else; any other failure is the catalog-access message.
        if (reading.stats.failure != CatalogFile::Failure::NotFound) {
            m_context.dialogs->message(this, Dialogs::Kind::Error, readFailureMessage());
            // QDialog::reject is called directly, skipping this class's override, since the
            // reading is already over.
            QDialog::reject();
            return;
        }
        // Empty figures still carry the catalog name, which the printout shows.
        m_figures = CatalogStats::Figures{};
        m_figures.catalogName = m_catalogName;
    } else {
        m_figures = reading.stats.figures;
    }
    m_history = reading.history.entries;
    showFigures();
    m_topCards->setCards(m_figures.mostValuable);
    // The figures and the table are filled before the chart area shows, and showChart uses the
    // m_figures and m_history set just above.
    setReading(false);
    showChart();
    tabRipartizione->setFocus(Qt::OtherFocusReason);
    emit figuresShown();
}

void TfrmStatistiche::showFigures()
{
    const QList<StatisticsText::Line> lines = StatisticsText::headline(m_figures);
    // Lines are indexed by the label lists. headline returns HeadlineLines lines, the same count
    // the labels were built with.
    for (int i = 0; i < m_values.size(); ++i) {
        const StatisticsText::Line &line = lines.at(i);
        m_captions.at(i)->setText(line.caption);
        m_values.at(i)->setText(line.value);
        m_notes.at(i)->setText(line.note);
        // Alert notes are red and other notes slate. The style is set on every fill because a
        // note's alert can change between fills.
        m_notes.at(i)->setStyleSheet(ScreenParts::textStyle(line.alert ? Palette::AlertRed : Palette::Slate, 11)
                                     + QStringLiteral(" background: transparent;"));
        m_notes.at(i)->setVisible(!line.note.isEmpty());
    }
    // Every unreadable position, for a look when the note shows only the
    // first few.
    m_notes.at(kUnreadableRow)->setToolTip(m_figures.unreadablePositions.isEmpty()
                                               ? QString()
                                               : StatisticsText::positions(m_figures.unreadablePositions, 200));
}

// ---------------------------------------------------------------- charts

void TfrmStatistiche::showChart()
{
    const bool history = m_view == View::History;
    // The history chart has no measure to choose, so both options are disabled while it shows.
    optValore->setEnabled(!history);
    optNumero->setEnabled(!history);
    QChart *chart = nullptr;
    if (history) {
        chart = StatisticsCharts::history(m_history);
        lblNota->setText(QStringLiteral("Un punto per ogni giorno in cui il valore dell'archivio è cambiato."));
    } else {
        // For a grouping view the value of m_view is the tab index, which indexes kGroupings.
        const CatalogStats::Grouping grouping = kGroupings[std::size_t(m_view)];
        const QList<StatisticsText::Bar> bars =
            StatisticsText::bars(m_figures.groups(grouping), grouping, m_measure, MostBars);
        chart = StatisticsCharts::bars(bars, StatisticsText::chartTitle(grouping, m_measure), m_measure);
        // Only the merged bar is marked as others, and bars appends it last, so the last bar shows
        // whether groups were merged.
        const bool others = !bars.isEmpty() && bars.constLast().others;
        lblNota->setText(others ? QStringLiteral("Sono indicati i %1 gruppi maggiori; gli altri sono riuniti "
                                                 "nell'ultima barra.")
                                      .arg(MostBars)
                                : QString());
    }
    // The view owns its chart and deletes the one it showed before.
    QChart *old = chtGrafico->chart();
    chtGrafico->setChart(chart);
    // The old chart is deleted only after the view holds the new one. On the first call old is
    // null and delete does nothing.
    delete old;
}

QImage TfrmStatistiche::chartImage(QSize size) const
{
    const QSize shown = chtGrafico->viewport()->size();
    // An empty size draws the chart at the size shown on the screen.
    if (size.isEmpty())
        size = shown;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(Palette::White));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The scene drawn afresh at the size asked for: sharp at any size.
    chtGrafico->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), QRect(QPoint(0, 0), shown));
    painter.end();
    return image;
}

void TfrmStatistiche::tabRipartizioneChanged(int index)
{
    // View(index) relies on the enumeration following the order of the tabs.
    m_view = View(index);
    // Charts are built only from figures already read; readingFinished draws the current view
    // itself.
    if (!isReading())
        showChart();
}

void TfrmStatistiche::optValoreToggled()
{
    m_measure = optValore->isChecked() ? StatisticsText::Measure::Value : StatisticsText::Measure::Count;
    if (!isReading())
        showChart();
}

// ---------------------------------------------------------------- actions

void TfrmStatistiche::tblCarteDblClick(const QModelIndex &index)
{
    // An invalid index or a missing callback makes the double-click do nothing.
    if (!index.isValid() || !m_openRecord)
        return;
    // The card shown in the editor, after its question about unsaved
    // changes; the screen stays when the editor keeps its card.
    if (m_openRecord(m_topCards->position(index.row())))
        accept();
}

void TfrmStatistiche::btnSalvaImmagineClick()
{
    // With no chart set, the suggested file name gets an empty title.
    const QString title = chtGrafico->chart() ? chtGrafico->chart()->title() : QString();
    const QString path = m_context.dialogs->saveFileName(
        this, Dialogs::FileDialog::ChartImage, QStringLiteral("Salva l'immagine del grafico"),
        QStringLiteral("Immagini PNG (*.png)"), imageName(m_catalogName, title), QStringLiteral("png"));
    // An empty path means the save dialog was cancelled, so nothing is written.
    if (path.isEmpty())
        return;
    // Twice the size on screen, so the picture stays sharp when printed or
    // enlarged.
    if (!ChartImage::savePng(chartImage(chtGrafico->viewport()->size() * 2), path).ok)
        m_context.dialogs->message(this, Dialogs::Kind::Warning, imageNotSavedMessage());
}

void TfrmStatistiche::btnStampaClick()
{
    // Each print builds a new engine from the design, so no earlier printout's text carries over.
    ReportEngine engine(StatisticsTemplate::create(), QStringLiteral("repStatistiche"), nullptr);
    // The chart is drawn at its box's size in pixels at print resolution, so the report does not
    // scale the picture.
    const QSize box = StatisticsPrinting::chartPixels(engine.report());
    if (!StatisticsPrinting::fill(engine.report(), m_figures, chartImage(box), QDateTime::currentDateTime())) {
        m_context.dialogs->message(this, Dialogs::Kind::Warning, printFailureMessage());
        return;
    }
    // This runs from inside the preview, so its messages are parented to the preview window.
    // Printed and Cancelled need no message.
    auto print = [this, &engine](QWidget *preview) {
        switch (engine.print(*m_context.dialogs, preview)) {
        case ReportEngine::PrintOutcome::Printed:
        case ReportEngine::PrintOutcome::Cancelled:
            break;
        case ReportEngine::PrintOutcome::NothingPrepared:
            m_context.dialogs->message(preview, Dialogs::Kind::Warning, printFailureMessage());
            break;
        case ReportEngine::PrintOutcome::Refused:
            m_context.dialogs->message(preview, Dialogs::Kind::Warning, refusedMessage());
            break;
        }
    };
    // Any preview outcome other than Closed is reported with the general print failure message.
    if (engine.showPreview(this, print) != ReportEngine::PreviewOutcome::Closed)
        m_context.dialogs->message(this, Dialogs::Kind::Warning, printFailureMessage());
}

void TfrmStatistiche::btnAnnullaClick()
{
    // Annulla closes the dialog the same way as Chiudi and the window's close button.
    reject();
}

void TfrmStatistiche::reject()
{
    // Closing while the catalog is read stops the reading; the worker is
    // waited for when the screen goes.
    m_reader->cancel();
    // The reader is cancelled before the dialog closes; a reading that then ends as Cancelled is
    // ignored by readingFinished.
    QDialog::reject();
}
