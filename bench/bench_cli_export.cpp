// Exports a generated catalog of 100,000 cards with velmira-cli's export to
// each format and prints the time and size of each, beside the time to read
// the catalog's bytes raw and to write the CSV's very bytes raw (same
// chunking, same flush to disk at the end). The goal for CSV: at most 1.3 x
// (raw read + raw write). CSV, the raw read and the raw write are timed five
// times each, alternately, and the best run counts.
// Run: build/bench/bench_cli_export [records [csv|json|xlsx|ods]]
#include "generatedcatalog.h"
#include "base/atomicfile.h"
#include "output/catalogexport.h"
#include "store/catalogfile.h"
#include "store/programfolder.h"
#include "store/tscheda.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool writeCatalog(const QString &path, int records)
{
    return GeneratedCatalog::write(path, records, GeneratedCatalog::fullCard);
}

// The catalog's bytes read raw in 1 MB chunks.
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

// The CSV's bytes written raw in 1 MB chunks, then put on disk the way the
// export does (temporary name, flush, rename).
double rawWrite(const QByteArray &bytes, const QString &target)
{
    QElapsedTimer timer;
    timer.start();
    AtomicFile out(target);
    if (!out.prepare())
        return -1;
    QFile file(out.tempPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return -1;
    for (qsizetype at = 0; at < bytes.size(); at += 1 << 20)
        file.write(bytes.constData() + at, std::min<qsizetype>(1 << 20, bytes.size() - at));
    file.close();
    if (!out.commit())
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int records = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    const QString catalog = folder.catalogPath(QStringLiteral("Bench.pkm"));
    if (!writeCatalog(catalog, records)) {
        std::fprintf(stderr, "cannot write the catalog\n");
        return 1;
    }
    std::printf("catalog: %d cards, %.1f MB\n", records, QFileInfo(catalog).size() / 1e6);

    // Warm the page cache once, so every run reads the catalog alike.
    {
        QFile f(catalog);
        f.open(QIODevice::ReadOnly);
        while (!f.read(1 << 22).isEmpty()) {}
    }

    {
        QElapsedTimer timer;
        timer.start();
        CatalogFile reader(catalog);
        reader.open(CatalogFile::Access::ReadExisting);
        unsigned sum = 0;
        const qint64 total = reader.recordCount();
        while (reader.currentIndex() < total) {
            const TScheda *r = reader.next();
            if (!r)
                break;
            sum += r->raw()[0];
        }
        std::printf("reading the catalog alone: %.0f ms (%u)\n", timer.nsecsElapsed() / 1e6, sum & 1);
    }

    // The machine may be busy: each figure is the best of five runs.
    constexpr int kRuns = 5;
    double csvMs = 1e18;
    double rawMs = 1e18;
    double readMs = 1e18;
    for (const auto format : {CatalogExport::Format::Csv, CatalogExport::Format::Json, CatalogExport::Format::Xlsx,
                              CatalogExport::Format::Ods}) {
        if (argc > 2 && CatalogExport::extension(format) != QString::fromLocal8Bit(argv[2])
            && format != CatalogExport::Format::Csv)
            continue;
        CatalogExport::Options options;
        options.format = format;
        const QString target = dir.filePath(QStringLiteral("out.") + CatalogExport::extension(format));
        double best = 1e18;
        const int runs = format == CatalogExport::Format::Csv ? kRuns : 1;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            const auto result = CatalogExport::run(dir.path(), QStringLiteral("Bench.pkm"), target, options);
            best = std::min(best, timer.nsecsElapsed() / 1e6);
            if (result.outcome != CatalogExport::Result::Outcome::Exported) {
                std::fprintf(stderr, "%s export failed: %s\n", qPrintable(CatalogExport::extension(format)),
                             qPrintable(result.systemError));
                return 1;
            }
            if (format == CatalogExport::Format::Csv) {
                readMs = std::min(readMs, rawRead(catalog));
                QFile csv(target);
                csv.open(QIODevice::ReadOnly);
                rawMs = std::min(rawMs, rawWrite(csv.readAll(), dir.filePath(QStringLiteral("raw.csv"))));
            }
        }
        std::printf("%-5s %9.0f ms  %8.1f MB\n", qPrintable(CatalogExport::extension(format)), best,
                    QFileInfo(target).size() / 1e6);
        if (format == CatalogExport::Format::Csv)
            csvMs = best;
    }
    std::printf("raw read of the catalog's bytes: %.0f ms\n", readMs);
    std::printf("raw write of the CSV's bytes: %.0f ms\n", rawMs);
    std::printf("CSV export / raw write: %.2f\n", csvMs / rawMs);
    std::printf("CSV export / (raw read + raw write): %.2f (goal: at most 1.3)  %s\n", csvMs / (readMs + rawMs),
                csvMs <= 1.3 * (readMs + rawMs) ? "goal met" : "GOAL NOT MET");
    return 0;
}
