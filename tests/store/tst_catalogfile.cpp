/*
 * Exercises CatalogFile and the Catalog functions on real files. A catalog is a run of fixed-size
 * records, addressed from 1, and any trailing partial record is ignored. The tests cover missing
 * files and folders, read-only media and access modes, appends over a fragment, in-place updates,
 * seeking and scanning, and disk flushes made to fail through setSyncFunction. They also cover
 * batch appends with appendAll, and locking against helper programs built beside the test binary
 * and against other handles in this process. init gives every test a new temporary folder that
 * path() builds on, and cleanup puts the default sync function back.
 */
#include "store/catalogfile.h"
#include "store/filelock.h"
#include "support/catalogfixture.h"
#include "support/catalogwriter.h"
#include "support/scratchmount.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The name given here comes back as the record's Titolo text, which is what most tests compare;
// the value string is fixed.
TScheda card(const QString &name, const QString &year = QStringLiteral("1999"))
{
    return CatalogFixture::card(name, {}, year, QStringLiteral("12,35"));
}

// Lays down exact bytes, fragments and garbage included, without going through CatalogFile, so
// tests can set up states the store itself would not write. A failed QVERIFY or QCOMPARE returns
// only from this helper, so the calling test carries on after the failure is recorded.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened reads as an empty array, so a missing file compares equal to an
// empty expectation instead of stopping the test.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestCatalogFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void missingFileReadsEmptyAndIsCreatedOnlyByWriting_data();
    void missingFileReadsEmptyAndIsCreatedOnlyByWriting();
    void readOnlyMediumIsReadNotWritten();
    void readAccessRefusesWrites();
    void countIgnoresTrailingFragment_data();
    void countIgnoresTrailingFragment();
    void appendOverFragment();
    void appendThenReadBack();
    void updateKeepsOtherRecords();
    void readPastTheEndFails();
    void seekBoundaries();
    void unopenablePathFails_data();
    void unopenablePathFails();
    void scanVisitsEveryPositionInOrder();
    void scanStopsWhenAsked();
    void readAfterWriteSeesTheNewRecord();
    void twoProcessesAppendingAtOnce();
    void failedFlushTakesTheRecordBack_data();
    void failedFlushTakesTheRecordBack();
    void failedFlushOfAnUpdateKeepsTheCount();
    void appendAllAddsEveryRecordUnderOneLock();
    void appendAllStoppedPartWayLeavesTheFileAsItWas_data();
    void appendAllStoppedPartWayLeavesTheFileAsItWas();
    void lockHeldElsewhereFailsAfterABoundedWait_data();
    void lockHeldElsewhereFailsAfterABoundedWait();
    void lockReleasedWithinTheWaitIsTaken();
    void secondHandleInThisProcessWaitsForTheFirst_data();
    void secondHandleInThisProcessWaitsForTheFirst();
    void closingAnotherHandleKeepsTheLock();

private:
    // What another program finds when it asks for the catalog's write
    // lock: "free" or "held".
    QString lockSeenFromAnotherProgram();

    // Starts catalog_locker on the catalog; it holds the write lock for
    // `holdMs` (0: until killed). False when it could not take the lock.
    bool startLocker(QProcess *locker, int holdMs);

    // Names containing a slash reach into sub-folders of the temporary folder, which the
    // missing-folder and unopenable-path rows rely on.
    QString path(const QString &name = QStringLiteral("Base.pkm")) const { return m_dir->filePath(name); }
    // Replaced by init before every test and every data row, so no test sees files left by
    // another.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCatalogFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestCatalogFile::cleanup()
{
    // The sync function is set through a static call, so a failing one installed by a test would
    // outlive it and make later appends and updates fail.
    CatalogFile::setSyncFunction(nullptr);
}

void TestCatalogFile::missingFileReadsEmptyAndIsCreatedOnlyByWriting_data()
{
    QTest::addColumn<QString>("relative");
    QTest::newRow("missing file") << QStringLiteral("Base.pkm");
    // The "manca" folder is never made, so this row takes the path where the medium itself is
    // gone.
    QTest::newRow("missing folder") << QStringLiteral("manca/Base.pkm");
}

