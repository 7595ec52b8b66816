#pragma once

#include "reports/report.h"

#include <QObject>

#include <functional>

class Dialogs;
class QPrinter;
class QWidget;

// A report as a component of its screen: the template with its operations
// (through report()), printing through the print dialog of the Dialogs seam
// and the modal preview window.
class ReportEngine final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportEngine)

public:
    enum class PrintOutcome {
        Printed,
        Cancelled,       // the user closed the print dialog
        NothingPrepared, // the report could not be laid out
        Refused,         // the printer, or the PDF file chosen, refused the output
    };
    enum class PreviewOutcome { Closed, Failed };

    ReportEngine(ReportTemplate design, const QString &objectName, QObject *parent);

    Report &report() { return m_report; }
    const Report &report() const { return m_report; }

    // Offers the print dialog for the prepared report and prints to the
    // printer chosen there (a PDF file when the user picks one).
    PrintOutcome print(Dialogs &dialogs, QWidget *parent);

    // Shows the prepared report in the modal preview window and returns when
    // the user closes it. `printAction` runs the window's print button.
    PreviewOutcome showPreview(QWidget *parent, const std::function<void(QWidget *preview)> &printAction);

    // Prints the prepared pages on a printer already set up (the pages and
    // copies chosen in its dialog are honoured).
    static bool printTo(QPrinter &printer, const PreparedReport &prepared);
    // The paper and orientation of the report, set before the print dialog.
    static void setUpPrinter(QPrinter &printer, const PreparedReport &prepared, const QString &documentName);

private:
    Report m_report;
};
