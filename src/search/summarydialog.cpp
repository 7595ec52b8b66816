#include "search/summarydialog.h"

#include "search/summarymodel.h"
#include "search/summarypanel.h"
#include "search/summaryprinting.h"
#include "ui/screenparts.h"
#include "ui/windowplacement.h"

#include <QKeyEvent>

SummaryDialog::SummaryDialog(const AppContext &context, const QString &catalogPath,
                             std::function<bool(qint64 position)> openRecord, const QString &printTitle,
                             QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_catalogPath(catalogPath)
    , m_openRecord(std::move(openRecord))
    , m_printTitle(printTitle)
{
    WindowPlacement::makeFixed(this, QSize(862, 560));
    m_background = ScreenParts::fixedBackground(this);
}

QPoint SummaryDialog::panelPosition() const
{
    return {(width() - SummaryPanel::PanelSize.width()) / 2, (height() - SummaryPanel::PanelSize.height()) / 2};
}

SummaryPanel *SummaryDialog::makePanel(const QString &svgResource, const QString &heading, const QString &subheading,
                                       bool showsCount)
{
    panContainer = new SummaryPanel(m_context.dialogs, svgResource, heading, subheading, showsCount, m_background);
    panContainer->move(panelPosition());
    connect(panContainer, &SummaryPanel::recordChosen, this, &SummaryDialog::lstRecordsDblClick);
    connect(panContainer, &SummaryPanel::printClicked, this, &SummaryDialog::btnStampaClick);
    connect(panContainer, &SummaryPanel::closeClicked, this, &QDialog::reject);
    return panContainer;
}

void SummaryDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    WindowPlacement::centreOnScreen(this);
    FormShow();
}

void SummaryDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Enter works only where the screen says (boxes, buttons); the
        // screen closes only through its own "Chiudi" buttons.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void SummaryDialog::lstRecordsDblClick()
{
    // The item keeps the position of the record it was built from: that
    // record, and no other with the same line, goes back to the editor.
    const int row = panContainer->currentRow();
    if (row >= 0 && m_openRecord && !m_openRecord(panContainer->model().position(row)))
        return;
    accept();
}

void SummaryDialog::btnStampaClick()
{
    // The totals line follows the lines; an empty list prints as it always
    // has, without one.
    const SummaryModel &model = panContainer->model();
    SummaryPrinting::print(m_context, this, m_printTitle, model.lines(),
                           model.count() > 0 ? panContainer->totalsText() : QString());
}

void SummaryDialog::done(int result)
{
    panContainer->clear();
    QDialog::done(result);
}
