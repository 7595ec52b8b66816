#pragma once

#include "output/cardreportscreen.h"

// Prints the card the editor shows on one A4 page, through the print dialog.
class TfrmStampaCartolina final : public CardReportScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmStampaCartolina)

public:
    TfrmStampaCartolina(const AppContext &context, const TScheda &card, const QString &catalogName, const QImage &front,
                        QWidget *editor);

protected:
    Run runReport() override;
};