void TestCatalogFile::missingFileReadsEmptyAndIsCreatedOnlyByWriting()
{
    QFETCH(QString, relative);
    const QString target = path(relative);
    // A missing folder is a medium that is gone: reading fails. A missing
    // file in its folder is an empty catalog.
    const bool folderThere = QFileInfo(target).dir().exists();
    // count reports 0 for an empty catalog and -1 for an error, so the two cases are told apart by
    // sign.
    QCOMPARE(Catalog::count(target), folderThere ? 0 : -1);
    int visited = 0;
    // The callback counts every call; visited staying 0 proves it is never called, and scan's
    // result reports success rather than whether any record was found.
    QCOMPARE(Catalog::scan(target, [&visited](qint64, const TScheda &) { return ++visited > 0; }), folderThere);
    QCOMPARE(visited, 0);
    TScheda back;
    QVERIFY(!Catalog::readAt(target, 1, &back));
    CatalogFile file(target);
    QCOMPARE(file.open(CatalogFile::Access::Read), folderThere);
    if (folderThere) {
        QVERIFY(!file.exists());
        QVERIFY(file.atEnd());
        QCOMPARE(file.next(), nullptr);
        QCOMPARE(file.failure(), CatalogFile::Failure::PastEnd);
    } else {
        QCOMPARE(file.failure(), CatalogFile::Failure::NotFound);
    }
    // Unlike Read, ReadExisting refuses a missing file even when its folder exists; the next check
    // shows that neither mode creates the file.
    QVERIFY(!file.open(CatalogFile::Access::ReadExisting));
    QCOMPARE(file.failure(), CatalogFile::Failure::NotFound);
    QVERIFY(!QFileInfo::exists(target));

    // Saving a card makes it, with the card; a folder that is not there is
    // not made.
    QCOMPARE(Catalog::append(target, card(QStringLiteral("Nuova"))), folderThere ? 1 : -1);
    // A catalog made by the first append holds exactly one record, RecordSize bytes; without its
    // folder nothing is written at all.
    QCOMPARE(QFileInfo(target).size(), folderThere ? qint64(TScheda::RecordSize) : 0);
    QCOMPARE(QFileInfo::exists(target), folderThere);
}

// A catalog on a read-only medium (or share) is read like any other; only
// writing is refused, and the file stays as it was.
void TestCatalogFile::readOnlyMediumIsReadNotWritten()
{
    const QString folder = path(QStringLiteral("protetta"));
    QVERIFY(QDir().mkpath(folder));
    const QString catalog = folder + QStringLiteral("/Base.pkm");
    const QByteArray before = card(QStringLiteral("Uno")).toBytes() + card(QStringLiteral("Due")).toBytes();
    writeBytes(catalog, before);
    QString why;
    // A null result means the read-only bind could not be made here, and `why` carries the reason
    // given to QSKIP; the mount object is kept for the whole test.
    const std::unique_ptr<ScratchMount> readOnly = ScratchMount::readOnlyBind(folder, &why);
    if (!readOnly)
        QSKIP(qPrintable(why));

    QCOMPARE(Catalog::count(catalog), 2);
    TScheda back;
    QVERIFY(Catalog::readAt(catalog, 2, &back));
    QCOMPARE(back.text(TScheda::Titolo), QStringLiteral("Due"));
    QStringList names;
    QVERIFY(Catalog::scan(catalog, [&names](qint64, const TScheda &record) {
        names.append(record.text(TScheda::Titolo));
        return true;
    }));
    QCOMPARE(names, (QStringList{QStringLiteral("Uno"), QStringLiteral("Due")}));

    // Both kinds of write are refused, and the byte comparison below shows that not even part of a
    // record reached the file.
    QCOMPARE(Catalog::append(catalog, card(QStringLiteral("Tre"))), -1);
    QVERIFY(!Catalog::updateAt(catalog, 1, card(QStringLiteral("Tre"))));
    QCOMPARE(readBytes(catalog), before);
    // Nor is a missing catalog made there by reading.
    QCOMPARE(Catalog::count(folder + QStringLiteral("/Altro.pkm")), 0);
}

