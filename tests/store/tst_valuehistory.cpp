/*
 * Checks ValueHistory against real files in a temporary folder: each test writes the history's
 * bytes directly, calls pathFor, record, read or removeFor, and compares the outcome and the
 * resulting bytes exactly. The record rows pair a prior file with an entry, the expected outcome
 * and the exact file afterwards. Together they pin down the line format, where a day's line goes,
 * how duplicate days merge and how the header and line ends are rewritten. The other tests cover
 * reading back, lines that are not figures, writes refused by the system through ScratchMount, a
 * path that is a folder, and removal.
 */
#include "store/valuehistory.h"
#include "support/foldersnapshot.h"
#include "support/scratchmount.h"
#include "support/testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Entry = ValueHistory::Entry;
using Outcome = ValueHistory::Recorded::Outcome;

// Lets Entry serve as a QTest data column through addColumn<Entry> and QFETCH.
Q_DECLARE_METATYPE(ValueHistory::Entry)

namespace {
// The header as record writes it, with Windows line ends; every expected file starts with it, even
// when the file before had none or used a BOM and LF.
const QByteArray kHeader = "Data;Carte;Valore totale;Valore in vendita\r\n";
}

// The value history beside a catalog: one line per day, the day's last
// figures winning, written whole or not at all.
class TestValueHistory final : public QObject
{
    Q_OBJECT

private slots:
    void pathBesideTheCatalog_data();
    void pathBesideTheCatalog();
    void record_data();
    void record();
    void readsWhatItWrote();
    void otherLinesAreKeptAndCounted();
    void failedWriteLeavesEveryLine_data();
    void failedWriteLeavesEveryLine();
    void unreadableHistoryIsNotReplaced();
    void removeFor();
};

void TestValueHistory::pathBesideTheCatalog_data()
{
    QTest::addColumn<QString>("catalog");
    QTest::addColumn<QString>("history");
    // Only the final extension is replaced, whatever its case; earlier dots in the name stay, as
    // the "blanks and dots" row shows.
    QTest::newRow("plain") << u"/dati/Base.pkm"_s << u"/dati/Base.storico"_s;
    QTest::newRow("extension in capitals") << u"/dati/BASE.PKM"_s << u"/dati/BASE.storico"_s;
    QTest::newRow("blanks and dots") << u"/dati/La mia v.2.pkm"_s << u"/dati/La mia v.2.storico"_s;
}

void TestValueHistory::pathBesideTheCatalog()
{
    QFETCH(QString, catalog);
    QFETCH(QString, history);
    QCOMPARE(ValueHistory::pathFor(catalog), history);
}

