/*
 * Puts a catalog's figures on the statistics page. fill writes the catalog name and the printing
 * date, then the headline lines into the captions and values columns, then the ranked card lines
 * from topCardLines and the chart picture, and finally lays out the report. chartPixels reads the
 * chart box from the same report, so the caller can draw the chart at the size the page prints it
 * before calling fill.
 */
#include "reports/statisticsprinting.h"

#include "base/format.h"
#include "reports/printedon.h"
#include "reports/report.h"
#include "reports/reportunits.h"
#include "reports/statisticstemplate.h"
#include "reports/statisticstext.h"

namespace StatisticsPrinting {

namespace {

// Pads or cuts the text to exactly width characters so the columns line up in the fixed-pitch
// font. For example, fit("Charizard", 5) gives "Char…" and fit("Pika", 6) gives "Pika  ".
QString fit(const QString &text, int width)
{
    return text.size() > width ? text.left(width - 1) + u'…' : text.leftJustified(width, u' ');
}

} // namespace

QSize chartPixels(const Report &report)
{
    const ReportObject *box = report.page().findObject(StatisticsTemplate::chartObject());
    if (!box)
        return {};
    // Box sizes are in report units, and this ratio turns them into pixels at the picture
    // resolution.
    const double scale = Report::kPictureDpi / ReportUnits::perInch;
    return (box->rect.size() * scale).toSize();
}

QStringList topCardLines(const QList<CatalogStats::TopCard> &cards)
{
    QStringList lines;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const CatalogStats::TopCard &card = cards.at(i);
        // With every field fitted and a value of up to 17 characters, each line is 96 characters
        // wide: 2 + 3 + 34 + 2 + 24 + 2 + 10 + 2 + 17. A rank of three digits or a longer money
        // string is not cut and widens the line.
        lines.append(QString::number(i + 1).rightJustified(2, u' ') + QStringLiteral(".  ") + fit(card.name, 34)
                     + QStringLiteral("  ") + fit(card.set, 24) + QStringLiteral("  ") + fit(card.number, 10)
                     + QStringLiteral("  ") + Format::money(card.cents).rightJustified(17, u' '));
    }
    if (lines.isEmpty())
        lines.append(QStringLiteral("Nessuna carta ha un valore di mercato."));
    return lines;
}

bool fill(Report &report, const CatalogStats::Figures &figures, const QImage &chart, const QDateTime &when)
{
    report.setText(StatisticsTemplate::nameObject(), QStringLiteral("Archivio: ") + figures.catalogName);
    report.setText(StatisticsTemplate::dateObject(), PrintedOn::text(when));
    const QString captions = StatisticsTemplate::captionsObject();
    const QString values = StatisticsTemplate::figuresObject();
    report.clearLines(captions);
    report.clearLines(values);
    // A note adds a line to both columns, with an empty caption, so each later value stays level
    // with its caption.
    for (const StatisticsText::Line &line : StatisticsText::headline(figures)) {
        report.appendLine(captions, line.caption);
        report.appendLine(values, line.value);
        if (!line.note.isEmpty()) {
            report.appendLine(captions, QString());
            report.appendLine(values, line.note);
        }
    }
    const QString top = StatisticsTemplate::topCardsObject();
    report.clearLines(top);
    for (const QString &line : topCardLines(figures.mostValuable))
        report.appendLine(top, line);
    // A refused picture returns false before the report is laid out.
    if (report.setPicture(StatisticsTemplate::chartObject(), chart) != Report::Outcome::Done)
        return false;
    report.prepare();
    return !report.prepared().isEmpty();
}

} // namespace StatisticsPrinting