void TestCatalogFile::readAccessRefusesWrites()
{
    writeBytes(path(), card(QStringLiteral("Uno")).toBytes());
    CatalogFile file(path());
    QVERIFY(file.open(CatalogFile::Access::Read));
    // With Read access a write at the cursor and an append both fail with ReadOnly, and the file's
    // bytes stay as they were.
    QVERIFY(!file.write(card(QStringLiteral("Due"))));
    QCOMPARE(file.failure(), CatalogFile::Failure::ReadOnly);
    QCOMPARE(file.append(card(QStringLiteral("Due"))), -1);
    QCOMPARE(file.failure(), CatalogFile::Failure::ReadOnly);
    QCOMPARE(readBytes(path()), card(QStringLiteral("Uno")).toBytes());
}

void TestCatalogFile::countIgnoresTrailingFragment_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("count");
    QTest::newRow("0 bytes") << 0 << 0;
    QTest::newRow("1 byte") << 1 << 0;
    // 3376 bytes make one record, so 3375 bytes hold none, and 2 * 3376 + 100 = 6852 bytes count
    // as 2.
    QTest::newRow("one record less one byte") << 3375 << 0;
    QTest::newRow("one record") << 3376 << 1;
    QTest::newRow("two records and 100 bytes") << 2 * 3376 + 100 << 2;
}

void TestCatalogFile::countIgnoresTrailingFragment()
{
    QFETCH(int, size);
    QFETCH(int, count);
    writeBytes(path(), QByteArray(size, '\0'));
    QCOMPARE(Catalog::count(path()), qint64(count));
}

void TestCatalogFile::appendOverFragment()
{
    QByteArray bytes = card(QStringLiteral("Uno")).toBytes() + card(QStringLiteral("Due")).toBytes();
    // Two records are 6752 bytes; the 100 bytes of 0x7f after them are a fragment. The append
    // lands at position 3, starting at byte 6752 over the fragment rather than after it at 6852,
    // so the file ends at 3 * 3376 = 10128 bytes and its first 6752 bytes are untouched.
    bytes += QByteArray(100, '\x7f');
    writeBytes(path(), bytes);

    QCOMPARE(Catalog::append(path(), card(QStringLiteral("Tre"))), qint64(3));
    QCOMPARE(QFileInfo(path()).size(), 3 * 3376);
    TScheda back;
    QVERIFY(Catalog::readAt(path(), 3, &back));
    QCOMPARE(back.text(TScheda::Titolo), QStringLiteral("Tre"));
    QCOMPARE(readBytes(path()).left(2 * 3376), bytes.left(2 * 3376));
}

void TestCatalogFile::appendThenReadBack()
{
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(Catalog::append(path(), card(QStringLiteral("Carta %1").arg(i))), qint64(i));
    const TScheda added = card(QStringLiteral("Mewtwo ì"), QStringLiteral("2000"));
    QCOMPARE(Catalog::append(path(), added), qint64(4));

    TScheda back;
    QVERIFY(Catalog::readAt(path(), 4, &back));
    QCOMPARE(back, added);
    QCOMPARE(back.text(TScheda::Titolo), QStringLiteral("Mewtwo ì"));
    // The very bytes of the file: length byte, text, zeros after it.
    const QByteArray raw = readBytes(path()).mid(3 * 3376, 3376);
    QCOMPARE(raw.left(9), QByteArray("\x08Mewtwo \xEC"));
    QCOMPARE(raw.mid(9, 112), QByteArray(112, '\0'));
}

void TestCatalogFile::updateKeepsOtherRecords()
{
    for (int i = 1; i <= 3; ++i)
        Catalog::append(path(), card(QStringLiteral("Carta %1").arg(i)));
    const QByteArray before = readBytes(path());

    // Only bytes 3376 to 6751, the second record, may change; equal sizes show that nothing was
    // appended.
    QVERIFY(Catalog::updateAt(path(), 2, card(QStringLiteral("Cambiata"))));
    const QByteArray after = readBytes(path());
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.left(3376), before.left(3376));
    QCOMPARE(after.mid(2 * 3376), before.mid(2 * 3376));
    TScheda back;
    QVERIFY(Catalog::readAt(path(), 2, &back));
    QCOMPARE(back.text(TScheda::Titolo), QStringLiteral("Cambiata"));
}

