#include "search/tfrminvendita.h"

#include "search/catalogsearch.h"
#include "search/summarymodel.h"
#include "search/summarypanel.h"
#include "search/summaryprinting.h"
#include "ui/screenparts.h"
#include "ui/windowplacement.h"

#include <QKeyEvent>

TfrmInVendita::TfrmInVendita(const AppContext &context, const QString &catalogPath,
                             std::function<void(qint64 position)> openRecord, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_catalogPath(catalogPath)
    , m_openRecord(std::move(openRecord))
{
    setObjectName(QStringLiteral("TfrmInVendita"));
    setWindowTitle(QStringLiteral(" Riepilogo carte Pokémon in vendita"));
    WindowPlacement::makeFixed(this, QSize(862, 560));

    QWidget *back = ScreenParts::fixedBackground(this);
    panContainer = new SummaryPanel(
        m_context.dialogs, QStringLiteral(":/search/forsale.svg"), QStringLiteral("Riepilogo carte Pokémon in vendita"),
        QStringLiteral("Le carte dell'archivio contrassegnate come in vendita."), false, back);
    panContainer->move((width() - SummaryPanel::PanelSize.width()) / 2,
                       (height() - SummaryPanel::PanelSize.height()) / 2);

    connect(panContainer, &SummaryPanel::recordChosen, this, &TfrmInVendita::lstRecordsDblClick);
    connect(panContainer, &SummaryPanel::printClicked, this, &TfrmInVendita::btnStampaClick);
    connect(panContainer, &SummaryPanel::closeClicked, this, &QDialog::reject);
}

void TfrmInVendita::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    WindowPlacement::centreOnScreen(this);
    FormShow();
}

void TfrmInVendita::FormShow()
{
    panContainer->resetFind();
    // A catalog that cannot be read shows what could be listed, without a
    // message: the editor has already reported any trouble with the file.
    CatalogSearch::Result result = CatalogSearch::forSale(m_catalogPath);
    panContainer->setEntries(std::move(result.entries));
    panContainer->focusFindBox();
}

void TfrmInVendita::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Enter works only where the screen says; the screen closes only
        // through its "Chiudi" button.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TfrmInVendita::lstRecordsDblClick()
{
    // Exactly the record the item was built from: never another card with
    // the same line, and never one that is not for sale.
    const int row = panContainer->currentRow();
    if (row >= 0 && m_openRecord)
        m_openRecord(panContainer->model().position(row));
    accept();
}

void TfrmInVendita::btnStampaClick()
{
    SummaryPrinting::print(m_context, this, SummaryPrinting::forSaleTitle(), panContainer->model().lines());
}

void TfrmInVendita::done(int result)
{
    panContainer->clear();
    QDialog::done(result);
}
