// The catalog index against reading the catalog raw and against SQLite
// holding the same cards, side by side in one run, each figure printed with
// its goal:
//
// - repeat two-filter search on an unchanged catalog: at most half of
//   SQLite's LIKE query, reading at most 1 MB of the catalog file;
// - first search, index cold: at most 1.2 x reading the catalog raw;
// - full listing on screen, repeat: at most SQLite's sorted listing;
// - memory of the application with the index and the full listing: at most
//   200 MB (resident, measured in a process of its own);
// - a slow shared folder (every MB read costs a delay): the repeat search
//   does not grow with the catalog's size.
//
// SQLite gets one table of the same 22 texts in a database file in the page
// cache, and is asked for what a list needs: position and the summary's
// columns, built into the same summary lines. A LIKE with a leading % cannot
// use an index, so the table has none.
//
// Run: build/bench/bench_index [records]   (100,000 by default)
//      build/bench/bench_index --profile-cold CATALOG   (for a profiler)
#include "generatedcatalog.h"
#include "silentdialogs.h"
#include "app/screenflow.h"
#include "output/tfrmexpcartoline.h"
#include "search/catalogsearch.h"
#include "search/searchfilter.h"
#include "search/summaryline.h"
#include "search/tfrmtrovacartoline.h"
#include "store/catalogfile.h"
#include "store/catalogindex.h"
#include "store/recordbatch.h"
#include "store/tscheda.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

constexpr int kRuns = 7;

// ---- the file seam: bytes counted, and slowed down like a network folder

std::atomic<qint64> g_bytesRead{0};
std::atomic<qint64> g_nsPerMegabyte{0};
// One network link: reads at the same moment wait for each other.
std::mutex g_link;

void readHook(qint64 bytes)
{
    g_bytesRead += bytes;
    if (const qint64 ns = g_nsPerMegabyte.load()) {
        const std::lock_guard lock(g_link);
        QThread::usleep(quint64(bytes * ns / (1 << 20) / 1000));
    }
}

// What the kernel counts as read by this process (every file, not only the
// catalog).
qint64 rchar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// ---- the catalog

// The generated collection; one card in ten has "Zeta" in its name and,
// independently, one in ten is of 1999: the two filters together match one
// card in a hundred.
TScheda card(int i)
{
    TScheda r = GeneratedCatalog::fullCard(i);
    if (i % 10 == 0)
        r.setText(TScheda::Titolo, r.text(TScheda::Titolo) + QStringLiteral(" Zeta"));
    r.setText(TScheda::Anno, (i / 10) % 10 == 0 ? QStringLiteral("1999") : QString::number(2000 + (i / 10) % 10));
    return r;
}

// Written, then dated a minute back: a catalog nobody is writing right now.
bool writeCatalog(const QString &path, int records)
{
    if (!GeneratedCatalog::write(path, records, card))
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadWrite)
        && file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
}

double rawRead(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return -1;
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    quint8 sum = 0;
    while (const qint64 n = file.read(chunk.data(), chunk.size())) {
        if (n < 0)
            return -1;
        sum ^= quint8(chunk.at(0));
    }
    volatile quint8 sink = sum;
    (void)sink;
    return timer.nsecsElapsed() / 1e6;
}

SearchFilter twoFilters()
{
    SearchFilter filter;
    filter.add(TScheda::Titolo, QStringLiteral("zeta"));
    filter.add(TScheda::Anno, QStringLiteral("1999"));
    return filter;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// ---- SQLite

struct Database
{
    sqlite3 *db = nullptr;
    ~Database() { sqlite3_close(db); }
};

constexpr int kColumns = TScheda::InVendita + 1;

bool exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "sqlite: %s\n", error);
    sqlite3_free(error);
    return false;
}

