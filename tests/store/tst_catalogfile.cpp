#include "store/catalogfile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

TScheda card(const QString &name, const QString &year = QStringLiteral("1999"))
{
    TScheda record;
    record.setText(TScheda::Titolo, name);
    record.setText(TScheda::Anno, year);
    record.setText(TScheda::Valore, QStringLiteral("12,35"));
    record.setForSale(false);
    return record;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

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

    void missingFileIsCreatedEmpty();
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
    void failureMessage();
    void twoProcessesAppendingAtOnce();
    void failedFlushTakesTheRecordBack_data();
    void failedFlushTakesTheRecordBack();
    void failedFlushOfAnUpdateKeepsTheCount();
    void lockHeldElsewhereFailsAfterABoundedWait_data();
    void lockHeldElsewhereFailsAfterABoundedWait();
    void lockReleasedWithinTheWaitIsTaken();

private:
    // Starts catalog_locker on the catalog; it holds the write lock for
    // `holdMs` (0: until killed). False when it could not take the lock.
    bool startLocker(QProcess *locker, int holdMs);

    QString path(const QString &name = QStringLiteral("Base.pkm")) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCatalogFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestCatalogFile::cleanup()
{
    CatalogFile::setSyncFunction(nullptr);
}

void TestCatalogFile::missingFileIsCreatedEmpty()
{
    QVERIFY(!QFile::exists(path()));
    QCOMPARE(Catalog::count(path()), 0);
    QVERIFY(QFile::exists(path()));
    QCOMPARE(QFileInfo(path()).size(), 0);

    CatalogFile file(path(QStringLiteral("Nuovo.pkm")));
    QVERIFY(file.open());
    QVERIFY(file.atEnd());
    QCOMPARE(file.currentIndex(), 0);
}

void TestCatalogFile::countIgnoresTrailingFragment_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("count");
    QTest::newRow("0 bytes") << 0 << 0;
    QTest::newRow("1 byte") << 1 << 0;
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
    QVERIFY(!Catalog::readAt(path(), 2, &back, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!Catalog::readAt(path(), 0, &back));

    CatalogFile file(path());
    QVERIFY(file.open());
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
    QVERIFY(!file.seek(3));
    QVERIFY(!file.seek(-1));
    QVERIFY(file.seek(1));
    TScheda back;
    QVERIFY(file.read(&back));
    QCOMPARE(back.text(TScheda::Titolo), QStringLiteral("B"));
    QCOMPARE(file.currentIndex(), 2);
}

void TestCatalogFile::unopenablePathFails_data()
{
    QTest::addColumn<QString>("relative");
    QTest::newRow("missing folder") << QStringLiteral("manca/Base.pkm");
    QTest::newRow("a folder") << QStringLiteral("cartella");
}

void TestCatalogFile::unopenablePathFails()
{
    QFETCH(QString, relative);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("cartella")));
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
    QVERIFY(file.write(card(QStringLiteral("nuova"))));
    QCOMPARE(file.currentIndex(), 2);
    QVERIFY(file.seek(1));
    QVERIFY(file.read(&record));
    QCOMPARE(record.text(TScheda::Titolo), QStringLiteral("nuova"));
}

void TestCatalogFile::failureMessage()
{
    QCOMPARE(CatalogFile::accessFailureMessage(),
             QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.")
                 + QStringLiteral("\n\r\n\r")
                 + QStringLiteral("Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                  "installazione del programma."));
}

void TestCatalogFile::twoProcessesAppendingAtOnce()
{
    const QString appender = QCoreApplication::applicationDirPath() + QStringLiteral("/catalog_appender");
    QVERIFY(QFile::exists(appender));
    constexpr int perWriter = 500;

    QProcess a, b;
    a.start(appender, {path(), QStringLiteral("A"), QString::number(perWriter)});
    b.start(appender, {path(), QStringLiteral("B"), QString::number(perWriter)});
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
    QCOMPARE(reported.size(), 2 * perWriter);

    QCOMPARE(QFileInfo(path()).size(), qint64(2 * perWriter) * 3376);
    QSet<QString> seen;
    QVERIFY(Catalog::scan(path(), [&](qint64 position, const TScheda &record) {
        const QString name = record.text(TScheda::Titolo);
        // Intact: the note matches the writer named in the title.
        [&] {
            QVERIFY2(reported.value(name) == position, qPrintable(name));
            QCOMPARE(record.text(TScheda::Note), QString(200, name.at(0)));
        }();
        seen.insert(name);
        return true;
    }));
    QCOMPARE(seen.size(), 2 * perWriter);
}

namespace {
int g_syncCalls = 0;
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
    QCOMPARE(Catalog::append(path(), card(QStringLiteral("Mewtwo")), &error), -1);
    QVERIFY(g_syncCalls > 0);
    QVERIFY(!error.isEmpty());
    QCOMPARE(QFileInfo(path()).size(), before.size());
    QCOMPARE(Catalog::count(path()), qint64(records));
    if (fragment == 0)
        QCOMPARE(readBytes(path()), before);

    // Saving again once the disk is back stores the card once.
    CatalogFile::setSyncFunction(nullptr);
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
    QVERIFY(!Catalog::updateAt(path(), 2, card(QStringLiteral("Tre"))));
    // Overwritten in place: nothing appended, nothing cut off.
    QCOMPARE(QFileInfo(path()).size(), before.size());
    TScheda first;
    QVERIFY(Catalog::readAt(path(), 1, &first));
    QCOMPARE(first.text(TScheda::Titolo), QStringLiteral("Uno"));
}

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
    QTest::addColumn<bool>("append");
    QTest::newRow("append") << true;
    QTest::newRow("update") << false;
}

void TestCatalogFile::lockHeldElsewhereFailsAfterABoundedWait()
{
#ifdef Q_OS_WIN
    QSKIP("the lock holder is written with POSIX record locks");
#endif
    QFETCH(bool, append);
    const QByteArray before = card(QStringLiteral("Uno")).toBytes();
    writeBytes(path(), before);

    QProcess locker;
    QVERIFY2(startLocker(&locker, 0), "catalog_locker could not take the lock");
    QElapsedTimer waited;
    waited.start();
    QString error;
    const bool saved = append ? Catalog::append(path(), card(QStringLiteral("Due")), &error) > 0
                              : Catalog::updateAt(path(), 1, card(QStringLiteral("Due")), &error);
    const qint64 elapsed = waited.elapsed();
    locker.kill();
    locker.waitForFinished(10000);

    // It gave up instead of waiting for the other program for ever, having
    // tried for the whole bounded time, and changed nothing.
    QVERIFY(!saved);
    QCOMPARE(error, QStringLiteral("archivio bloccato da un altro programma"));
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
    QCOMPARE(Catalog::append(path(), card(QStringLiteral("Due")), &error), qint64(2));
    QVERIFY(locker.waitForFinished(10000));
    TScheda second;
    QVERIFY(Catalog::readAt(path(), 2, &second));
    QCOMPARE(second.text(TScheda::Titolo), QStringLiteral("Due"));
}

QTEST_GUILESS_MAIN(TestCatalogFile)
#include "tst_catalogfile.moc"
