// Prints a 1,000-line summary to a PDF file through the printer path the
// "Stampa" button takes (fill, layout, QPrinter in PDF mode), and prints how
// long each step takes.

#include "reports/reportengine.h"
#include "reports/summarytemplate.h"
#include "search/summaryprinting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Builds count summary rows with fixed-width columns. The name is padded or cut to 35 characters,
// the set to 30, the type to 22 and the card number to 20. For i = 0 the row reads "Carta numero
// 0001", "1/102" and "€ 1,00". At i = 102 the number wraps back to "1/102", and the price cycles
// from 1 to 40.
QStringList lines(int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i) {
        const QString name = u"Carta numero %1"_s.arg(i + 1, 4, 10, QLatin1Char('0'));
        out.append(name.leftJustified(35, u' ', true) + u"  Set: "_s + u"Set Base"_s.leftJustified(30, u' ', true)
                   + u"  Tipo: "_s + u"Base"_s.leftJustified(22, u' ', true) + u"  N. "_s
                   + QString(QString::number(i % 102 + 1) + u"/102"_s).leftJustified(20, u' ', true)
                   + u"  Anno: 1999  € "_s + QString::number(i % 40 + 1) + u",00"_s);
    }
    return out;
}

// Sorts a copy and takes the element at size / 2, which is the middle of the five runs here; it
// needs at least one value.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const int count = 1000;
    const QStringList list = lines(count);
    const int runs = 5;

    std::vector<double> fillTimes, printTimes, totals;
    qint64 bytes = 0;
    int pages = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer total;
        total.start();
        QElapsedTimer step;
        step.start();
        // Each run builds a fresh engine and template. The first timing therefore covers template
        // creation as well as filling and layout, and no prepared pages carry over between runs.
        ReportEngine engine(SummaryTemplate::create(), u"frxReport"_s, nullptr);
        SummaryPrinting::fill(engine.report(), SummaryPrinting::archiveTitle(), list, QDateTime::currentDateTime());
        fillTimes.push_back(step.nsecsElapsed() / 1e6);

        step.restart();
        // The printer is set up from the prepared report's page, then directed to a PDF file, one
        // per run, so no real printer takes part.
        const QString path = dir.filePath(u"riepilogo_%1.pdf"_s.arg(run));
        QPrinter printer(QPrinter::HighResolution);
        ReportEngine::setUpPrinter(printer, engine.report().prepared(), engine.report().page().name);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // A failed print ends the benchmark with status 1 before any figure is printed.
        if (!ReportEngine::printTo(printer, engine.report().prepared())) {
            std::fprintf(stderr, "printing failed\n");
            return 1;
        }
        printTimes.push_back(step.nsecsElapsed() / 1e6);
        totals.push_back(total.nsecsElapsed() / 1e6);
        // The size and page count are overwritten on each run, so the report shows those of the
        // last run.
        bytes = QFileInfo(path).size();
        pages = int(engine.report().prepared().pages.size());
    }

    std::printf("Summary of %d lines printed to PDF (%d pages, %lld KB), median of %d runs:\n", count, pages,
                static_cast<long long>(bytes / 1024), runs);
    std::printf("  fill and lay out : %8.1f ms\n", median(fillTimes));
    std::printf("  print to PDF     : %8.1f ms\n", median(printTimes));
    std::printf("  total            : %8.1f ms (fastest %.1f ms, slowest %.1f ms)\n", median(totals),
                *std::min_element(totals.begin(), totals.end()), *std::max_element(totals.begin(), totals.end()));
    return 0;
}