void TestCatalogFile::readPastTheEndFails()
{
    Catalog::append(path(), card(QStringLiteral("Solo")));
    TScheda back;
    QString error;
    // Position 2 of a one-record file is past the end and fills the error text; 0 is refused too,
    // since positions start at 1.
    QVERIFY(!Catalog::readAt(path(), 2, &back, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!Catalog::readAt(path(), 0, &back));

    CatalogFile file(path());
    QVERIFY(file.open());
    // Each read moves the cursor forward, so after the only record atEnd is true and a further
    // read fails.
    QVERIFY(file.read(&back));
    QVERIFY(file.atEnd());
    QVERIFY(!file.read(&back));
}

void TestCatalogFile::seekBoundaries()
{
    Catalog::append(path(), card(QStringLiteral("A")));
    Catalog::append(path(), card(QStringLiteral("B")));
    CatalogFile file(path());
    QVERIFY(file.open());
    QVERIFY(file.seek(2)); // just after the last record: where an append goes
    QVERIFY(file.atEnd());
    // Past the append point and negative indexes are both refused.
    QVERIFY(!file.seek(3));
    QVERIFY(!file.seek(-1));
    // seek counts the records before the cursor: seek(1) stands before the second record, so the
    // read gets "B" and leaves currentIndex at 2.
    QVERIFY(file.seek(1));
    TScheda back;
    QVERIFY(file.read(&back));
    QCOMPARE(back.text(TScheda::Titolo), QStringLiteral("B"));
    QCOMPARE(file.currentIndex(), 2);
}

void TestCatalogFile::unopenablePathFails_data()
{
    QTest::addColumn<QString>("relative");
    // A folder where the catalog file should be, and a path whose parent is a regular file: both
    // must fail in count, readAt, append and scan.
    QTest::newRow("a folder") << QStringLiteral("cartella");
    QTest::newRow("below a file") << QStringLiteral("file/Base.pkm");
}

void TestCatalogFile::unopenablePathFails()
{
    QFETCH(QString, relative);
    // Both obstacles are made in every row, so each row's target meets a real one.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("cartella")));
    writeBytes(path(QStringLiteral("file")), "x");
    const QString target = path(relative);
    QString error;
    QCOMPARE(Catalog::count(target, &error), -1);
    QVERIFY(!error.isEmpty());
    TScheda back;
    QVERIFY(!Catalog::readAt(target, 1, &back));
    QCOMPARE(Catalog::append(target, card(QStringLiteral("X"))), -1);
    QVERIFY(!Catalog::scan(target, [](qint64, const TScheda &) { return true; }));
}

void TestCatalogFile::scanVisitsEveryPositionInOrder()
{
    // More records than one read-ahead block.
    for (int i = 1; i <= 150; ++i)
        Catalog::append(path(), card(QString::number(i)));
    QList<qint64> positions;
    QStringList names;
    QVERIFY(Catalog::scan(path(), [&](qint64 position, const TScheda &record) {
        positions.append(position);
        names.append(record.text(TScheda::Titolo));
        return true;
    }));
    QCOMPARE(positions.size(), 150);
    for (int i = 0; i < 150; ++i) {
        QCOMPARE(positions.at(i), qint64(i + 1));
        QCOMPARE(names.at(i), QString::number(i + 1));
    }
}

void TestCatalogFile::scanStopsWhenAsked()
{
    for (int i = 1; i <= 5; ++i)
        Catalog::append(path(), card(QString::number(i)));
    int visited = 0;
    QVERIFY(Catalog::scan(path(), [&](qint64 position, const TScheda &) {
        ++visited;
        // Returning false stops the scan: position 1 returns true, position 2 returns false, so
        // two records are visited. scan still returns true, because stopping early is not a
        // failure.
        return position < 2;
    }));
    QCOMPARE(visited, 2);
}

void TestCatalogFile::readAfterWriteSeesTheNewRecord()
{
    for (int i = 1; i <= 3; ++i)
        Catalog::append(path(), card(QString::number(i)));
    CatalogFile file(path());
    QVERIFY(file.open());
    TScheda record;
    QVERIFY(file.read(&record)); // fills the read-ahead with all three
    QVERIFY(file.seek(1));
    // Overwrites the second record, "2", and moves the cursor past it. Reading it back must give
    // "nuova" rather than the copy already held in the read-ahead.
    QVERIFY(file.write(card(QStringLiteral("nuova"))));
    QCOMPARE(file.currentIndex(), 2);
    QVERIFY(file.seek(1));
    QVERIFY(file.read(&record));
    QCOMPARE(record.text(TScheda::Titolo), QStringLiteral("nuova"));
}

void TestCatalogFile::twoProcessesAppendingAtOnce()
{
    // Each helper appends perWriter records titled with its letter and prints one "title position"
    // line per record, as the parsing below expects.
    const QString appender = QCoreApplication::applicationDirPath() + QStringLiteral("/catalog_appender");
    QVERIFY(QFile::exists(appender));
    constexpr int perWriter = 500;

    QProcess a, b;
    a.start(appender, {path(), QStringLiteral("A"), QString::number(perWriter)});
    b.start(appender, {path(), QStringLiteral("B"), QString::number(perWriter)});
    // Both writers run at once; each gets up to two minutes to finish.
    QVERIFY(a.waitForFinished(120000));
    QVERIFY(b.waitForFinished(120000));
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitCode(), 0);

    // Where each writer says its records went.
    QHash<QString, qint64> reported;
    for (QProcess *p : {&a, &b}) {
        const QList<QByteArray> lines = p->readAllStandardOutput().split('\n');
        for (const QByteArray &line : lines) {
            if (line.isEmpty())
                continue;
            const QList<QByteArray> parts = line.split(' ');
            QCOMPARE(parts.size(), 2);
            reported.insert(QString::fromLatin1(parts.at(0)), parts.at(1).toLongLong());
        }
    }
    // 1000 distinct titles reported: no report lost and no title written twice.
    QCOMPARE(reported.size(), 2 * perWriter);

    // 1000 * 3376 = 3,376,000 bytes: every record whole, none lost or doubled, and no fragment
    // left.
    QCOMPARE(QFileInfo(path()).size(), qint64(2 * perWriter) * 3376);
    QSet<QString> seen;
    QVERIFY(Catalog::scan(path(), [&](qint64 position, const TScheda &record) {
        const QString name = record.text(TScheda::Titolo);
        // Intact: the note matches the writer named in the title.
        [&] {
            QVERIFY2(reported.value(name) == position, qPrintable(name));
            // The note is 200 copies of the title's first letter, so a record made from the bytes
            // of both writers would mix the letters and fail here.
            QCOMPARE(record.text(TScheda::Note), QString(200, name.at(0)));
        }();
        seen.insert(name);
        return true;
    }));
    QCOMPARE(seen.size(), 2 * perWriter);
}