// The same cards, in one table: the position and the 22 texts as the
// screens show them.
bool buildDatabase(Database *database, const QString &file, const QString &catalog)
{
    if (sqlite3_open(QFile::encodeName(file).constData(), &database->db) != SQLITE_OK)
        return false;
    sqlite3 *db = database->db;
    QByteArray create = "CREATE TABLE schede (posizione INTEGER PRIMARY KEY";
    QByteArray insert = "INSERT INTO schede VALUES (?";
    for (int f = 0; f < kColumns; ++f) {
        create += ", " + TScheda::fieldName(TScheda::Field(f)).toLower().toLatin1() + " TEXT";
        insert += ", ?";
    }
    create += ")";
    insert += ")";
    if (!exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF") || !exec(db, create.constData())
        || !exec(db, "BEGIN"))
        return false;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, insert.constData(), -1, &statement, nullptr) != SQLITE_OK)
        return false;
    bool ok = Catalog::scan(catalog, [&](qint64 position, const TScheda &record) {
        sqlite3_bind_int64(statement, 1, position);
        for (int f = 0; f < kColumns; ++f) {
            const QByteArray text = record.text(TScheda::Field(f)).toUtf8();
            sqlite3_bind_text(statement, f + 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        const bool stepped = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
        return stepped;
    });
    sqlite3_finalize(statement);
    return ok && exec(db, "COMMIT");
}

QString column(sqlite3_stmt *statement, int index)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, index)),
                             sqlite3_column_bytes(statement, index));
}

// Runs a query for a list and builds its summary lines, as a program on
// SQLite would to show them.
QList<SummaryEntry> sqliteList(sqlite3 *db, const char *sql, const QList<QByteArray> &arguments)
{
    QList<SummaryEntry> entries;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        return entries;
    }
    for (int i = 0; i < arguments.size(); ++i)
        sqlite3_bind_text(statement, i + 1, arguments.at(i).constData(), int(arguments.at(i).size()), SQLITE_STATIC);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const QString line = SummaryLine::fit(column(statement, 1), SummaryLine::NameWidth) + u"  Set: "
            + SummaryLine::fit(column(statement, 2), SummaryLine::SetWidth) + u"  Tipo: "
            + SummaryLine::fit(column(statement, 3), SummaryLine::TypeWidth) + u"  N. "
            + SummaryLine::fit(column(statement, 4), SummaryLine::NumberWidth) + u"  Anno: "
            + SummaryLine::fit(column(statement, 5), SummaryLine::YearWidth) + u"  \u20AC " + column(statement, 6);
        entries.append({line, sqlite3_column_int64(statement, 0)});
    }
    sqlite3_finalize(statement);
    return entries;
}

const char *const kLikeQuery = "SELECT posizione, titolo, tipologia, editore, serie, anno, valore FROM schede"
                               " WHERE titolo LIKE ?1 AND anno LIKE ?2";
const char *const kSortedQuery =
    "SELECT posizione, titolo, tipologia, editore, serie, anno, valore FROM schede"
    " ORDER BY titolo COLLATE NOCASE, tipologia COLLATE NOCASE, editore COLLATE NOCASE, serie COLLATE NOCASE,"
    " anno, valore, posizione";

// ---- the screens

// "Cerca" pressed on the find screen with the boxes given, until its list
// is full and painted.
double onScreen(const AppContext &context, const QString &path, const QString &name, const QString &year, int *lines)
{
    TfrmTrovaCartoline form(
        context, path, [](qint64) { return true; }, nullptr);
    form.show();
    QCoreApplication::processEvents();
    form.findChild<QLineEdit *>(QStringLiteral("txtTitolo"))->setText(name);
    form.findChild<QLineEdit *>(QStringLiteral("txtAnno"))->setText(year);
    auto *list = form.findChild<QListView *>(QStringLiteral("lstRecords"));
    QElapsedTimer timer;
    timer.start();
    form.findChild<QPushButton *>(QStringLiteral("btnCerca"))->click();
    list->viewport()->repaint();
    const double ms = timer.nsecsElapsed() / 1e6;
    *lines = list->model()->rowCount();
    return ms;
}

