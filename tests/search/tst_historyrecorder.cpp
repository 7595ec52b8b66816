#include "search/historyrecorder.h"
#include "search/historyupdate.h"
#include "store/programfolder.h"
#include "support/samplefolder.h"
#include "support/scratchmount.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace SampleFolder;
using namespace Qt::StringLiterals;

// The value history kept up to date with a catalog's figures: on the
// caller's thread (velmira-cli) or on a worker (the screens), never at the
// cost of what changed the catalog.
class TestHistoryRecorder final : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_catalog;

    static TScheda valued(const QString &value, bool forSale)
    {
        TScheda r = card({{TScheda::Titolo, u"x"_s}, {TScheda::Valore, value}});
        r.setForSale(forSale);
        return r;
    }

    QList<ValueHistory::Entry> history() const
    {
        return ValueHistory::read(ValueHistory::pathFor(m_catalog)).entries;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A mount made by a test is seen by the threads that share its
        // mount namespace: the first mount moves the test into one of its
        // own, so it is made before the recorder starts any worker.
        QString why;
        ScratchMount::readOnlyBind(m_dir.path(), &why);
    }

    void init()
    {
        QVERIFY(m_dir.isValid());
        m_catalog = ProgramFolder(m_dir.path()).catalogPath(u"Base.pkm"_s);
        QFile::remove(m_catalog);
        QFile::remove(ValueHistory::pathFor(m_catalog));
    }

    void updateRecordsTheFiguresOfTheDay()
    {
        const QDate day(2025, 3, 5);
        QVERIFY(writeCatalog(m_catalog, {valued(u"10,5"_s, true), valued(u"abc"_s, true), valued(u"2"_s, false)}));
        QCOMPARE(HistoryUpdate::run(m_catalog, day).outcome, HistoryUpdate::Result::Outcome::Recorded);
        QCOMPARE(history(), (QList<ValueHistory::Entry>{{day, 3, 1250, 1050}}));
        QCOMPARE(HistoryUpdate::run(m_catalog, day).outcome, HistoryUpdate::Result::Outcome::Unchanged);
        QVERIFY(writeCatalog(m_catalog, {valued(u"10,5"_s, true)}));
        QCOMPARE(HistoryUpdate::run(m_catalog, day.addDays(1)).outcome, HistoryUpdate::Result::Outcome::Recorded);
        QCOMPARE(history().size(), 2);
    }

    // A catalog that cannot be read leaves the history as it is.
    void unreadableCatalogWritesNothing()
    {
        QCOMPARE(HistoryUpdate::run(m_catalog, QDate(2025, 3, 5)).outcome,
                 HistoryUpdate::Result::Outcome::CatalogUnreadable);
        QVERIFY(!QFile::exists(ValueHistory::pathFor(m_catalog)));
    }

    // Changes made while an update runs are taken up after it, so the last
    // figures of the day are those in the history.
    void lastChangeWins()
    {
        HistoryRecorder recorder;
        recorder.setClock([] { return QDate(2025, 3, 5); });
        QSignalSpy idle(&recorder, &HistoryRecorder::idle);
        QVERIFY(writeCatalog(m_catalog, {valued(u"1"_s, false)}));
        recorder.catalogChanged(m_catalog);
        QVERIFY(writeCatalog(m_catalog, {valued(u"1"_s, false), valued(u"2"_s, false)}));
        recorder.catalogChanged(m_catalog);
        QVERIFY(idle.wait(10000));
        QVERIFY(recorder.isIdle());
        QCOMPARE(idle.count(), 1);
        QCOMPARE(history(), (QList<ValueHistory::Entry>{{QDate(2025, 3, 5), 2, 300, 0}}));
    }

    // A change the recorder has not finished when it goes still reaches
    // the history: the program may end right after a save.
    void destroyedRecorderFinishesItsWork()
    {
        QVERIFY(writeCatalog(m_catalog, {valued(u"4"_s, true)}));
        {
            HistoryRecorder recorder;
            recorder.setClock([] { return QDate(2025, 3, 5); });
            recorder.catalogChanged(m_catalog);
            recorder.catalogChanged(m_catalog);
        }
        QCOMPARE(history(), (QList<ValueHistory::Entry>{{QDate(2025, 3, 5), 1, 400, 400}}));
    }

    void failedWriteIsReportedAndLeavesTheHistory()
    {
        QVERIFY(writeCatalog(m_catalog, {valued(u"4"_s, true)}));
        const QString path = ValueHistory::pathFor(m_catalog);
        const QByteArray before = "Data;Carte;Valore totale;Valore in vendita\r\n01/03/2025;1;1,00;0,00\r\n";
        QVERIFY(writeFile(path, before));
        QString why;
        const std::unique_ptr<ScratchMount> readOnly = ScratchMount::readOnlyBind(path, &why);
        if (!readOnly)
            QSKIP(qPrintable(why));
        HistoryRecorder recorder;
        QSignalSpy idle(&recorder, &HistoryRecorder::idle);
        recorder.catalogChanged(m_catalog);
        QVERIFY(idle.wait(10000));
        QCOMPARE(recorder.lastResult().outcome, HistoryUpdate::Result::Outcome::WriteFailed);
        QCOMPARE(readAll(path), before);
    }
};

QTEST_GUILESS_MAIN(TestHistoryRecorder)
#include "tst_historyrecorder.moc"