namespace {
int g_syncCalls = 0;
// Counts its calls so the test can show the flush was reached, and always reports failure, as a
// disk refusing the flush would.
bool failingSync(QFile &)
{
    ++g_syncCalls;
    return false;
}
} // namespace

void TestCatalogFile::failedFlushTakesTheRecordBack_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("fragment");
    QTest::newRow("empty catalog") << 0 << 0;
    QTest::newRow("two records") << 2 << 0;
    // 1000 bytes of 'z' after two records: a failed append must put back the fragment it wrote
    // over.
    QTest::newRow("two records and a fragment") << 2 << 1000;
}

void TestCatalogFile::failedFlushTakesTheRecordBack()
{
    QFETCH(int, records);
    QFETCH(int, fragment);
    QByteArray before;
    for (int i = 0; i < records; ++i)
        before += card(QStringLiteral("Carta %1").arg(i + 1)).toBytes();
    before += QByteArray(fragment, 'z');
    writeBytes(path(), before);

    // The bytes reach the file, then the flush to disk fails.
    g_syncCalls = 0;
    CatalogFile::setSyncFunction(failingSync);
    QString error;
    // Two records and the fragment make 7752 bytes. The new record, written from byte 6752, would
    // have made 10128. After the failed flush the file goes back to 7752 bytes with the 'z' bytes
    // in place.
    QCOMPARE(Catalog::append(path(), card(QStringLiteral("Mewtwo")), &error), -1);
    QVERIFY(g_syncCalls > 0);
    QVERIFY(!error.isEmpty());
    QCOMPARE(QFileInfo(path()).size(), before.size());
    QCOMPARE(Catalog::count(path()), qint64(records));
    // Fragment bytes written over included.
    QCOMPARE(readBytes(path()), before);

    // Saving again once the disk is back stores the card once.
    CatalogFile::setSyncFunction(nullptr);
    // The retry lands at records + 1, and the scan below finds one "Mewtwo", so the failed attempt
    // left no copy behind.
    QCOMPARE(Catalog::append(path(), card(QStringLiteral("Mewtwo")), &error), qint64(records + 1));
    QCOMPARE(Catalog::count(path()), qint64(records + 1));
    int copies = 0;
    QVERIFY(Catalog::scan(path(), [&](qint64, const TScheda &record) {
        copies += record.text(TScheda::Titolo) == QStringLiteral("Mewtwo") ? 1 : 0;
        return true;
    }));
    QCOMPARE(copies, 1);
}

