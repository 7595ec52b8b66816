#include "store/catalogfile.h"
#include "store/catalogindex.h"
#include "store/catalogtexts.h"
#include "store/filelock.h"
#include "store/recordbatch.h"
#include "store/sharedreadlock.h"
#include "support/catalogfixture.h"
#include "support/catalogwriter.h"
#include "support/testfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

// Every byte any catalog read takes from a file, counted at the one place
// catalog records are read.
std::atomic<qint64> g_bytesRead{0};

void countBytes(qint64 bytes)
{
    g_bytesRead += bytes;
}

constexpr qint64 kRecord = TScheda::RecordSize;

TScheda card(const QString &name)
{
    return CatalogFixture::card(name, u"Set Base"_s, u"1999"_s, u"12,50"_s);
}

QStringList names(const CatalogTexts &texts)
{
    QStringList out;
    for (qint64 row = 0; row < texts.count(); ++row)
        out.append(texts.string(row, TScheda::Titolo));
    return out;
}

// Every indexed field of every row, decoded.
QList<QStringList> contents(const CatalogTexts &texts)
{
    QList<QStringList> rows;
    for (qint64 row = 0; row < texts.count(); ++row) {
        QStringList fields;
        for (int f = 0; f < CatalogTexts::FieldCount; ++f)
            fields.append(texts.string(row, TScheda::Field(f)));
        rows.append(fields);
    }
    return rows;
}

} // namespace

class TestCatalogIndex : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void textsAreTheFieldsAsARecordReadsThem();
    void replacedRowsKeepTheOthersAndCopiesApart();
    void unchangedCatalogIsNotReadAgain();
    void recentlyChangedCatalogIsReadAgainUntilItSettles();
    void changeByAnotherProcess_data();
    void changeByAnotherProcess();
    void ownWriteUpdatesTheIndexWithoutReading_data();
    void ownWriteUpdatesTheIndexWithoutReading();
    void ownWriteAfterAnotherProcessChangedTheFile();
    void cancelledAppendLeavesTheCatalogAsItWas();
    void missingOrUnreadableCatalog();
    void readsWhileAnotherProcessAppends_data();
    void readsWhileAnotherProcessAppends();
    void readsWhileAnotherProcessRewrites();
    void sharedReadLockLastsUntilTheLastHandleIsDone();

private:
    // Runs catalog_writer on the catalog with `args`; true when it succeeded.
    bool runWriter(const QStringList &args);
    CatalogIndex::Read warm();

    QString m_path;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCatalogIndex::initTestCase()
{
    RecordBatch::setReadHook(countBytes);
}

void TestCatalogIndex::cleanupTestCase()
{
    RecordBatch::setReadHook(nullptr);
}

void TestCatalogIndex::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(u"Carte.pkm"_s);
    CatalogIndex::forgetAll();
    g_bytesRead = 0;
}

bool TestCatalogIndex::runWriter(const QStringList &args)
{
    return CatalogWriter::run(QCoreApplication::applicationDirPath() + u"/catalog_writer"_s, m_path, args);
}

// Three cards, last changed a while ago, read once by the index.
CatalogIndex::Read TestCatalogIndex::warm()
{
    if (!CatalogFixture::write(m_path, {card(u"Abra"_s), card(u"Bulbasaur"_s), card(u"Charmander"_s)})
        || !TestFiles::age(m_path))
        qFatal("cannot write the catalog");
    CatalogIndex::Read read = CatalogIndex::read(m_path);
    if (read.outcome != CatalogIndex::Read::Outcome::Done || read.texts.count() != 3)
        qFatal("cannot read the catalog");
    return read;
}

