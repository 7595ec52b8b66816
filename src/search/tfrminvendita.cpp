#include "search/tfrminvendita.h"

#include "search/catalogsearch.h"
#include "search/summarypanel.h"
#include "search/summaryprinting.h"

TfrmInVendita::TfrmInVendita(const AppContext &context, const QString &catalogPath,
                             std::function<bool(qint64 position)> openRecord, QWidget *parent)
    : SummaryDialog(context, catalogPath, std::move(openRecord), SummaryPrinting::forSaleTitle(), parent)
{
    setObjectName(QStringLiteral("TfrmInVendita"));
    setWindowTitle(QStringLiteral(" Riepilogo carte Pokémon in vendita"));
    makePanel(QStringLiteral(":/search/forsale.svg"), QStringLiteral("Riepilogo carte Pokémon in vendita"),
              QStringLiteral("Le carte dell'archivio contrassegnate come in vendita."), false);
}

void TfrmInVendita::FormShow()
{
    panContainer->resetFind();
    // A catalog that cannot be read shows what could be listed, without a
    // message: the editor has already reported any trouble with the file.
    CatalogSearch::Result result = CatalogSearch::forSale(m_catalogPath);
    panContainer->setEntries(std::move(result.entries), result.totals);
    panContainer->focusFindBox();
}