void TestCatalogFile::failedFlushOfAnUpdateKeepsTheCount()
{
    const QByteArray before = card(QStringLiteral("Uno")).toBytes() + card(QStringLiteral("Due")).toBytes();
    writeBytes(path(), before);
    CatalogFile::setSyncFunction(failingSync);
    // A failed flush of an update also returns false; record 1 is read back to show that it was
    // not disturbed.
    QVERIFY(!Catalog::updateAt(path(), 2, card(QStringLiteral("Tre"))));
    // Overwritten in place: nothing appended, nothing cut off.
    QCOMPARE(QFileInfo(path()).size(), before.size());
    TScheda first;
    QVERIFY(Catalog::readAt(path(), 1, &first));
    QCOMPARE(first.text(TScheda::Titolo), QStringLiteral("Uno"));
}

void TestCatalogFile::appendAllAddsEveryRecordUnderOneLock()
{
    // One record followed by a 42-byte fragment, so the batch starts at position 2, over the
    // fragment.
    writeBytes(path(), card(QStringLiteral("Uno")).toBytes() + QByteArray(42, 'f'));
    CatalogFile file(path());
    QVERIFY(file.open());
    int given = 0;
    QList<qint64> reported;
    // appendAll takes a producer that fills one record per call and returns false when it has no
    // more, the expected total, and a progress callback whose false cancels. Here the producer
    // stops after 600, and progress goes on only while the total passed to it is 600.
    const CatalogFile::Appended appended = file.appendAll(
        [&given](TScheda *record) {
            if (given == 600)
                return false;
            *record = card(QStringLiteral("Nuova %1").arg(++given));
            return true;
        },
        600,
        [&reported](qint64 done, qint64 total) {
            reported.append(done);
            return total == 600;
        });
    QCOMPARE(appended.outcome, CatalogFile::Appended::Outcome::Appended);
    // First position 2, 600 records, cursor after record 601. The file ends at exactly 601
    // records, so the fragment is gone.
    QCOMPARE(appended.firstPosition, 2);
    QCOMPARE(appended.count, 600);
    QCOMPARE(file.currentIndex(), 601);
    QCOMPARE(reported.last(), 600);
    file.close();
    QCOMPARE(QFileInfo(path()).size(), 601 * qint64(TScheda::RecordSize));
    TScheda last;
    QVERIFY(Catalog::readAt(path(), 601, &last));
    QCOMPARE(last.text(TScheda::Titolo), QStringLiteral("Nuova 600"));
}

void TestCatalogFile::appendAllStoppedPartWayLeavesTheFileAsItWas_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("fragment");
    QTest::newRow("cancelled") << true << 0;
    QTest::newRow("cancelled over a fragment") << true << 777;
    QTest::newRow("disk refuses") << false << 0;
    QTest::newRow("disk refuses over a fragment") << false << 777;
}