void TestCatalogIndex::textsAreTheFieldsAsARecordReadsThem()
{
    // Blanks and control characters around the text, Windows-1252 letters,
    // a length byte beyond the field's capacity, a field full to capacity.
    TScheda odd;
    odd.setText(TScheda::Titolo, u"Mewtwo"_s);
    QByteArray bytes = odd.toBytes();
    const auto put = [&bytes](TScheda::Field field, const QByteArray &text, int length) {
        bytes[TScheda::offset(field)] = char(length);
        bytes.replace(TScheda::offset(field) + 1, text.size(), text);
    };
    put(TScheda::Tipologia, QByteArray(" \t\x01Giungla\x7f \x1f"), 13);
    put(TScheda::Anno, QByteArray("19999"), 200);
    put(TScheda::Descrizione, QByteArray("Citt\xe0 \x80 \x9f"), 9);
    put(TScheda::Valore, QByteArray("   "), 3);
    put(TScheda::InVendita, QByteArray(" N"), 2);
    TScheda full;
    full.setText(TScheda::Note, QString(250, u'n'));
    full.setText(TScheda::Testo, u"È la carta più rara"_s);
    full.setForSale(true);
    const QList<TScheda> records{TScheda::fromBytes(bytes.constData()), full, TScheda()};
    QVERIFY(TestFiles::writeRecords(m_path, records));

    const CatalogIndex::Read read = CatalogIndex::read(m_path);
    QCOMPARE(read.outcome, CatalogIndex::Read::Outcome::Done);
    QCOMPARE(read.texts.count(), records.size());
    for (int row = 0; row < records.size(); ++row) {
        for (int f = 0; f < CatalogTexts::FieldCount; ++f) {
            const auto field = TScheda::Field(f);
            QCOMPARE(read.texts.string(row, field), records.at(row).text(field));
        }
        QCOMPARE(read.texts.isForSale(row), records.at(row).isForSale());
    }
    QCOMPARE(read.texts.string(0, TScheda::Anno), u"1999"_s);
}

void TestCatalogIndex::replacedRowsKeepTheOthersAndCopiesApart()
{
    CatalogTexts texts;
    QList<TScheda> expected;
    for (int i = 0; i < 100; ++i) {
        expected.append(card(u"Carta %1"_s.arg(i)));
        texts.append(expected.last());
    }
    const CatalogTexts before = texts;
    // Long texts written over and over: the bytes left behind grow past the
    // point where they are dropped.
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 100; i += 3) {
            TScheda longer = card(u"Carta %1 giro %2"_s.arg(i).arg(round));
            longer.setText(TScheda::Descrizione, QString(250, QChar(u'a' + round)));
            longer.setText(TScheda::Testo, QString(250, u't'));
            longer.setText(TScheda::Note, QString(250, u'n'));
            texts.replace(i, longer);
            expected[i] = longer;
        }
    }
    QVERIFY(texts.memoryBytes() < 2 * 100 * 800 + (1 << 20) * 2);
    for (int i = 0; i < 100; ++i) {
        QVERIFY(texts.holds(i, expected.at(i)));
        QCOMPARE(texts.string(i, TScheda::Titolo), expected.at(i).text(TScheda::Titolo));
    }
    // The copy taken before still holds the first texts.
    for (int i = 0; i < 100; ++i)
        QCOMPARE(before.string(i, TScheda::Titolo), u"Carta %1"_s.arg(i));
}

void TestCatalogIndex::unchangedCatalogIsNotReadAgain()
{
    warm();
    QCOMPARE(CatalogIndex::lastRefresh(m_path), CatalogIndex::Refresh::Full);
    QCOMPARE(g_bytesRead.load(), 3 * kRecord);

    g_bytesRead = 0;
    for (int i = 0; i < 3; ++i) {
        const CatalogIndex::Read read = CatalogIndex::read(m_path);
        QCOMPARE(read.outcome, CatalogIndex::Read::Outcome::Done);
        QCOMPARE(names(read.texts), (QStringList{u"Abra"_s, u"Bulbasaur"_s, u"Charmander"_s}));
        QCOMPARE(CatalogIndex::lastRefresh(m_path), CatalogIndex::Refresh::None);
    }
    QCOMPARE(g_bytesRead.load(), 0);
}

