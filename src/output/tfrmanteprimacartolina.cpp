/*
 * Opens the card's print preview. The constructor hands CardReportScreen the card, the photo, the
 * editor and this screen's texts. runReport() shows the report engine's preview and wires its
 * print command to warnings for a print that fails.
 */
#include "output/tfrmanteprimacartolina.h"

#include "reports/reportengine.h"

namespace {
// Shown over the preview window when the engine had nothing prepared to print.
const QString kPrintFailure = QStringLiteral(
    "Attenzione: la stampa non è andata a buon fine.\n\r\n\rSi consiglia di ridurre le dimensioni della foto.");
}

TfrmAnteprimaCartolina::TfrmAnteprimaCartolina(const AppContext &context, const TScheda &card,
                                               const QString &catalogName, const QImage &front, QWidget *editor)
    : CardReportScreen(context, card, catalogName, front, editor, QStringLiteral("TfrmAnteprimaCartolina"),
                       {QStringLiteral(" Anteprima di stampa"), QStringLiteral("Anteprima di stampa"),
                        QStringLiteral("La scheda della carta mostrata nell'archivio viene mostrata come sarà "
                                       "stampata su un foglio A4, con la foto del fronte e tutti i dati della carta."
                                       "\n\nDall'anteprima è possibile anche stampare la scheda."),
                        QStringLiteral("Mostra anteprima"), QStringLiteral(":/editor/anteprima.svg"),
                        QStringLiteral("Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon "
                                       "fine.\n\r\n\rSi consiglia di ridurre le dimensioni della foto.")})
{}

CardReportScreen::Run TfrmAnteprimaCartolina::runReport()
{
    // Printing from the preview window reports its own failure there; the
    // window stays open.
    auto print = [this](QWidget *preview) {
        // Printed and Cancelled need no word. NothingPrepared gets this screen's own warning, and
        // Refused gets the base class's refusedMessage().
        switch (repDocumento->print(*m_context.dialogs, preview)) {
        case ReportEngine::PrintOutcome::Printed:
        case ReportEngine::PrintOutcome::Cancelled:
            break;
        case ReportEngine::PrintOutcome::NothingPrepared:
            // The preview window parents the warning, so it appears over the window that is still
            // open.
            m_context.dialogs->message(preview, Dialogs::Kind::Warning, kPrintFailure);
            break;
        case ReportEngine::PrintOutcome::Refused:
            m_context.dialogs->message(preview, Dialogs::Kind::Warning, refusedMessage());
            break;
        }
    };
    // Any preview outcome other than Closed counts as a failed run.
    return repDocumento->showPreview(this, print) == ReportEngine::PreviewOutcome::Closed ? Run::Done : Run::Failed;
}