void TestCatalogFile::appendAllStoppedPartWayLeavesTheFileAsItWas()
{
    QFETCH(bool, cancel);
    QFETCH(int, fragment);
    // One record, followed in some rows by a 777-byte fragment that must also come back.
    const QByteArray before = card(QStringLiteral("Uno")).toBytes() + QByteArray(fragment, 'q');
    writeBytes(path(), before);
    if (!cancel)
        CatalogFile::setSyncFunction(failingSync);
    CatalogFile file(path());
    QVERIFY(file.open());
    int given = 0;
    const CatalogFile::Appended appended = file.appendAll(
        [&given](TScheda *record) {
            *record = card(QStringLiteral("Di troppo"));
            // Up to 1000 records are offered, more than either stop lets through.
            return ++given <= 1000;
        },
        1000, [cancel](qint64 done, qint64) { return !cancel || done < 512; });
    QCOMPARE(appended.outcome,
             cancel ? CatalogFile::Appended::Outcome::Cancelled : CatalogFile::Appended::Outcome::Failed);
    // restored means the records already written were taken back and any fragment put back, which
    // the byte comparison below checks.
    QVERIFY(appended.restored);
    if (!cancel)
        QCOMPARE(file.failure(), CatalogFile::Failure::NotOnDisk);
    file.close();
    QCOMPARE(readBytes(path()), before);
}

// Returns false when the helper is missing, does not start within 10 s, or goes 10 s without a
// line. Otherwise success is a first line reading "locked".
bool TestCatalogFile::startLocker(QProcess *locker, int holdMs)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/catalog_locker");
    if (!QFile::exists(program))
        return false;
    locker->start(program, {path(), QString::number(holdMs)});
    if (!locker->waitForStarted(10000))
        return false;
    while (!locker->canReadLine()) {
        if (!locker->waitForReadyRead(10000))
            return false;
    }
    return locker->readLine().trimmed() == "locked";
}

void TestCatalogFile::lockHeldElsewhereFailsAfterABoundedWait_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("append") << QStringLiteral("append");
    QTest::newRow("update") << QStringLiteral("update");
    // A record being written is never read half way through.
    QTest::newRow("read") << QStringLiteral("read");
}

void TestCatalogFile::lockHeldElsewhereFailsAfterABoundedWait()
{
#ifdef Q_OS_WIN
    QSKIP("the lock holder is written with POSIX record locks");
#endif
    QFETCH(QString, operation);
    const QByteArray before = card(QStringLiteral("Uno")).toBytes();
    writeBytes(path(), before);

    QProcess locker;
    // A hold of 0 keeps the lock until the helper is killed below.
    QVERIFY2(startLocker(&locker, 0), "catalog_locker could not take the lock");
    QElapsedTimer waited;
    waited.start();
    CatalogFile file(path());
    const bool reading = operation == u"read";
    // Opening succeeds even while the lock is held elsewhere; the wait and the Busy failure come
    // with the operation itself.
    QVERIFY(file.open(reading ? CatalogFile::Access::ReadExisting : CatalogFile::Access::ReadWrite));
    TScheda back;
    bool done = false;
    if (operation == u"append")
        done = file.append(card(QStringLiteral("Due"))) > 0;
    else if (operation == u"update")
        done = file.write(card(QStringLiteral("Due")));
    else
        done = file.read(&back);
    // Measured before the helper is killed, so the time is that of the lock wait alone.
    const qint64 elapsed = waited.elapsed();
    locker.kill();
    locker.waitForFinished(10000);

    // It gave up instead of waiting for the other program for ever, having
    // tried for the whole bounded time, and changed nothing.
    QVERIFY(!done);
    QCOMPARE(file.failure(), CatalogFile::Failure::Busy);
    // A 100 ms margin below LockTimeoutMs allows for timer granularity.
    QVERIFY2(elapsed >= CatalogFile::LockTimeoutMs - 100, qPrintable(QString::number(elapsed)));
    QCOMPARE(readBytes(path()), before);
}

void TestCatalogFile::lockReleasedWithinTheWaitIsTaken()
{
#ifdef Q_OS_WIN
    QSKIP("the lock holder is written with POSIX record locks");
#endif
    writeBytes(path(), card(QStringLiteral("Uno")).toBytes());
    QProcess locker;
    QVERIFY2(startLocker(&locker, 500), "catalog_locker could not take the lock");
    QString error;
    // The helper lets go after 500 ms, and the test relies on LockTimeoutMs being longer than
    // that, so the append waits and lands at position 2 instead of failing with Busy.
    QCOMPARE(Catalog::append(path(), card(QStringLiteral("Due")), &error), qint64(2));
    QVERIFY(locker.waitForFinished(10000));
    TScheda second;
    QVERIFY(Catalog::readAt(path(), 2, &second));
    QCOMPARE(second.text(TScheda::Titolo), QStringLiteral("Due"));
}