void TestValueHistory::record_data()
{
    QTest::addColumn<QByteArray>("before"); // empty: no file
    QTest::addColumn<Entry>("entry");
    // Kept as int so that rows store int(Outcome::...) and record() compares int(recorded.outcome)
    // against it.
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QByteArray>("after");

    const QDate day(2025, 3, 5);
    // Amounts are in hundredths and are printed with a comma: 100311884 becomes 1003118,84 and
    // 25000 becomes 250,00. Fields are separated by semicolons and the day is written
    // day/month/year.
    QTest::newRow("first figures") << QByteArray() << Entry{day, 120, 100311884, 25000} << int(Outcome::Added)
                                   << kHeader + "05/03/2025;120;1003118,84;250,00\r\n";
    // The day's existing line is rewritten in place and earlier days are untouched; 25050 becomes
    // 250,50 and 5 becomes 0,05.
    QTest::newRow("the day's last figures win")
        << kHeader + "04/03/2025;119;100,00;0,00\r\n05/03/2025;120;200,00;0,00\r\n" << Entry{day, 121, 25050, 5}
        << int(Outcome::Replaced) << kHeader + "04/03/2025;119;100,00;0,00\r\n05/03/2025;121;250,50;0,05\r\n";
    // The same figures on a day that already has a line give Unchanged, and the file stays byte
    // for byte.
    QTest::newRow("the day's figures again")
        << kHeader + "05/03/2025;120;200,00;0,00\r\n" << Entry{day, 120, 20000, 0} << int(Outcome::Unchanged)
        << kHeader + "05/03/2025;120;200,00;0,00\r\n";
    // A day after every existing line is appended and reported as Added.
    QTest::newRow("a new day") << kHeader + "04/03/2025;119;100,00;0,00\r\n" << Entry{day, 120, 20000, 0}
                               << int(Outcome::Added)
                               << kHeader + "04/03/2025;119;100,00;0,00\r\n05/03/2025;120;200,00;0,00\r\n";
    // A save that changed nothing the history shows (a note, say).
    QTest::newRow("a new day, same figures")
        << kHeader + "01/03/2025;119;100,00;0,00\r\n" << Entry{day, 119, 10000, 0} << int(Outcome::Unchanged)
        << kHeader + "01/03/2025;119;100,00;0,00\r\n";
    // The clock was put back: the line goes where its day is.
    QTest::newRow("an earlier day in its place")
        << kHeader + "01/03/2025;1;1,00;0,00\r\n09/03/2025;3;3,00;0,00\r\n" << Entry{day, 2, 200, 0}
        << int(Outcome::Added)
        << kHeader + "01/03/2025;1;1,00;0,00\r\n05/03/2025;2;2,00;0,00\r\n09/03/2025;3;3,00;0,00\r\n";
    // Two lines for one day collapse into one: the first keeps its position with the new figures,
    // the later duplicate is dropped, and the outcome is Replaced.
    QTest::newRow("two lines of one day become one")
        << kHeader + "05/03/2025;1;1,00;0,00\r\n06/03/2025;3;3,00;0,00\r\n05/03/2025;2;2,00;0,00\r\n"
        << Entry{day, 4, 400, 0} << int(Outcome::Replaced)
        << kHeader + "05/03/2025;4;4,00;0,00\r\n06/03/2025;3;3,00;0,00\r\n";
    // A file with a byte order mark and bare LF ends keeps its figures but is rewritten whole with
    // the standard header and CRLF ends.
    QTest::newRow("written elsewhere: BOM and LF")
        << QByteArray("\xEF\xBB\xBF") + "Data;Carte;Valore totale;Valore in vendita\n04/03/2025;1;1,00;0,00\n"
        << Entry{day, 2, 200, 0} << int(Outcome::Added)
        << kHeader + "04/03/2025;1;1,00;0,00\r\n05/03/2025;2;2,00;0,00\r\n";
    // A file that lacks the header gains it when rewritten.
    QTest::newRow("no header") << QByteArray("04/03/2025;1;1,00;0,00\r\n") << Entry{day, 2, 200, 0}
                               << int(Outcome::Added)
                               << kHeader + "04/03/2025;1;1,00;0,00\r\n05/03/2025;2;2,00;0,00\r\n";
    // The largest 64-bit signed value, 9223372036854775807, prints in full as
    // 92233720368547758,07, with no overflow or rounding.
    QTest::newRow("amounts beyond the value box")
        << QByteArray() << Entry{day, 3, 9223372036854775807, 0} << int(Outcome::Added)
        << kHeader + "05/03/2025;3;92233720368547758,07;0,00\r\n";
}

void TestValueHistory::record()
{
    QFETCH(QByteArray, before);
    QFETCH(Entry, entry);
    QFETCH(int, outcome);
    QFETCH(QByteArray, after);
    // Each row gets its own empty folder, so a row with an empty "before" really starts without a
    // file.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"Base.storico"_s);
    if (!before.isEmpty())
        QVERIFY(TestFiles::writeBytes(path, before));
    const ValueHistory::Recorded recorded = ValueHistory::record(path, entry);
    QCOMPARE(int(recorded.outcome), outcome);
    // The whole file is compared, not only the new line, so a change anywhere else fails the row.
    QCOMPARE(TestFiles::contents(path), after);
    // Nothing but the history beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"Base.storico"_s});
}

void TestValueHistory::readsWhatItWrote()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Base.storico"_s);
    // With no file, read reports Missing, which is distinct from Unreadable.
    QCOMPARE(ValueHistory::read(path).outcome, ValueHistory::Read::Outcome::Missing);
    const QList<Entry> entries = {{QDate(2024, 12, 31), 0, 0, 0},
                                  {QDate(2025, 1, 1), 1, 1, 1},
                                  {QDate(2025, 1, 2), 100000, 9223372036854775807, 12345}};
    // Each entry falls on a later day than the one before, so every record call appends and
    // reports Added.
    for (const Entry &e : entries)
        QCOMPARE(ValueHistory::record(path, e).outcome, Outcome::Added);
    const ValueHistory::Read read = ValueHistory::read(path);
    QCOMPARE(read.outcome, ValueHistory::Read::Outcome::Read);
    // The entries read back equal those recorded field for field, including the all-zero entry and
    // the largest amount.
    QCOMPARE(read.entries, entries);
    // A file written only by record holds no lines that read counts as other.
    QCOMPARE(read.otherLines, 0);
}

