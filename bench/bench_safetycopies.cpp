// Safety copies of a program folder holding a generated catalog of 100,000
// cards: the copy at close when nothing changed (goal <= 50 ms), and when
// the catalog changed (goal <= 1.5 x copying the file raw: read and write
// in 1 MB chunks, to a file of its own each time as the copies are). Then a
// folder of 20 catalogs with 40,000 photos: closing with nothing changed
// (goal <= 50 ms), and one card saved in one catalog (the photos linked).
//
// Every timed run starts with the system's written data on the disk
// (sync): with gigabytes waiting to be written, the system makes any
// writer wait for the disk, and the figures would measure the disk and
// whatever else the machine wrote before, not the copy. On a machine whose
// disk others share, give a folder in memory (/dev/shm) to measure the
// copy's own work: the disk then hides nothing of it.
// Run: build/bench/bench_safetycopies [records] [folder for the data]
#include "generatedcatalog.h"
#include "store/programfolder.h"
#include "store/safetycopies.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include <unistd.h>

namespace {

qint64 rawCopy(const QString &from, const QString &to)
{
    QElapsedTimer t;
    t.start();
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return -1;
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (qint64 n; (n = in.read(chunk.data(), chunk.size())) > 0;)
        out.write(chunk.constData(), n);
    out.close();
    return t.elapsed();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int records = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    QTemporaryDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/bench-XXXXXX")
                               : QDir::tempPath() + QStringLiteral("/bench-XXXXXX"));
    const ProgramFolder folder(dir.filePath(QStringLiteral("prog")));
    QDir().mkpath(folder.path());
    const QString catalog = folder.catalogPath(QStringLiteral("Grande.pkm"));
    const auto card = [](int i) {
        TScheda r;
        r.setText(TScheda::Titolo, GeneratedCatalog::name(i) + u' ' + QString::number(i));
        r.setText(TScheda::Tipologia, GeneratedCatalog::set(i));
        r.setText(TScheda::Note, QStringLiteral("Raccoglitore %1").arg(i / 360));
        return r;
    };
    if (!GeneratedCatalog::write(catalog, records, card)) {
        std::fprintf(stderr, "cannot write the catalog\n");
        return 1;
    }
    const SafetyCopies copies(folder.path());
    QDateTime when = QDateTime::currentDateTime();
    if (copies.make(when, {}).outcome != SafetyCopies::Result::Outcome::Made) {
        std::fprintf(stderr, "first copy failed\n");
        return 1;
    }
    qint64 unchanged = -1;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        const SafetyCopies::Result r = copies.make(when = when.addSecs(60), {});
        const qint64 ms = t.elapsed();
        if (r.outcome != SafetyCopies::Result::Outcome::NothingChanged)
            std::fprintf(stderr, "unexpected copy\n");
        unchanged = unchanged < 0 ? ms : std::min(unchanged, ms);
    }
    qint64 changed = -1;
    qint64 raw = -1;
    for (int i = 0; i < 3; ++i) {
        // One card changed: the whole catalog is copied again.
        QFile f(catalog);
        f.open(QIODevice::ReadWrite);
        f.seek(qint64(i) * TScheda::RecordSize);
        f.write(card(records - 1 - i).toBytes());
        f.close();
        ::sync();
        QElapsedTimer t;
        t.start();
        const SafetyCopies::Result r = copies.make(when = when.addSecs(60), {});
        const qint64 ms = t.elapsed();
        if (r.outcome != SafetyCopies::Result::Outcome::Made)
            std::fprintf(stderr, "copy failed\n");
        changed = changed < 0 ? ms : std::min(changed, ms);
        ::sync();
        const qint64 r2 = rawCopy(catalog, dir.filePath(QStringLiteral("raw-%1.pkm").arg(i)));
        raw = raw < 0 ? r2 : std::min(raw, r2);
    }
    // Many catalogs and photos: closing reads none of them.
    const ProgramFolder many(dir.filePath(QStringLiteral("molti")));
    many.ensurePhotosFolder();
    constexpr int kCatalogs = 20;
    constexpr int kCards = 1000;
    for (int c = 0; c < kCatalogs; ++c) {
        const QString name = QStringLiteral("Archivio %1").arg(c);
        GeneratedCatalog::write(many.catalogPath(name + QStringLiteral(".pkm")), kCards, card);
        for (int p = 1; p <= kCards; ++p) {
            for (const QString &photo : {many.frontPhotoPath(name, QString::number(p)),
                                         many.backPhotoPath(name, QString::number(p))}) {
                QFile f(photo);
                f.open(QIODevice::WriteOnly);
                f.write(QByteArray(300, 'j'));
            }
        }
    }
    const SafetyCopies manyCopies(many.path());
    if (manyCopies.make(when = when.addSecs(60), {}).outcome != SafetyCopies::Result::Outcome::Made) {
        std::fprintf(stderr, "first copy of many failed\n");
        return 1;
    }
    qint64 manyUnchanged = -1;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        if (manyCopies.make(when = when.addSecs(60), {}).outcome != SafetyCopies::Result::Outcome::NothingChanged)
            std::fprintf(stderr, "unexpected copy of many\n");
        const qint64 ms = t.elapsed();
        manyUnchanged = manyUnchanged < 0 ? ms : std::min(manyUnchanged, ms);
    }
    {
        QFile f(many.catalogPath(QStringLiteral("Archivio 7.pkm")));
        f.open(QIODevice::ReadWrite);
        f.write(card(99).toBytes());
    }
    ::sync();
    QElapsedTimer oneSaved;
    oneSaved.start();
    const SafetyCopies::Result saved = manyCopies.make(when = when.addSecs(60), {});
    const qint64 oneSavedMs = oneSaved.elapsed();

    std::printf("safety copies, catalog of %d cards (%lld bytes), in %s\n", records,
                static_cast<long long>(QFile(catalog).size()), qPrintable(dir.path()));
    std::printf("  nothing changed, at close:   %6lld ms  (goal <= 50)\n", static_cast<long long>(unchanged));
    std::printf("  catalog changed:             %6lld ms\n", static_cast<long long>(changed));
    std::printf("  the file copied raw:         %6lld ms  (%.2f x; goal <= 1.5)\n", static_cast<long long>(raw),
                double(changed) / double(std::max<qint64>(raw, 1)));
    std::printf("%d catalogs of %d cards, %d photos\n", kCatalogs, kCards, 2 * kCatalogs * kCards);
    std::printf("  nothing changed, at close:   %6lld ms  (goal <= 50)\n", static_cast<long long>(manyUnchanged));
    std::printf("  one card saved:              %6lld ms  (%d files copied, %d linked)\n",
                static_cast<long long>(oneSavedMs), saved.copied, saved.linked);
    return 0;
}