QString TestCatalogFile::lockSeenFromAnotherProgram()
{
    // Runs catalog_writer on the catalog and returns what it reports, "free" or "held".
    return CatalogWriter::probe(QCoreApplication::applicationDirPath() + QStringLiteral("/catalog_writer"), path());
}

void TestCatalogFile::secondHandleInThisProcessWaitsForTheFirst_data()
{
    QTest::addColumn<bool>("holderWrites");
    QTest::addColumn<QString>("operation");
    // An exclusive holder keeps out both reads and appends; a shared holder keeps out updates.
    QTest::newRow("writing, read") << true << QStringLiteral("read");
    QTest::newRow("writing, append") << true << QStringLiteral("append");
    QTest::newRow("reading, update") << false << QStringLiteral("update");
}

// Threads of this program (the value history, the safety copies, an import)
// open catalogs through handles of their own: a handle in the middle of a
// write keeps another handle of the same process out exactly as it keeps
// another program out, and a reader keeps writers out.
void TestCatalogFile::secondHandleInThisProcessWaitsForTheFirst()
{
    QFETCH(bool, holderWrites);
    QFETCH(QString, operation);
    const QByteArray before = card(QStringLiteral("Uno")).toBytes();
    writeBytes(path(), before);

    // The holder locks a plain QFile through FileLock directly, with no wait, in this same
    // process.
    QFile holder(path());
    QVERIFY(holder.open(QIODevice::ReadWrite));
    QCOMPARE(holderWrites ? FileLock::lockExclusive(holder, 0) : FileLock::lockShared(holder, 0),
             FileLock::Result::Locked);

    CatalogFile file(path());
    // A 50 ms wait keeps the expected Busy failure quick.
    file.setLockTimeout(50);
    QVERIFY(file.open(CatalogFile::Access::ReadWrite));
    TScheda back;
    bool done = false;
    if (operation == u"read")
        done = file.read(&back);
    else if (operation == u"append")
        done = file.append(card(QStringLiteral("Due"))) > 0;
    else
        done = file.write(card(QStringLiteral("Due")));
    QVERIFY(!done);
    QCOMPARE(file.failure(), CatalogFile::Failure::Busy);
    QCOMPARE(readBytes(path()), before);

    // Once the holder is done, the same handle goes ahead.
    FileLock::unlock(holder);
    file.close();
    QVERIFY(file.open(CatalogFile::Access::ReadWrite));
    QVERIFY(operation == u"read" ? file.read(&back) : file.write(card(QStringLiteral("Due"))));
}

// Reading a catalog in two halves at once, or a search while the value
// history reads it, opens and closes a second handle while the first still
// reads: the first keeps its lock, so no other program writes meanwhile.
void TestCatalogFile::closingAnotherHandleKeepsTheLock()
{
#ifdef Q_OS_WIN
    QSKIP("the lock probe is written with POSIX record locks");
#endif
    writeBytes(path(), card(QStringLiteral("Uno")).toBytes());
    QFile reader(path());
    QVERIFY(reader.open(QIODevice::ReadOnly));
    QCOMPARE(FileLock::lockShared(reader, 0), FileLock::Result::Locked);
    // The shared lock of `reader` is visible to another program.
    QCOMPARE(lockSeenFromAnotherProgram(), QStringLiteral("held"));

    {
        // With POSIX record locks, closing any descriptor of a file drops all the process's locks
        // on it. The "held" probe after this block shows that closing `other` did not release the
        // lock of `reader`.
        CatalogFile other(path());
        QVERIFY(other.open(CatalogFile::Access::ReadExisting));
        TScheda back;
        QVERIFY(other.read(&back));
    }
    QCOMPARE(lockSeenFromAnotherProgram(), QStringLiteral("held"));

    FileLock::unlock(reader);
    QCOMPARE(lockSeenFromAnotherProgram(), QStringLiteral("free"));
}

QTEST_GUILESS_MAIN(TestCatalogFile)
#include "tst_catalogfile.moc"
