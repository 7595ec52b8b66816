#pragma once

#include "output/cardreportscreen.h"

// Shows the card the editor shows, as it would be printed, in the report's
// preview window; the preview window can print it too.
class TfrmAnteprimaCartolina final : public CardReportScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmAnteprimaCartolina)

public:
    TfrmAnteprimaCartolina(const AppContext &context, const TScheda &card, const QString &catalogName,
                           const QImage &front, QWidget *editor);

protected:
    Run runReport() override;
};
