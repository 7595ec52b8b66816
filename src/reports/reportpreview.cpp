/*
 * Shows a prepared report as a column of PageView widgets inside a scroll area, under a bar with
 * print, zoom, full screen and close. The dialog keeps its own copy of the report, and every
 * PageView holds a reference to that copy, so the pages stay valid as long as the dialog. Zoom
 * changes go through setZoom(), which updates the combo box and resizes each page. Printing is
 * handed to the caller's action, which receives the dialog as parent.
 */
#include "reports/reportpreview.h"

#include "reports/reportrenderer.h"
#include "ui/windowplacement.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// One page, painted straight from the prepared report at the zoom asked
// for: no page images are kept, however long the report.
class PageView final : public QWidget
{
public:
    // `prepared` must outlive the view; the dialog passes its own member, and `page` must be a
    // valid index into its pages.
    PageView(const PreparedReport &prepared, int page, QWidget *parent)
        : QWidget(parent)
        , m_prepared(prepared)
        , m_page(page)
    {
        setObjectName(QStringLiteral("pagina%1").arg(page + 1));
        // paintEvent() fills the whole widget white itself, so Qt need not clear the background
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void setZoom(double zoom)
    {
        m_zoom = zoom;
        // The fixed size is the page size in units times the zoom, e.g. 793.7 × 1122.5 at 1.0
        // becomes about 396 × 561 at 0.5; the layout and scroll area follow it.
        setFixedSize((m_prepared.pageSize * zoom).toSize());
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // The zoom doubles as device pixels per template unit.
        ReportRenderer::paintPage(painter, m_prepared.pages.at(m_page), m_zoom);
    }

private:
    const PreparedReport &m_prepared;
    int m_page;
    double m_zoom = 1.0;
};

// Percentages offered in the zoom box; each item's data is the factor (percentage / 100) that
// setZoom() matches with findData().
const int kZoomSteps[] = {25, 50, 75, 100, 150, 200, 300};

} // namespace

ReportPreview::ReportPreview(const PreparedReport &prepared, std::function<void(QWidget *)> printAction,
                             QWidget *parent)
    : QDialog(parent)
    , m_prepared(prepared)
    , m_printAction(std::move(printAction))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral(" Anteprima di stampa"));
    WindowPlacement::setTitleButtons(this, WindowPlacement::TitleButtons::MaximizeClose);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("panPulsanti"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 6, 8, 6);
    btnStampa = new QPushButton(QStringLiteral("Stampa..."), bar);
    btnStampa->setObjectName(QStringLiteral("btnStampa"));
    cmbZoom = new QComboBox(bar);
    cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    cmbZoom->setToolTip(QStringLiteral("Zoom"));
    for (const int step : kZoomSteps)
        cmbZoom->addItem(QStringLiteral("%1 %").arg(step), step / 100.0);
    btnSchermoIntero = new QPushButton(QStringLiteral("Schermo intero"), bar);
    btnSchermoIntero->setObjectName(QStringLiteral("btnSchermoIntero"));
    btnSchermoIntero->setCheckable(true);
    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), bar);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    barLayout->addWidget(btnStampa);
    barLayout->addWidget(cmbZoom);
    barLayout->addWidget(btnSchermoIntero);
    barLayout->addStretch(1);
    barLayout->addWidget(btnChiudi);
    layout->addWidget(bar);

    scrPagine = new QScrollArea(this);
    scrPagine->setObjectName(QStringLiteral("scrPagine"));
    scrPagine->setBackgroundRole(QPalette::Dark);
    scrPagine->setAlignment(Qt::AlignHCenter);
    m_pages = new QWidget;
    m_pageLayout = new QVBoxLayout(m_pages);
    m_pageLayout->setContentsMargins(16, 16, 16, 16);
    m_pageLayout->setSpacing(16);
    // One PageView per prepared page, each centred in the column.
    for (int i = 0; i < m_prepared.pages.size(); ++i)
        m_pageLayout->addWidget(new PageView(m_prepared, i, m_pages), 0, Qt::AlignHCenter);
    scrPagine->setWidget(m_pages);
    // With a resizable widget the column fills the viewport when the pages are narrower, and
    // centres them.
    scrPagine->setWidgetResizable(true);
    layout->addWidget(scrPagine, 1);

    connect(btnStampa, &QPushButton::clicked, this, &ReportPreview::btnStampaClick);
    connect(btnSchermoIntero, &QPushButton::clicked, this, &ReportPreview::btnSchermoInteroClick);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmbZoom, &QComboBox::activated, this, [this](int index) { setZoom(cmbZoom->itemData(index).toDouble()); });

    // Gives the pages their size before the dialog is sized, and selects the 100 % item.
    setZoom(1.0);

    // A page wide at 100 %, as tall as the screen allows.
    const QScreen *screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Example: an A4 portrait page is about 793.7 units wide, so the dialog asks for 873 pixels;
    // on a screen 1040 pixels tall it asks for 936. boundedTo() keeps both within the available
    // area.
    const QSize wanted(int(m_prepared.pageSize.width()) + 80, int(area.height() * 0.9));
    resize(wanted.boundedTo(area.size()));
    QRect frame(QPoint(), size());
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

int ReportPreview::pageCount() const
{
    return int(m_prepared.pages.size());
}

void ReportPreview::setZoom(double zoom)
{
    m_zoom = zoom;
    // Exact comparison of doubles: a zoom that is not one of the steps leaves the combo box as it
    // was, but the pages still take the new zoom.
    const int index = cmbZoom->findData(zoom);
    if (index >= 0)
        cmbZoom->setCurrentIndex(index);
    // The only direct widget children of the column are PageViews, which makes the cast hold.
    for (auto *page : m_pages->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        static_cast<PageView *>(page)->setZoom(zoom);
}

void ReportPreview::btnStampaClick()
{
    if (m_printAction)
        m_printAction(this);
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    // Esc leaves full screen first, as everywhere else; only then does it
    // close the window.
    if (event->key() == Qt::Key_Escape && isFullScreen()) {
        btnSchermoInteroClick();
        event->accept();
        return;
    }
    // QDialog closes the dialog on Esc here.
    QDialog::keyPressEvent(event);
}

void ReportPreview::btnSchermoInteroClick()
{
    if (isFullScreen()) {
        showNormal();
        btnSchermoIntero->setChecked(false);
    } else {
        showFullScreen();
        btnSchermoIntero->setChecked(true);
    }
}
