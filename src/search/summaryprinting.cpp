#include "search/summaryprinting.h"

#include "reports/printedon.h"
#include "reports/reportengine.h"
#include "reports/summarytemplate.h"

namespace SummaryPrinting {

QString printedOn(const QDateTime &when)
{
    return PrintedOn::text(when);
}

void fill(Report &report, const QString &title, const QStringList &lines, const QDateTime &when,
          const QString &totals)
{
    const QString text = QStringLiteral("txtRiepilogo");
    report.setText(QStringLiteral("txtTitolo"), title);
    report.setText(QStringLiteral("txtPagina"), printedOn(when));
    report.clearLines(text);
    for (const QString &line : lines)
        report.appendLine(text, line);
    // The totals follow the last line, in the same band, so a long list
    // carries them onto its last page.
    const qsizetype count = lines.size() + (totals.isEmpty() ? 0 : 1);
    if (!totals.isEmpty())
        report.appendLine(text, totals);
    const double height = count * SummaryTemplate::kLinePitch;
    report.setObjectHeight(text, height);
    report.setBandHeight(QStringLiteral("MasterData"), height + SummaryTemplate::kBandExtra);
    report.prepare();
}

void print(const AppContext &context, QWidget *parent, const QString &title, const QStringList &lines,
           const QString &totals)
{
    // A fresh report on every press: nothing of a previous print carries over.
    ReportEngine frxReport(SummaryTemplate::create(), QStringLiteral("frxReport"), nullptr);
    fill(frxReport.report(), title, lines, QDateTime::currentDateTime(), totals);
    const ReportEngine::PrintOutcome printed = frxReport.print(*context.dialogs, parent);
    if (printed == ReportEngine::PrintOutcome::NothingPrepared || printed == ReportEngine::PrintOutcome::Refused)
        context.dialogs->message(parent, Dialogs::Kind::Warning, failureMessage());
}

} // namespace SummaryPrinting
