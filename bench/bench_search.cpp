// Searches a generated catalog of 100,000 cards and prints, for each search,
// the time to read the file's bytes raw, the search itself with the
// catalog's index cold (one pass over the file that builds the index and the
// summary lines) and warm (the index only), the totals line under the list
// against the warm search (goal: at most 5 % more), and the time until the
// list holds every line, sorted and shown. bench_index sets these beside
// SQLite. Run: build/bench/bench_search [records]
#include "generatedcatalog.h"
#include "silentdialogs.h"
#include "store/catalogfile.h"
#include "search/catalogsearch.h"
#include "store/catalogindex.h"
#include "search/searchfilter.h"
#include "search/summarymodel.h"
#include "search/storedtext.h"
#include "search/summarytotals.h"
#include "search/tfrmtrovacartoline.h"
#include "store/tscheda.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// One card in ten has "Zeta" in its name and, independently, one in ten is
// of 1999: the two filters together match one card in a hundred.
bool writeCatalog(const QString &path, int records)
{
    return GeneratedCatalog::write(path, records, [](int i) {
        TScheda r;
        QString name = GeneratedCatalog::name(i) + u' ' + QString::number(i);
        if (i % 10 == 0)
            name += QStringLiteral(" Zeta");
        r.setText(TScheda::Titolo, name);
        r.setText(TScheda::Tipologia, GeneratedCatalog::set(i));
        r.setText(TScheda::Editore, QStringLiteral("Elettro"));
        r.setText(TScheda::Serie, QStringLiteral("%1/102").arg(i % 102 + 1));
        r.setText(TScheda::Anno, (i / 10) % 10 == 0 ? QStringLiteral("1999") : QString::number(2000 + (i / 10) % 10));
        r.setText(TScheda::Valore, QStringLiteral("%1,50").arg(i % 300));
        r.setText(TScheda::Descrizione, QStringLiteral("Carta numero %1 della collezione").arg(i));
        r.setForSale(i % 4 == 0);
        return r;
    });
}

double rawRead(const QString &path, qint64 *bytes)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 total = 0;
    for (qint64 n; (n = file.read(buffer.data(), buffer.size())) > 0;)
        total += n;
    *bytes = total;
    return timer.nsecsElapsed() / 1e6;
}

// What the totals line adds to a warm search: every indexed card's value
// read and added up, as the search does for each line it lists.
double totalsOverIndex(const QString &path)
{
    const CatalogIndex::Read read = CatalogIndex::read(path);
    QElapsedTimer timer;
    timer.start();
    SummaryTotals totals;
    for (qint64 row = 0; row < read.texts.count(); ++row) {
        qint64 cents = 0;
        const MarketValue::Status status =
            StoredText::marketValue(StoredText::of(read.texts, row, TScheda::Valore), &cents);
        totals.add(status, cents);
    }
    return totals.cards > 0 ? timer.nsecsElapsed() / 1e6 : -1;
}

