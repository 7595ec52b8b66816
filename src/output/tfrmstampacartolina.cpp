/*
 * Sets up the card print screen with its texts, icon and failure message, and turns the outcome of
 * printing the prepared report into the screen's run result.
 */
#include "output/tfrmstampacartolina.h"

#include "reports/reportengine.h"

TfrmStampaCartolina::TfrmStampaCartolina(const AppContext &context, const TScheda &card, const QString &catalogName,
                                         const QImage &front, QWidget *editor)
    : CardReportScreen(context, card, catalogName, front, editor, QStringLiteral("TfrmStampaCartolina"),
                       {QStringLiteral(" Stampa documento"), QStringLiteral("Stampa scheda carta"),
                        QStringLiteral("La scheda della carta mostrata nell'archivio viene stampata su un foglio A4, "
                                       "con la foto del fronte e tutti i dati della carta.\n\nPremere \"Stampa\" per "
                                       "scegliere la stampante."),
                        QStringLiteral("Stampa"), QStringLiteral(":/editor/stampante.svg"),
                        QStringLiteral("Attenzione: la stampa non è andata a buon fine.\n\r\n\rSi consiglia di "
                                       "ridurre le dimensioni della foto.")})
{}

CardReportScreen::Run TfrmStampaCartolina::runReport()
{
    switch (repDocumento->print(*m_context.dialogs, this)) {
    case ReportEngine::PrintOutcome::Printed:
    // A print cancelled in the dialog ends the run as Done, just like a finished print, and is not
    // treated as a failure.
    case ReportEngine::PrintOutcome::Cancelled:
        break;
    // Of the four outcomes, only NothingPrepared gives Failed; Refused passes through as its own
    // result.
    case ReportEngine::PrintOutcome::NothingPrepared:
        return Run::Failed;
    case ReportEngine::PrintOutcome::Refused:
        return Run::Refused;
    }
    return Run::Done;
}
