/*
 * Prints and previews a report's prepared pages. print() sets the printer up, asks the Dialogs
 * seam for the print dialog and passes the chosen printer to printTo(). printTo() paints each
 * selected page with ReportRenderer at the printer's resolution. showPreview() opens the modal
 * ReportPreview. Both need prepare() to have been called on the report; an empty result is
 * reported, not printed.
 */
#include "reports/reportengine.h"

#include "base/dialogs.h"
#include "reports/reportpreview.h"
#include "reports/reportrenderer.h"
#include "reports/reportunits.h"

#include <QPainter>
#include <QPrinter>

ReportEngine::ReportEngine(ReportTemplate design, const QString &objectName, QObject *parent)
    : QObject(parent)
    , m_report(std::move(design))
{
    setObjectName(objectName);
}

void ReportEngine::setUpPrinter(QPrinter &printer, const PreparedReport &prepared, const QString &documentName)
{
    printer.setDocName(documentName);
    printer.setCreator(QStringLiteral("Velmira"));
    // A full page puts the painter's origin at the paper's corner, which is where the prepared
    // items' coordinates start.
    printer.setFullPage(true);
    printer.setPageLayout(ReportRenderer::pageLayout(prepared));
}

ReportEngine::PrintOutcome ReportEngine::print(Dialogs &dialogs, QWidget *parent)
{
    const PreparedReport &prepared = m_report.prepared();
    if (prepared.isEmpty())
        return PrintOutcome::NothingPrepared;

    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, prepared, m_report.page().name);
    if (!dialogs.print(parent, &printer))
        return PrintOutcome::Cancelled;
    return printTo(printer, prepared) ? PrintOutcome::Printed : PrintOutcome::Refused;
}

bool ReportEngine::printTo(QPrinter &printer, const PreparedReport &prepared)
{
    if (prepared.isEmpty())
        return false;
    // The pages are designed for their orientation, whatever paper was
    // picked in the dialog; the paper's corner is the origin.
    printer.setFullPage(true);
    printer.setPageOrientation(prepared.orientation);

    int first = 0;
    int last = int(prepared.pages.size()) - 1;
    // The dialog's page numbers start at 1. For pages 2 to 9 of a 5-page report, first is 1 and
    // last is 4. A toPage of 0 keeps the last page, and a range starting past the end prints
    // nothing and fails.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage() - 1);
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() - 1 : last);
        if (first > last)
            return false;
    }
    // PDF output and some drivers cannot make copies themselves.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    const bool collate = printer.collateCopies();

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Printer dots per template unit, applied to every coordinate of the page.
    const double scale = printer.resolution() / ReportUnits::perInch;
    bool firstSheet = true;
    auto sheet = [&](int page) {
        // Every sheet after the first starts a new page; a refused newPage stops printing.
        if (!firstSheet && !printer.newPage())
            return false;
        firstSheet = false;
        ReportRenderer::paintPage(painter, prepared.pages.at(page), scale);
        return true;
    };
    // Collated copies repeat the whole range (1,2,3,1,2,3), while uncollated copies repeat each
    // page (1,1,2,2,3,3).
    for (int outer = 0; outer < (collate ? copies : 1); ++outer) {
        for (int page = first; page <= last; ++page) {
            for (int inner = 0; inner < (collate ? 1 : copies); ++inner) {
                if (!sheet(page)) {
                    painter.end();
                    return false;
                }
            }
        }
    }
    // The result of end() reports whether the output was completed.
    return painter.end();
}

ReportEngine::PreviewOutcome ReportEngine::showPreview(QWidget *parent,
                                                       const std::function<void(QWidget *preview)> &printAction)
{
    const PreparedReport &prepared = m_report.prepared();
    if (prepared.isEmpty())
        return PreviewOutcome::Failed;
    ReportPreview preview(prepared, printAction, parent);
    // Blocks until the user closes the window.
    preview.exec();
    return PreviewOutcome::Closed;
}
