// The statistics screen on a generated collection of 100,000 cards: from
// opening the screen to its charts drawn, against reading the catalog's
// bytes raw (goal: at most 1.5 x), the longest wait of the user-interface
// thread while the catalog is read, measured as the largest gap between the
// ticks of a 16 ms timer (goal: at most 50 ms), and the peak memory of the
// process (goal: at most 200 MB).
//
//   bench_statistics [records] [--picture FILE]
//
// --picture saves the screen once it is drawn, for a look (run it under
// xvfb-run -a for the real look). The catalog has sets, rarities, years,
// languages, places and conditions in the proportions of a real collection,
// a few values that do not read as numbers, and sixty days of value history.
#include "generatedcatalog.h"
#include "rawread.h"
#include "silentdialogs.h"
#include "reports/tfrmstatistiche.h"
#include "search/catalogstats.h"
#include "store/valuehistory.h"

#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

const char *const kSets[] = {"Set Base",        "Giungla",       "Fossili",          "Team Rocket",
                             "Gym Heroes",      "Neo Genesis",   "Neo Destiny",      "Expedition",
                             "Aquapolis",       "Rubino e Zaffiro", "Diamante e Perla", "Platino",
                             "HeartGold SoulSilver", "Nero e Bianco", "XY",          "Evoluzioni",
                             "Sole e Luna",     "Gioco di Squadra", "Spada e Scudo", "Stili di Lotta",
                             "Astri Lucenti",   "Scarlatto e Violetto", "Evoluzioni a Paldea", "Ossidiana Infuocata",
                             "151",             "Crepuscolo Mascherato", "Forze Temporali", "Corona Astrale"};
const char *const kRarities[] = {"Comune", "Non comune", "Rara", "Rara olografica", "Ultra rara",
                                 "Rara segreta", "Illustrazione rara", "Promo"};
const char *const kLanguages[] = {"Italiano", "Inglese", "Giapponese", "Tedesco", "Francese"};
const char *const kConditions[] = {"Mint", "Near Mint", "Ottimo", "Buono", "Discreto", "Rovinato"};

