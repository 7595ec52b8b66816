#include "soakrecord.h"

#include "store/catalogfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <atomic>
#include <memory>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

// Two workstations, one catalog: four processes append to, update and read
// one catalog at the same time (catalog_soaker). Afterwards every record
// reads back exactly as its writer last wrote it, every append got a
// position of its own, and no process ever read a torn record.
//
// VELMIRA_SOAK_OPERATIONS and VELMIRA_SOAK_SEED override the operations per
// process and the seed, to repeat a run or make it longer by hand.
class TestSoak final : public QObject
{
    Q_OBJECT

private slots:
    void readerWaitsForARecordBeingWritten();
    void fourWorkstationsOnOneCatalog();
};

// Deterministic form of the torn read: another writer (an open file
// description with its own lock, as another process would have) has written
// half of a record under its lock. A reader must wait for the lock instead
// of reading the half-written record.
void TestSoak::readerWaitsForARecordBeingWritten()
{
#ifndef F_OFD_SETLK
    QSKIP("needs open-file-description locks (Linux)");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Condiviso.pkm"));
    const TScheda oldRecord = SoakRecord::make(SoakRecord::token(1, 0, 0));
    const TScheda newRecord = SoakRecord::make(SoakRecord::token(1, 0, 1));
    QVERIFY(Catalog::append(path, oldRecord) == 1);

    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
    QVERIFY(fd >= 0);
    struct flock lock
    {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    QCOMPARE(::fcntl(fd, F_OFD_SETLK, &lock), 0);
    const QByteArray bytes = newRecord.toBytes();
    const qsizetype half = bytes.size() / 2;
    QCOMPARE(::pwrite(fd, bytes.constData(), size_t(half), 0), ssize_t(half));

    TScheda read;
    bool readOk = false;
    std::atomic<bool> finished = false;
    std::thread reader([&] {
        readOk = Catalog::readAt(path, 1, &read);
        finished = true;
    });
    // However long the reader is given, it must not come back while the
    // record is half written.
    QTest::qWait(300);
    const bool finishedEarly = finished;
    QCOMPARE(::pwrite(fd, bytes.constData() + half, size_t(bytes.size() - half), half), ssize_t(bytes.size() - half));
    lock.l_type = F_UNLCK;
    ::fcntl(fd, F_OFD_SETLK, &lock);
    reader.join();
    ::close(fd);

    QVERIFY2(!finishedEarly, "the reader did not wait for the writer's lock");
    QVERIFY(readOk);
    QVERIFY(read == newRecord);
#endif
}

void TestSoak::fourWorkstationsOnOneCatalog()
{
    constexpr int kWriters = 4;
    const QString soaker = QCoreApplication::applicationDirPath() + QStringLiteral("/catalog_soaker");
    QVERIFY2(QFile::exists(soaker), qPrintable(soaker));
    bool ok = false;
    int operations = qEnvironmentVariableIntValue("VELMIRA_SOAK_OPERATIONS", &ok);
    if (!ok || operations <= 0)
        operations = 1000;
    quint32 seed = quint32(qEnvironmentVariable("VELMIRA_SOAK_SEED").toUInt(&ok));
    if (!ok)
        seed = QRandomGenerator::global()->generate();
    qInfo("seed %u, %d operations per process", seed, operations);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Condiviso.pkm"));

    std::array<std::unique_ptr<QProcess>, kWriters> processes;
    for (int w = 0; w < kWriters; ++w) {
        processes[w] = std::make_unique<QProcess>();
        processes[w]->start(soaker, {path, QString::number(w), QString::number(operations), QString::number(seed + w)});
    }
    // Each card's last state, as its writer reports it.
    struct Final
    {
        int writer;
        int card;
        qint64 position;
        int version;
    };
    QList<Final> finals;
    for (int w = 0; w < kWriters; ++w) {
        QProcess &p = *processes[w];
        QVERIFY2(p.waitForFinished(240'000), "a soak process did not finish in time");
        const QByteArray errors = p.readAllStandardError();
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                 qPrintable(QStringLiteral("writer %1 exited with %2: %3")
                                .arg(w)
                                .arg(p.exitCode())
                                .arg(QString::fromLocal8Bit(errors))));
        const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
        for (const QByteArray &line : lines) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 4 && parts[0] == "CARD")
                finals.append({w, parts[1].toInt(), parts[2].toLongLong(), parts[3].toInt()});
        }
    }
    QVERIFY(!finals.isEmpty());

    // Appended positions are unique and fill the catalog without a gap.
    QSet<qint64> positions;
    for (const Final &f : std::as_const(finals)) {
        QVERIFY2(!positions.contains(f.position), qPrintable(QStringLiteral("position %1 twice").arg(f.position)));
        positions.insert(f.position);
    }
    QCOMPARE(QFileInfo(path).size(), qint64(finals.size()) * TScheda::RecordSize);
    QCOMPARE(Catalog::count(path), qint64(finals.size()));

    // Every record is its writer's last version.
    for (const Final &f : std::as_const(finals)) {
        TScheda record;
        QVERIFY(Catalog::readAt(path, f.position, &record));
        const TScheda expected = SoakRecord::make(SoakRecord::token(f.writer, f.card, f.version));
        QVERIFY2(record == expected,
                 qPrintable(QStringLiteral("position %1: %2 instead of W%3C%4V%5")
                                .arg(f.position)
                                .arg(record.text(TScheda::Titolo).left(24))
                                .arg(f.writer)
                                .arg(f.card)
                                .arg(f.version)));
    }
}

QTEST_GUILESS_MAIN(TestSoak)
#include "tst_soak.moc"