// Catalog::scan alone, visiting every record and doing nothing with it.
double scanOnly(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    qint64 seen = 0;
    Catalog::scan(path, [&seen](qint64, const TScheda &) {
        ++seen;
        return true;
    });
    return seen > 0 ? timer.nsecsElapsed() / 1e6 : -1;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

struct Figures
{
    double cold = 0;   // index cold: one pass over the file, summary lines built
    double search = 0; // index warm
    double listed = 0; // search, sort and model: the list holds every line
    double screen = 0; // "Cerca" pressed on the screen until its list is full and painted
    int lines = 0;
};

Figures measure(const QString &path, const QString &name, const QString &year, Dialogs *dialogs)
{
    Figures f;
    QElapsedTimer timer;

    SearchFilter filter;
    filter.add(TScheda::Titolo, name);
    filter.add(TScheda::Anno, year);
    CatalogIndex::forgetAll();
    timer.start();
    CatalogSearch::find(path, filter);
    f.cold = timer.nsecsElapsed() / 1e6;
    timer.restart();
    CatalogSearch::Result result = CatalogSearch::find(path, filter);
    f.search = timer.nsecsElapsed() / 1e6;
    if (result.totals.cards != result.entries.size())
        std::fprintf(stderr, "totals of %lld cards, expected %lld\n", static_cast<long long>(result.totals.cards),
                     static_cast<long long>(result.entries.size()));
    SummaryModel model;
    model.setEntries(std::move(result.entries));
    f.listed = timer.nsecsElapsed() / 1e6;
    f.lines = model.count();

    AppContext context;
    context.dialogs = dialogs;
    TfrmTrovaCartoline form(
        context, path, [](qint64) { return true; }, nullptr);
    form.show();
    QCoreApplication::processEvents();
    form.findChild<QLineEdit *>(QStringLiteral("txtTitolo"))->setText(name);
    form.findChild<QLineEdit *>(QStringLiteral("txtAnno"))->setText(year);
    auto *list = form.findChild<QListView *>(QStringLiteral("lstRecords"));
    timer.restart();
    form.findChild<QPushButton *>(QStringLiteral("btnCerca"))->click();
    list->viewport()->repaint();
    f.screen = timer.nsecsElapsed() / 1e6;
    if (list->model()->rowCount() != f.lines)
        std::fprintf(stderr, "screen listed %d lines, expected %d\n", list->model()->rowCount(), f.lines);
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    constexpr int runs = 5;

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString path = dir.filePath(QStringLiteral("Bench.pkm"));
    QElapsedTimer timer;
    timer.start();
    if (!writeCatalog(path, records)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    // Dated a minute back: a catalog written just now is read again by every
    // search until its time is safely in the past.
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite)
            || !file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime))
            return 1;
    }
    std::printf("catalog: %d records, %.1f MB, written in %.0f ms\n", records, QFile(path).size() / 1e6,
                timer.nsecsElapsed() / 1e6);
    std::printf("median of %d runs, file in the page cache\n\n", runs);

    SilentDialogs dialogs;
    struct Case
    {
        const char *label;
        QString name;
        QString year;
    };
    const Case cases[] = {
        {"all boxes empty", QString(), QString()},
        {"name 'zeta' AND year '1999'", QStringLiteral("zeta"), QStringLiteral("1999")},
    };
    for (const Case &c : cases) {
        QList<double> raw, scan, cold, search, listed, screen, totals;
        int lines = 0;
        qint64 bytes = 0;
        for (int run = 0; run < runs; ++run) {
            raw.append(rawRead(path, &bytes));
            scan.append(scanOnly(path));
            totals.append(totalsOverIndex(path));
            const Figures f = measure(path, c.name, c.year, &dialogs);
            cold.append(f.cold);
            search.append(f.search);
            listed.append(f.listed);
            screen.append(f.screen);
            lines = f.lines;
        }
        const double r = median(raw);
        std::printf("%s: %d lines\n", c.label, lines);
        std::printf("  raw read of %lld bytes     %8.1f ms\n", static_cast<long long>(bytes), r);
        std::printf("  scan alone (no work)       %8.1f ms\n", median(scan));
        std::printf("  search, index cold         %8.1f ms  (%.2f x raw read)\n", median(cold), median(cold) / r);
        std::printf("  search, index warm         %8.1f ms  (totals line included)\n", median(search));
        // The search lists every card in the first case: it reads every
        // value for the totals line.
        const double added = median(totals) * lines / records;
        std::printf("  totals line, in the search %8.1f ms  (%.1f %% of the warm search; goal <= 5 %%)\n", added,
                    100.0 * added / median(search));
        std::printf("  list holds every line      %8.1f ms  (warm; %.2f x raw read)\n", median(listed),
                    median(listed) / r);
        std::printf("  on screen, Cerca to shown  %8.1f ms  (warm; %.2f x raw read)\n\n", median(screen),
                    median(screen) / r);
    }
    return 0;
}