void TestCatalogIndex::recentlyChangedCatalogIsReadAgainUntilItSettles()
{
    // Written just now: a second write within the same tick of a coarse
    // clock would leave size and times as they are, so the index does not
    // trust an unchanged look until the time lies far enough back.
    QVERIFY(CatalogFixture::write(m_path, {card(u"Abra"_s), card(u"Bulbasaur"_s)}));
    for (int i = 0; i < 2; ++i) {
        g_bytesRead = 0;
        QCOMPARE(CatalogIndex::read(m_path).texts.count(), 2);
        QCOMPARE(CatalogIndex::lastRefresh(m_path), CatalogIndex::Refresh::Full);
        QCOMPARE(g_bytesRead.load(), 2 * kRecord);
    }
    QVERIFY(TestFiles::age(m_path));
    QCOMPARE(CatalogIndex::read(m_path).texts.count(), 2);
    QCOMPARE(CatalogIndex::lastRefresh(m_path), CatalogIndex::Refresh::Full);
    g_bytesRead = 0;
    QCOMPARE(CatalogIndex::read(m_path).texts.count(), 2);
    QCOMPARE(CatalogIndex::lastRefresh(m_path), CatalogIndex::Refresh::None);
    QCOMPARE(g_bytesRead.load(), 0);
}

void TestCatalogIndex::changeByAnotherProcess_data()
{
    QTest::addColumn<QStringList>("writer");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("refresh");
    // The most the refresh may read; 0: no limit.
    QTest::addColumn<qint64>("mostBytes");

    const auto full = int(CatalogIndex::Refresh::Full);
    QTest::newRow("record overwritten") << QStringList{u"overwrite"_s, u"2"_s, u"Bellsprout"_s}
                                        << QStringList{u"Abra"_s, u"Bellsprout"_s, u"Charmander"_s} << full
                                        << 3 * kRecord;
    QTest::newRow("record overwritten, time put back")
        << QStringList{u"overwrite"_s, u"3"_s, u"Caterpie"_s, u"keep-time"_s}
        << QStringList{u"Abra"_s, u"Bulbasaur"_s, u"Caterpie"_s} << full << 3 * kRecord;
    // The last record known, read again to confirm it, and the new ones.
    QTest::newRow("records appended") << QStringList{u"append"_s, u"Nuovo"_s, u"2"_s}
                                      << QStringList{u"Abra"_s, u"Bulbasaur"_s, u"Charmander"_s, u"Nuovo-0"_s,
                                                     u"Nuovo-1"_s}
                                      << int(CatalogIndex::Refresh::Appended) << 3 * kRecord;
    QTest::newRow("truncated") << QStringList{u"truncate"_s, u"1"_s} << QStringList{u"Abra"_s} << full << kRecord;
    // Longer than before, but the last record known is not what it was.
    QTest::newRow("cut and grown again") << QStringList{u"regrow"_s, u"1"_s, u"Nuovo"_s, u"3"_s}
                                         << QStringList{u"Abra"_s, u"Nuovo-0"_s, u"Nuovo-1"_s, u"Nuovo-2"_s} << full
                                         << qint64(0);
    QTest::newRow("replaced by a rename")
        << QStringList{u"replace"_s, u"Nuovo"_s, u"3"_s} << QStringList{u"Nuovo-0"_s, u"Nuovo-1"_s, u"Nuovo-2"_s}
        << full << 3 * kRecord;
    QTest::newRow("replaced by a longer one")
        << QStringList{u"replace"_s, u"Nuovo"_s, u"4"_s}
        << QStringList{u"Nuovo-0"_s, u"Nuovo-1"_s, u"Nuovo-2"_s, u"Nuovo-3"_s} << full << 4 * kRecord;
    QTest::newRow("deleted") << QStringList{u"delete"_s} << QStringList{} << int(CatalogIndex::Refresh::Missing)
                             << qint64(0);
}