// A line edited by hand is neither lost nor taken for figures.
void TestValueHistory::otherLinesAreKeptAndCounted()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Base.storico"_s);
    // Only the first data line parses. The note, the dot used as decimal separator, the day that
    // does not exist and the negative card count make up the four other lines.
    const QByteArray odd = kHeader + "04/03/2025;1;1,00;0,00\r\nnota: inventario rifatto\r\n"
                                     "05/03/2025;2;2.00;0,00\r\n31/02/2025;2;2,00;0,00\r\n06/03/2025;-1;1,00;0,00\r\n";
    QVERIFY(TestFiles::writeBytes(path, odd));
    const ValueHistory::Read read = ValueHistory::read(path);
    QCOMPARE(read.entries.size(), 1);
    QCOMPARE(read.otherLines, 4);
    // Recording a later day appends after the odd lines and leaves them byte for byte, as the next
    // comparison checks.
    QCOMPARE(ValueHistory::record(path, {QDate(2025, 3, 7), 3, 300, 0}).outcome, Outcome::Added);
    QCOMPARE(TestFiles::contents(path), odd + "07/03/2025;3;3,00;0,00\r\n");
}

void TestValueHistory::failedWriteLeavesEveryLine_data()
{
    // Names what refuses the write: a read-only file, a read-only folder, or a full disk.
    QTest::addColumn<QString>("failure");
    QTest::newRow("read-only history file") << u"file"_s;
    QTest::newRow("read-only folder") << u"folder"_s;
    QTest::newRow("full disk") << u"full"_s;
}

// Whatever refuses the write, the lines already there stay byte for byte,
// and no temporary file is left behind.
void TestValueHistory::failedWriteLeavesEveryLine()
{
    QFETCH(QString, failure);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(u"archivi"_s);
    QVERIFY(QDir().mkpath(folder));
    QString why;
    std::unique_ptr<ScratchMount> disk;
    if (failure == u"full") {
        // For the full-disk row the folder becomes a 64 KiB tmpfs; where mounting is not possible
        // here, the row is skipped with the reason.
        disk = ScratchMount::tmpfs(folder, 64 * 1024, &why);
        if (!disk)
            QSKIP(qPrintable(why));
    }
    const QString path = folder + u"/Base.storico"_s;
    const QByteArray before = kHeader + "04/03/2025;119;100,00;0,00\r\n";
    // The history is written before the folder is filled or made read-only, so the starting lines
    // exist.
    QVERIFY(TestFiles::writeBytes(path, before));
    std::unique_ptr<ScratchMount> readOnly;
    if (failure == u"full") {
        // fillUp takes the remaining space, so record cannot complete its write.
        ScratchMount::fillUp(folder);
    } else {
        // The "file" row makes only the history read-only; the "folder" row also blocks creating
        // any other file beside it.
        readOnly = ScratchMount::readOnlyBind(failure == u"file" ? path : folder, &why);
        if (!readOnly)
            QSKIP(qPrintable(why));
    }
    // The snapshot is taken after the failure is in place, so only record's own effects are
    // compared.
    const FolderSnapshot snapshot = FolderSnapshot::take(folder);

    const ValueHistory::Recorded recorded = ValueHistory::record(path, {QDate(2025, 3, 5), 120, 20000, 0});
    QCOMPARE(recorded.outcome, Outcome::Failed);
    // A failed record carries the system's error text.
    QVERIFY(!recorded.systemError.isEmpty());
    QCOMPARE(TestFiles::contents(path), before);
    const FolderSnapshot after = FolderSnapshot::take(folder);
    // Comparing snapshots catches a leftover temporary file as well as changed bytes;
    // describeChanges names whatever differs.
    QVERIFY2(after == snapshot, qPrintable(FolderSnapshot::describeChanges(snapshot, after)));
}

// A history that is there but cannot be read is never replaced by one that
// would lack its lines.
void TestValueHistory::unreadableHistoryIsNotReplaced()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Base.storico"_s);
    // A folder of that name: it exists, and cannot be read as a file.
    QVERIFY(QDir().mkpath(path));
    // A path that exists but cannot be read as a file gives Unreadable, not Missing.
    QCOMPARE(ValueHistory::read(path).outcome, ValueHistory::Read::Outcome::Unreadable);
    // record fails rather than starting a fresh history that would lack the existing lines.
    QCOMPARE(ValueHistory::record(path, {QDate(2025, 3, 5), 1, 100, 0}).outcome, Outcome::Failed);
    QVERIFY(QFileInfo(path).isDir());
}

void TestValueHistory::removeFor()
{
    QTemporaryDir dir;
    const QString catalog = dir.filePath(u"Base.pkm"_s);
    // With no history present, removeFor still returns true.
    QVERIFY(ValueHistory::removeFor(catalog)); // none: nothing to do
    QVERIFY(TestFiles::writeBytes(ValueHistory::pathFor(catalog), kHeader));
    // An existing history is deleted, as the next check confirms.
    QVERIFY(ValueHistory::removeFor(catalog));
    QVERIFY(!QFileInfo::exists(ValueHistory::pathFor(catalog)));
}

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestValueHistory)
#include "tst_valuehistory.moc"
