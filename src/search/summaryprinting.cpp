#include "search/summaryprinting.h"

#include "base/format.h"
#include "reports/reportengine.h"
#include "reports/summarytemplate.h"

namespace SummaryPrinting {

QString printedOn(const QDateTime &when)
{
    return u"Stampa eseguita in data " + Format::date(when.date()) + u" alle ore " + Format::time(when.time());
}

void fill(Report &report, const QString &title, const QStringList &lines, const QDateTime &when)
{
    const QString text = QStringLiteral("txtRiepilogo");
    report.setText(QStringLiteral("txtTitolo"), title);
    report.setText(QStringLiteral("txtPagina"), printedOn(when));
    report.clearLines(text);
    for (const QString &line : lines)
        report.appendLine(text, line);
    const double height = lines.size() * SummaryTemplate::kLinePitch;
    report.setObjectHeight(text, height);
    report.setBandHeight(QStringLiteral("MasterData"), height + SummaryTemplate::kBandExtra);
    report.prepare();
}

void print(const AppContext &context, QWidget *parent, const QString &title, const QStringList &lines)
{
    // A fresh report on every press: nothing of a previous print carries over.
    ReportEngine frxReport(SummaryTemplate::create(), QStringLiteral("frxReport"), nullptr);
    fill(frxReport.report(), title, lines, QDateTime::currentDateTime());
    const ReportEngine::PrintOutcome printed = frxReport.print(*context.dialogs, parent);
    if (printed == ReportEngine::PrintOutcome::NothingPrepared || printed == ReportEngine::PrintOutcome::Refused)
        context.dialogs->message(parent, Dialogs::Kind::Warning, failureMessage());
}

} // namespace SummaryPrinting