void TestCatalogIndex::changeByAnotherProcess()
{
    QFETCH(QStringList, writer);
    QFETCH(QStringList, expected);
    QFETCH(int, refresh);
    QFETCH(qint64, mostBytes);

    warm();
    QVERIFY(runWriter(writer));
    g_bytesRead = 0;
    const CatalogIndex::Read read = CatalogIndex::read(m_path);
    QCOMPARE(read.outcome, CatalogIndex::Read::Outcome::Done);
    QCOMPARE(names(read.texts), expected);
    QCOMPARE(int(*CatalogIndex::lastRefresh(m_path)), refresh);
    if (mostBytes > 0)
        QVERIFY2(g_bytesRead <= mostBytes, qPrintable(QString::number(g_bytesRead)));
    // What the index holds is what reading the file afresh gives.
    const QList<QStringList> held = contents(read.texts);
    CatalogIndex::forgetAll();
    QCOMPARE(contents(CatalogIndex::read(m_path).texts), held);
    // A deleted catalog is not made again by reading it.
    QCOMPARE(QFile::exists(m_path), !expected.isEmpty());
}

void TestCatalogIndex::ownWriteUpdatesTheIndexWithoutReading_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("update in place") << u"update"_s << QStringList{u"Abra"_s, u"Bellsprout"_s, u"Charmander"_s};
    QTest::newRow("append") << u"append"_s << QStringList{u"Abra"_s, u"Bulbasaur"_s, u"Charmander"_s, u"Dratini"_s};
    QTest::newRow("append many") << u"append many"_s << QStringList{u"Abra"_s,  u"Bulbasaur"_s, u"Charmander"_s,
                                                                    u"Eevee"_s, u"Flareon"_s,   u"Gastly"_s};
    QTest::newRow("update, then append") << u"update, then append"_s
                                         << QStringList{u"Abra"_s, u"Bellsprout"_s, u"Charmander"_s, u"Dratini"_s};
}

void TestCatalogIndex::ownWriteUpdatesTheIndexWithoutReading()
{
    QFETCH(QString, write);
    QFETCH(QStringList, expected);

    warm();
    g_bytesRead = 0;
    if (write.startsWith(u"update"_s)) {
        TScheda changed = card(u"Bellsprout"_s);
        changed.setText(TScheda::Note, u"  scritta da qui  "_s);
        QVERIFY(Catalog::updateAt(m_path, 2, changed));
    }
    if (write.endsWith(u"append"_s))
        QCOMPARE(Catalog::append(m_path, card(u"Dratini"_s)), 4);
    if (write == u"append many") {
        CatalogFile file(m_path);
        QVERIFY(file.open());
        const QList<TScheda> cards{card(u"Eevee"_s), card(u"Flareon"_s), card(u"Gastly"_s)};
        qsizetype next = 0;
        const CatalogFile::Appended appended = file.appendAll([&](TScheda *out) {
            if (next == cards.size())
                return false;
            *out = cards.at(next++);
            return true;
        });
        QCOMPARE(appended.outcome, CatalogFile::Appended::Outcome::Appended);
    }

    const CatalogIndex::Read read = CatalogIndex::read(m_path);
    QCOMPARE(CatalogIndex::lastRefresh(m_path), CatalogIndex::Refresh::None);
    QCOMPARE(g_bytesRead.load(), 0);
    QCOMPARE(names(read.texts), expected);
    const QList<QStringList> held = contents(read.texts);
    CatalogIndex::forgetAll();
    QCOMPARE(contents(CatalogIndex::read(m_path).texts), held);
}

void TestCatalogIndex::ownWriteAfterAnotherProcessChangedTheFile()
{
    warm();
    QVERIFY(runWriter({u"append"_s, u"Nuovo"_s, u"2"_s}));
    // The index did not see the other process's cards: it must not take
    // this write as the only change.
    QVERIFY(Catalog::updateAt(m_path, 1, card(u"Zubat"_s)));
    const CatalogIndex::Read read = CatalogIndex::read(m_path);
    QCOMPARE(names(read.texts), (QStringList{u"Zubat"_s, u"Bulbasaur"_s, u"Charmander"_s, u"Nuovo-0"_s, u"Nuovo-1"_s}));
    QCOMPARE(CatalogIndex::lastRefresh(m_path), CatalogIndex::Refresh::Full);
}

