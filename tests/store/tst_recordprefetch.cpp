#include "store/catalogfile.h"
#include "store/recordprefetch.h"
#include "support/catalogfixture.h"
#include "support/testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QList<TScheda> cards(int count)
{
    QList<TScheda> out;
    for (int i = 0; i < count; ++i)
        out.append(CatalogFixture::card(u"Carta %1"_s.arg(i + 1)));
    return out;
}

} // namespace

// Records read ahead on a thread of their own come out whole, in file order,
// and a read that fails ends the stream as failed.
class TestRecordPrefetch : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_path = m_dir->filePath(u"Carte.pkm"_s);
    }

    void everyRecordInOrder_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("from");
        // Up to one batch is read on the caller's thread; more on the
        // prefetch's own.
        for (const int records : {0, 1, 255, 256, 257, 1000, 2000})
            QTest::addRow("%d", records) << records << 0;
        QTest::newRow("1000 from the 700th") << 1000 << 699;
    }

    void everyRecordInOrder()
    {
        QFETCH(int, records);
        QFETCH(int, from);
        QVERIFY(TestFiles::writeRecords(m_path, cards(records)));
        CatalogFile file(m_path);
        QVERIFY(file.open(CatalogFile::Access::Read));
        QVERIFY(file.seek(from));
        int seen = from;
        {
            RecordPrefetch prefetch(file, records - from);
            for (RecordPrefetch::Batch batch = prefetch.next(); batch.count > 0; batch = prefetch.next()) {
                for (qint64 i = 0; i < batch.count; ++i)
                    QCOMPARE(batch.records[i].text(TScheda::Titolo), u"Carta %1"_s.arg(++seen));
            }
            QVERIFY(prefetch.complete());
            QCOMPARE(prefetch.next().count, 0);
        }
        QCOMPARE(seen, records);
        QCOMPARE(file.currentIndex(), records);
    }

    // The file holds fewer records than asked for (it was cut meanwhile):
    // what is there comes out, then the stream ends as failed.
    void shorterFileFails_data()
    {
        QTest::addColumn<int>("records");
        QTest::newRow("on the caller's thread") << 100;
        QTest::newRow("on the prefetch's thread") << 700;
    }

    void shorterFileFails()
    {
        QFETCH(int, records);
        QVERIFY(TestFiles::writeRecords(m_path, cards(records)));
        CatalogFile file(m_path);
        QVERIFY(file.open(CatalogFile::Access::Read));
        qint64 seen = 0;
        {
            RecordPrefetch prefetch(file, records + 1);
            for (RecordPrefetch::Batch batch = prefetch.next(); batch.count > 0; batch = prefetch.next())
                seen += batch.count;
            QVERIFY(!prefetch.complete());
        }
        QCOMPARE(seen, records);
        QCOMPARE(file.failure(), CatalogFile::Failure::PastEnd);
    }

    // A caller that stops after one batch lets the reading thread go.
    void stoppingEarlyEndsTheThread()
    {
        QVERIFY(TestFiles::writeRecords(m_path, cards(3000)));
        CatalogFile file(m_path);
        QVERIFY(file.open(CatalogFile::Access::Read));
        {
            RecordPrefetch prefetch(file, 3000);
            QVERIFY(prefetch.next().count > 0);
        }
        // The file is the caller's again.
        QVERIFY(file.seek(0));
        TScheda first;
        QVERIFY(file.read(&first));
        QCOMPARE(first.text(TScheda::Titolo), u"Carta 1"_s);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestRecordPrefetch)
#include "tst_recordprefetch.moc"
