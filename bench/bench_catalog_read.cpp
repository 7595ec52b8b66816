// Reads every record of a generated 100,000-record catalog through the
// catalog file, and prints that time beside the time to read the same
// file's bytes raw, in the same run.
//
//   bench_catalog_read [records]
#include "rawread.h"
#include "store/catalogfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

double scanRead(const QString &path, qint64 *records)
{
    QElapsedTimer timer;
    timer.start();
    qint64 count = 0;
    qint64 bytes = 0;
    Catalog::scan(path, [&](qint64, const TScheda &record) {
        ++count;
        // Reading one byte of each record and summing it gives the callback real work.
        bytes += record.raw()[0];
        return true;
    });
    // The volatile store keeps the sum, and so the loop, from being optimized away.
    volatile qint64 sink = bytes;
    (void)sink;
    *records = count;
    // Nanoseconds become fractional milliseconds: 2,500,000 ns gives 2.5 ms.
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTextStream out(stdout);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bench.pkm"));
    {
        // The file is closed at the end of this block, so its bytes are written out before they
        // are read or measured.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        for (int i = 0; i < records; ++i) {
            TScheda record;
            record.setText(TScheda::Titolo, QStringLiteral("Carta numero %1").arg(i));
            record.setText(TScheda::Tipologia, QStringLiteral("Set Base"));
            record.setText(TScheda::Anno, QString::number(1996 + i % 30));
            // Price text with two-digit cents: i = 507 gives "7,07".
            record.setText(TScheda::Valore, QStringLiteral("%1,%2").arg(i % 500).arg(i % 100, 2, 10, QChar(u'0')));
            // A 120-character note gives each record some bulk.
            record.setText(TScheda::Note, QString(120, u'n'));
            record.setForSale(i % 3 == 0);
            file.write(record.toBytes());
        }
    }
    // Divides bytes by 1024 × 1024, so the size is shown in MiB.
    out << "catalog: " << records << " records, " << QFileInfo(path).size() / (1024.0 * 1024.0) << " MiB\n";

    RawRead::milliseconds(path); // warm the page cache so both figures measure the same thing
    // Starting at 1e18 makes the first run's time always the minimum.
    double bestRaw = 1e18, bestScan = 1e18;
    qint64 read = 0;
    // Raw read and scan alternate in each of five rounds, and the best of each counts.
    for (int round = 0; round < 5; ++round) {
        bestRaw = std::min(bestRaw, RawRead::milliseconds(path));
        bestScan = std::min(bestScan, scanRead(path, &read));
    }
    out << "raw read of the file:        " << Qt::fixed << qSetRealNumberPrecision(1) << bestRaw << " ms\n";
    out << "read every record (scan):    " << bestScan << " ms (" << read << " records)\n";
    out << "ratio scan / raw:            " << qSetRealNumberPrecision(2) << bestScan / bestRaw << "\n";
    // Exits with 1 when the scan counted a different number of records than were written.
    return read == records ? 0 : 1;
}