void TestCatalogIndex::cancelledAppendLeavesTheCatalogAsItWas()
{
    warm();
    CatalogFile file(m_path);
    QVERIFY(file.open());
    int given = 0;
    const CatalogFile::Appended appended = file.appendAll(
        [&given](TScheda *out) {
            *out = card(u"Annullata %1"_s.arg(given));
            return ++given <= 600;
        },
        600, [](qint64 done, qint64) { return done < 512; });
    file.close();
    QCOMPARE(appended.outcome, CatalogFile::Appended::Outcome::Cancelled);
    const CatalogIndex::Read read = CatalogIndex::read(m_path);
    QCOMPARE(names(read.texts), (QStringList{u"Abra"_s, u"Bulbasaur"_s, u"Charmander"_s}));
}

void TestCatalogIndex::missingOrUnreadableCatalog()
{
    // No file: an empty catalog, not created.
    CatalogIndex::Read read = CatalogIndex::read(m_path);
    QCOMPARE(read.outcome, CatalogIndex::Read::Outcome::Done);
    QCOMPARE(read.texts.count(), 0);
    QCOMPARE(CatalogIndex::lastRefresh(m_path), CatalogIndex::Refresh::Missing);
    QVERIFY(!QFile::exists(m_path));

    // Made meanwhile: read at the next use.
    QVERIFY(CatalogFixture::write(m_path, {card(u"Abra"_s)}));
    QCOMPARE(names(CatalogIndex::read(m_path).texts), QStringList{u"Abra"_s});

    // A folder gone with its catalog (a drive taken away) is a failure.
    const QString gone = m_dir->filePath(u"chiavetta/Carte.pkm"_s);
    read = CatalogIndex::read(gone);
    QCOMPARE(read.outcome, CatalogIndex::Read::Outcome::Failed);
    QVERIFY(!QFile::exists(gone));

    // A folder where the catalog should be cannot be read.
    const QString folder = m_dir->filePath(u"Cartella.pkm"_s);
    QVERIFY(QDir().mkpath(folder));
    read = CatalogIndex::read(folder);
    QCOMPARE(read.outcome, CatalogIndex::Read::Outcome::Failed);
    QCOMPARE(read.texts.count(), 0);
}

void TestCatalogIndex::readsWhileAnotherProcessAppends_data()
{
    QTest::addColumn<int>("cards");
    QTest::newRow("small catalog") << 3;
    // Large enough to be read in two halves at once.
    QTest::newRow("catalog read in two halves") << 6000;
}

void TestCatalogIndex::readsWhileAnotherProcessAppends()
{
    QFETCH(int, cards);
    QList<TScheda> records;
    for (int i = 0; i < cards; ++i)
        records.append(card(u"Carta %1"_s.arg(i)));
    QVERIFY(TestFiles::writeRecords(m_path, records));
    QVERIFY(TestFiles::age(m_path));
    QCOMPARE(CatalogIndex::read(m_path).texts.count(), cards);

    QProcess writer;
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(QCoreApplication::applicationDirPath() + u"/catalog_writer"_s,
                 {m_path, u"append"_s, u"W"_s, u"300"_s});
    QVERIFY(writer.waitForStarted());
    // Every read sees the catalog as it was at one moment: the first cards,
    // then the other process's in the order it wrote them, none half
    // written and none twice.
    qint64 seen = 0;
    int reads = 0;
    bool running = true;
    while (running) {
        running = !writer.waitForFinished(0);
        const CatalogIndex::Read read = CatalogIndex::read(m_path);
        QCOMPARE(read.outcome, CatalogIndex::Read::Outcome::Done);
        const QStringList got = names(read.texts);
        QVERIFY(got.size() >= seen);
        QVERIFY(got.size() >= cards);
        for (qsizetype i = 0; i < got.size(); ++i)
            QCOMPARE(got.at(i), i < cards ? u"Carta %1"_s.arg(i) : u"W-%1"_s.arg(i - cards));
        seen = got.size();
        ++reads;
    }
    QCOMPARE(writer.exitCode(), 0);
    QCOMPARE(seen, cards + 300);
    QVERIFY(reads > 1);
}