// Cheap, repeatable pseudo-random numbers.
quint32 mix(quint32 x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

template<std::size_t N> const char *pick(const char *const (&list)[N], quint32 r)
{
    return list[r % N];
}

TScheda collectionCard(int i)
{
    const quint32 r = mix(quint32(i) * 2654435761U + 12345U);
    TScheda card;
    card.setText(TScheda::Titolo, GeneratedCatalog::name(i) + QStringLiteral(" %1").arg(i + 1));
    // Early sets are collected more: the first ones come up more often.
    const quint32 setDraw = mix(r) % 1000;
    card.setText(TScheda::Tipologia,
                 QString::fromUtf8(kSets[std::min<quint32>(setDraw * setDraw / 36000, std::size(kSets) - 1)]));
    card.setText(TScheda::Editore, QStringLiteral("Pokémon"));
    card.setText(TScheda::Serie, QStringLiteral("%1/102").arg(r % 102 + 1));
    card.setText(TScheda::Anno, QString::number(1996 + (mix(r + 1) % 29)));
    const quint32 rarity = mix(r + 2) % 100;
    card.setText(TScheda::Rarita, QString::fromUtf8(kRarities[rarity < 50 ? 0 : rarity < 75 ? 1 : rarity < 88 ? 2
                                                                 : rarity < 94 ? 3 : 4 + rarity % 4]));
    card.setText(TScheda::Dimensioni, QString::fromUtf8(pick(kLanguages, mix(r + 3) % 7 < 3 ? 0 : mix(r + 4))));
    card.setText(TScheda::Luogo, QStringLiteral("Raccoglitore %1").arg(1 + mix(r + 5) % 24));
    card.setText(TScheda::Stato, QString::fromUtf8(pick(kConditions, mix(r + 6))));
    // Most cards are worth little, a few a lot; some have no value or one
    // typed by hand that is not a number.
    const quint32 v = mix(r + 7) % 10000;
    QString value;
    if (v < 300)
        value = QString();
    else if (v < 310)
        value = QStringLiteral("circa 10");
    else if (v < 9000)
        value = QStringLiteral("%1,%2").arg(v % 20).arg(v % 100, 2, 10, QLatin1Char('0'));
    else if (v < 9950)
        value = QStringLiteral("%1,00").arg(20 + v % 480);
    else
        value = QStringLiteral("%1,00").arg(500 + (mix(r + 8) % 9500));
    card.setText(TScheda::Valore, value);
    card.setText(TScheda::Note, QStringLiteral("Busta protettiva, toploader."));
    card.setForSale(mix(r + 9) % 7 == 0);
    return card;
}

// Peak resident memory of the process, in MB.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

double figuresAlone(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    const CatalogStats::Result result = CatalogStats::compute(path, QStringLiteral("Collezione"));
    if (result.outcome != CatalogStats::Result::Outcome::Computed)
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

struct Run
{
    double shown = 0;    // from opening the screen to the chart painted
    double longestGap = 0; // largest gap between two ticks of the 16 ms timer
};

Run open(const QString &path, Dialogs *dialogs, const QString &picture)
{
    AppContext context;
    context.dialogs = dialogs;
    Run run;
    QElapsedTimer clock;
    qint64 lastTick = 0;
    QTimer ticks;
    ticks.setInterval(16);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        run.longestGap = std::max(run.longestGap, (now - lastTick) / 1e6);
        lastTick = now;
    });

    clock.start();
    ticks.start();
    TfrmStatistiche screen(context, path, QStringLiteral("Collezione"), [](qint64) { return false; }, nullptr);
    bool shown = false;
    QObject::connect(&screen, &TfrmStatistiche::figuresShown, [&] { shown = true; });
    screen.show();
    while (!shown)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The chart is on screen once it has been painted.
    screen.findChild<QChartView *>(QStringLiteral("chtGrafico"))->repaint();
    run.shown = clock.nsecsElapsed() / 1e6;
    const qint64 now = clock.nsecsElapsed();
    run.longestGap = std::max(run.longestGap, (now - lastTick) / 1e6);
    ticks.stop();
    if (!picture.isEmpty()) {
        // The screen as it opens, the cards by year, and the history.
        QCoreApplication::processEvents();
        screen.grab().save(picture);
        const QString stem = picture.endsWith(QStringLiteral(".png")) ? picture.chopped(4) : picture;
        auto *tabs = screen.findChild<QTabBar *>(QStringLiteral("tabRipartizione"));
        tabs->setCurrentIndex(2);
        screen.findChild<QRadioButton *>(QStringLiteral("optNumero"))->click();
        QCoreApplication::processEvents();
        screen.grab().save(stem + QStringLiteral("-anno.png"));
        tabs->setCurrentIndex(tabs->count() - 1);
        QCoreApplication::processEvents();
        screen.grab().save(stem + QStringLiteral("-andamento.png"));
    }
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int records = 100000;
    QString picture;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--picture") == 0 && i + 1 < argc)
            picture = QString::fromLocal8Bit(argv[++i]);
        else
            records = std::max(1, std::atoi(argv[i]));
    }

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString path = dir.filePath(QStringLiteral("Collezione.pkm"));
    if (!GeneratedCatalog::write(path, records, collectionCard)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    // Sixty days of a collection that grows towards what it is worth
    // today, the last day before today.
    const CatalogStats::Figures now = CatalogStats::compute(path, QString()).figures;
    const QString history = ValueHistory::pathFor(path);
    const QDate today = QDate::currentDate();
    for (int day = 60; day >= 1; --day) {
        const qint64 cards = records - day * (records / 200);
        const double trend = 1.0 - 0.003 * day + (double(mix(quint32(day)) % 200) - 100) / 10000.0;
        const qint64 total = qint64(double(now.totalCents) * trend * double(cards) / records);
        const qint64 forSale = qint64(double(now.forSaleCents) * (trend - 0.002 * (day % 9)) * double(cards) / records);
        ValueHistory::record(history, {today.addDays(-day), cards, total, forSale});
    }
    std::printf("catalog: %d cards, %.1f MB; peak memory before the screen %.0f MB\n", records,
                QFile(path).size() / 1e6, peakMegabytes());

    SilentDialogs dialogs;
    RawRead::milliseconds(path); // the file in the page cache, for both figures
    double raw = 1e18;
    double figures = 1e18;
    Run best{1e18, 0};
    double worstGap = 0;
    constexpr int runs = 5;
    for (int i = 0; i < runs; ++i) {
        raw = std::min(raw, RawRead::milliseconds(path));
        figures = std::min(figures, figuresAlone(path));
        const Run run = open(path, &dialogs, i == runs - 1 ? picture : QString());
        best.shown = std::min(best.shown, run.shown);
        worstGap = std::max(worstGap, run.longestGap);
    }
    std::printf("best of %d runs, file in the page cache\n", runs);
    std::printf("  raw read of the catalog          %8.1f ms\n", raw);
    std::printf("  the figures alone (one pass)     %8.1f ms  (%.2f x raw read)\n", figures, figures / raw);
    std::printf("  screen opened to charts drawn    %8.1f ms  (%.2f x raw read; goal <= 1.5 x)\n", best.shown,
                best.shown / raw);
    std::printf("  longest UI-thread gap (16 ms)    %8.1f ms  (worst run; goal <= 50 ms)\n", worstGap);
    std::printf("  peak memory of the process       %8.0f MB  (goal <= 200 MB)\n", peakMegabytes());
    if (!picture.isEmpty())
        std::printf("picture: %s\n", qPrintable(picture));
    return 0;
}
