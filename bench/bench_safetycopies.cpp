// Safety copies of a program folder holding a generated catalog of 100,000
// cards: the copy at close when nothing changed (goal <= 50 ms), and when
// the catalog changed (goal <= 1.5 x copying the file raw: read and write
// in 1 MB chunks).
// Run: build/bench/bench_safetycopies [records]
#include "generatedcatalog.h"
#include "store/programfolder.h"
#include "store/safetycopies.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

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
    QTemporaryDir dir;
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
        QElapsedTimer t;
        t.start();
        const SafetyCopies::Result r = copies.make(when = when.addSecs(60), {});
        const qint64 ms = t.elapsed();
        if (r.outcome != SafetyCopies::Result::Outcome::Made)
            std::fprintf(stderr, "copy failed\n");
        changed = changed < 0 ? ms : std::min(changed, ms);
        const QString to = dir.filePath(QStringLiteral("raw.pkm"));
        QFile::remove(to);
        const qint64 r2 = rawCopy(catalog, to);
        raw = raw < 0 ? r2 : std::min(raw, r2);
    }
    std::printf("safety copies, catalog of %d cards (%lld bytes)\n", records,
                static_cast<long long>(QFile(catalog).size()));
    std::printf("  nothing changed, at close:   %6lld ms  (goal <= 50)\n", static_cast<long long>(unchanged));
    std::printf("  catalog changed:             %6lld ms\n", static_cast<long long>(changed));
    std::printf("  the file copied raw:         %6lld ms  (%.2f x; goal <= 1.5)\n", static_cast<long long>(raw),
                double(changed) / double(std::max<qint64>(raw, 1)));
    return 0;
}