qint64 statusKb(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// The application as a user has it: every navigation screen made, the find
// screen listing the whole catalog, the export grid showing it. Prints the
// resident memory, now and at its peak, in kB.
int measureMemory(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString path = QString::fromLocal8Bit(argv[3]);
    SilentDialogs dialogs;
    AppContext context;
    context.programFolder = folder + u'/';
    context.dialogs = &dialogs;
    ScreenFlow flow(context);
    flow.start();
    QCoreApplication::processEvents();
    int lines = 0;
    TfrmTrovaCartoline find(
        context, path, [](qint64) { return true; }, nullptr);
    find.show();
    QCoreApplication::processEvents();
    find.findChild<QPushButton *>(QStringLiteral("btnCerca"))->click();
    auto *list = find.findChild<QListView *>(QStringLiteral("lstRecords"));
    list->viewport()->repaint();
    lines = list->model()->rowCount();
    TfrmExpCartoline grid(context, path, nullptr);
    grid.show();
    QCoreApplication::processEvents();
    const int rows = grid.findChild<QTableView *>(QStringLiteral("grdRecords"))->model()->rowCount();
    std::printf("%lld %lld %d %d\n", static_cast<long long>(statusKb("VmRSS:")),
                static_cast<long long>(statusKb("VmHWM:")), lines, rows);
    return 0;
}

void verdict(bool met)
{
    std::printf("  %s\n", met ? "goal met" : "GOAL NOT MET");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && qstrcmp(argv[1], "--memory") == 0)
        return measureMemory(argc, argv);

    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--profile-cold") == 0) {
        // For a profiler: the first search of an existing catalog, twenty
        // times over.
        const QString catalog = QString::fromLocal8Bit(argv[2]);
        for (int run = 0; run < 20; ++run) {
            CatalogIndex::forgetAll();
            QElapsedTimer timer;
            timer.start();
            CatalogSearch::find(catalog, twoFilters());
            std::printf("%.1f ms\n", timer.nsecsElapsed() / 1e6);
        }
        return 0;
    }
    const int records = argc > 1 ? std::max(100, std::atoi(argv[1])) : 100000;
    RecordBatch::setReadHook(readHook);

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
    std::printf("catalog: %d cards, %.1f MB (written in %.0f ms)\n", records, QFileInfo(path).size() / 1e6,
                timer.nsecsElapsed() / 1e6);
    timer.restart();
    Database sqlite;
    if (!buildDatabase(&sqlite, dir.filePath(QStringLiteral("Bench.sqlite")), path)) {
        std::fprintf(stderr, "cannot build the SQLite database\n");
        return 1;
    }
    std::printf("SQLite %s: the same cards, %.1f MB (built in %.0f ms)\n", sqlite3_libversion(),
                QFileInfo(dir.filePath(QStringLiteral("Bench.sqlite"))).size() / 1e6, timer.nsecsElapsed() / 1e6);
    rawRead(path); // into the page cache
    std::printf("median of %d runs; catalog file and database in the page cache\n\n", kRuns);

    SilentDialogs dialogs;
    AppContext context;
    context.programFolder = dir.path() + u'/';
    context.dialogs = &dialogs;

    QList<double> raw, cold, repeat, like, screen, sorted;
    qint64 coldBytes = 0, repeatBytes = 0, repeatRchar = 0;
    int found = 0, likeFound = 0, listed = 0, sortedRows = 0;
    for (int run = 0; run < kRuns; ++run) {
        raw.append(rawRead(path));

        CatalogIndex::forgetAll();
        g_bytesRead = 0;
        timer.restart();
        found = int(CatalogSearch::find(path, twoFilters()).entries.size());
        cold.append(timer.nsecsElapsed() / 1e6);
        coldBytes = g_bytesRead;

        g_bytesRead = 0;
        const qint64 before = rchar();
        timer.restart();
        const CatalogSearch::Result again = CatalogSearch::find(path, twoFilters());
        repeat.append(timer.nsecsElapsed() / 1e6);
        repeatRchar = rchar() - before;
        repeatBytes = g_bytesRead;
        if (again.entries.size() != found)
            std::fprintf(stderr, "repeat search found %lld, first %d\n", static_cast<long long>(again.entries.size()),
                         found);

        timer.restart();
        likeFound = int(sqliteList(sqlite.db, kLikeQuery, {"%zeta%", "%1999%"}).size());
        like.append(timer.nsecsElapsed() / 1e6);

        screen.append(onScreen(context, path, {}, {}, &listed));

        timer.restart();
        sortedRows = int(sqliteList(sqlite.db, kSortedQuery, {}).size());
        sorted.append(timer.nsecsElapsed() / 1e6);
    }
    const double r = median(raw);
    std::printf("reading the catalog raw (%.1f MB)      %8.2f ms\n", QFileInfo(path).size() / 1e6, r);

    std::printf("\nfirst search, index cold (%d found)   %8.2f ms  = %.2f x raw read, %.1f MB read\n", found,
                median(cold), median(cold) / r, coldBytes / 1e6);
    std::printf("  goal: at most 1.2 x the raw read");
    verdict(median(cold) <= 1.2 * r);

    std::printf("\nrepeat two-filter search (%d found)    %8.2f ms  catalog bytes read %lld (rchar %lld)\n", found,
                median(repeat), static_cast<long long>(repeatBytes), static_cast<long long>(repeatRchar));
    std::printf("SQLite LIKE query (%d found)           %8.2f ms\n", likeFound, median(like));
    std::printf("  = %.2f x SQLite; goal: at most 0.5 x SQLite, at most 1 MB read", median(repeat) / median(like));
    verdict(median(repeat) <= 0.5 * median(like) && repeatBytes <= (1 << 20) && likeFound == found);

    std::printf("\nfull listing on screen, repeat (%d)  %8.2f ms\n", listed, median(screen));
    std::printf("SQLite sorted listing (%d)            %8.2f ms\n", sortedRows, median(sorted));
    std::printf("  = %.2f x SQLite; goal: at most 1 x SQLite", median(screen) / median(sorted));
    verdict(median(screen) <= median(sorted) && listed == sortedRows);

    // Memory, in a process of its own that is only the application.
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), dir.path(), path});
        child.waitForFinished(-1);
        const QList<QByteArray> kb = child.readAllStandardOutput().trimmed().split(' ');
        if (kb.size() == 4) {
            const double rss = kb.at(0).toLongLong() / 1024.0;
            const double peak = kb.at(1).toLongLong() / 1024.0;
            std::printf("\nmemory, application with the index, find list (%s lines) and export grid (%s rows):\n"
                        "  resident %.0f MB, peak %.0f MB; goal: at most 200 MB",
                        kb.at(2).constData(), kb.at(3).constData(), rss, peak);
            verdict(peak <= 200);
        } else {
            std::printf("\nmemory: the measuring process failed\n");
        }
    }
    {
        CatalogIndex::forgetAll();
        const CatalogIndex::Read read = CatalogIndex::read(path);
        std::printf("  the index alone: %.1f MB for %lld cards\n", read.texts.memoryBytes() / 1e6,
                    static_cast<long long>(read.texts.count()));
    }

    // A slow shared folder: every MB read from a catalog costs 10 ms (about
    // a gigabit network).
    std::printf("\nslow shared folder, 10 ms per MB read:\n");
    std::printf("  %8s %10s %16s %18s %12s\n", "cards", "MB", "first search ms", "repeat search ms", "bytes read");
    QList<double> repeats;
    qint64 slowRepeatBytes = 0;
    for (const int size : {records / 10, records / 2, records}) {
        const QString sized = dir.filePath(QStringLiteral("Lento%1.pkm").arg(size));
        if (!writeCatalog(sized, size))
            return 1;
        rawRead(sized);
        g_nsPerMegabyte = 10'000'000;
        CatalogIndex::forgetAll();
        timer.restart();
        CatalogSearch::find(sized, twoFilters());
        const double first = timer.nsecsElapsed() / 1e6;
        QList<double> times;
        g_bytesRead = 0;
        for (int run = 0; run < kRuns; ++run) {
            timer.restart();
            CatalogSearch::find(sized, twoFilters());
            times.append(timer.nsecsElapsed() / 1e6);
        }
        g_nsPerMegabyte = 0;
        slowRepeatBytes += g_bytesRead;
        repeats.append(median(times));
        std::printf("  %8d %10.1f %16.0f %18.2f %12lld\n", size, QFileInfo(sized).size() / 1e6, first, median(times),
                    static_cast<long long>(g_bytesRead.load()));
        QFile::remove(sized);
    }
    // What grows is the search in memory, not the reading: a repeat search
    // of the largest catalog stays a small part of one first read of the
    // smallest.
    std::printf("  goal: the repeat search does not grow with the catalog (no byte read at any size)");
    verdict(slowRepeatBytes == 0 && repeats.last() < 10 * std::max(1.0, repeats.first()));
    return 0;
}