// Another process overwrites cards in both halves of a large catalog while
// it is read again and again: no card is ever seen half old, half new.
void TestCatalogIndex::readsWhileAnotherProcessRewrites()
{
    constexpr int cards = 6000;
    QList<TScheda> records;
    for (int i = 0; i < cards; ++i) {
        TScheda record = card(u"Prima"_s);
        record.setText(TScheda::Note, u"Prima"_s);
        records.append(record);
    }
    QVERIFY(TestFiles::writeRecords(m_path, records));

    QProcess writer;
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(QCoreApplication::applicationDirPath() + u"/catalog_writer"_s,
                 {m_path, u"rewrite"_s, u"15"_s, u"400"_s});
    QVERIFY(writer.waitForStarted());
    int reads = 0;
    bool running = true;
    while (running) {
        running = !writer.waitForFinished(0);
        const CatalogIndex::Read read = CatalogIndex::read(m_path);
        QCOMPARE(read.outcome, CatalogIndex::Read::Outcome::Done);
        QCOMPARE(read.texts.count(), cards);
        for (qint64 row = 0; row < cards; ++row)
            QCOMPARE(read.texts.text(row, TScheda::Note), read.texts.text(row, TScheda::Titolo));
        ++reads;
    }
    QCOMPARE(writer.exitCode(), 0);
    QCOMPARE(CatalogIndex::read(m_path).texts.string(5600, TScheda::Titolo), u"Giro 14"_s);
    QVERIFY(reads > 1);
}

// Two handles of one file read on two threads at once: the shared lock of
// the process must last until both are done, or a writer elsewhere could
// write while the second still reads.
void TestCatalogIndex::sharedReadLockLastsUntilTheLastHandleIsDone()
{
#ifdef Q_OS_WIN
    QSKIP("Windows locks belong to their handle");
#endif
    QVERIFY(CatalogFixture::write(m_path, {card(u"Abra"_s)}));
    const auto probe = [this] {
        QProcess writer;
        writer.start(QCoreApplication::applicationDirPath() + u"/catalog_writer"_s, {m_path, u"probe"_s});
        writer.waitForFinished(60000);
        return QString::fromLatin1(writer.readAllStandardOutput().trimmed());
    };
    QFile first(m_path);
    QFile second(m_path);
    QVERIFY(first.open(QIODevice::ReadOnly));
    QVERIFY(second.open(QIODevice::ReadOnly));

    // Each handle on its own: the first one letting go frees the file
    // while the second still reads. This is what the sharing is for.
    QCOMPARE(FileLock::lockShared(first, 1000), FileLock::Result::Locked);
    QCOMPARE(FileLock::lockShared(second, 1000), FileLock::Result::Locked);
    FileLock::unlock(first);
    QCOMPARE(probe(), u"free"_s);
    FileLock::unlock(second);

    SharedReadLock shared;
    QCOMPARE(shared.acquire(first, 1000, nullptr), FileLock::Result::Locked);
    QCOMPARE(shared.acquire(second, 1000, nullptr), FileLock::Result::Locked);
    QCOMPARE(probe(), u"held"_s);
    shared.release(first);
    QCOMPARE(probe(), u"held"_s);
    shared.release(second);
    QCOMPARE(probe(), u"free"_s);
}

QTEST_GUILESS_MAIN(TestCatalogIndex)
#include "tst_catalogindex.moc"
