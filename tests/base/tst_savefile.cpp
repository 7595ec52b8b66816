/*
 * Tests SaveFile::commit on a QSaveFile. A normal commit replaces the file and leaves no other
 * file in the folder. On a small tmpfs filled by fillUp, commit reports failure, and a
 * FolderSnapshot of the folder compares equal before and after.
 */
#include "base/savefile.h"
#include "support/foldersnapshot.h"
#include "support/scratchmount.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

// Replacing a file through QSaveFile: the new content arrives whole, or the
// old file stays exactly as it was.
class TestSaveFile final : public QObject
{
    Q_OBJECT

private slots:
    void replacesTheFile();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
};

void TestSaveFile::replacesTheFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("unins000.dll"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("vecchio");
    old.close();

    QSaveFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("nuovo contenuto");
    QVERIFY(SaveFile::commit(out));

    QFile in(path);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), QByteArrayLiteral("nuovo contenuto"));
    // Only the target name remains, so QSaveFile's temporary file is gone after the commit.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("unins000.dll")});
}

void TestSaveFile::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<int>("newSize");
    // Less than a buffer: nothing reaches the file before the commit.
    QTest::newRow("a few bytes") << 40;
    // More than the disk holds: the writes themselves fail on the way.
    QTest::newRow("larger than the disk") << 256 * 1024;
}

void TestSaveFile::fullDiskKeepsTheOldFile()
{
    QFETCH(int, newSize);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("disco"));
    QVERIFY(QDir().mkpath(folder));
    QString why;
    // The mount is 64 KiB. When tmpfs returns null, why holds the reason and the test is skipped.
    const std::unique_ptr<ScratchMount> disk = ScratchMount::tmpfs(folder, 64 * 1024, &why);
    if (!disk)
        QSKIP(qPrintable(why));
    const QString path = folder + QStringLiteral("/unins000.dll");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("[Accesso]\r\nValore=76635E65C6943D30B5B9C3FA84CD\r\n");
    old.close();
    // Filling comes after the old file is written, so no room is left for a new copy; fillUp must
    // report that it took some space.
    QVERIFY(ScratchMount::fillUp(folder) > 0);
    // The snapshot is taken after filling, so the filler counts as part of the state that must not
    // change.
    const FolderSnapshot before = FolderSnapshot::take(folder);

    QSaveFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(QByteArray(newSize, 'N'));
    // commit has to report failure whichever step met the full disk. The snapshot comparison then
    // shows the old file untouched and no leftover file.
    QVERIFY(!SaveFile::commit(out));

    const FolderSnapshot after = FolderSnapshot::take(folder);
    QVERIFY2(after == before, qPrintable(FolderSnapshot::describeChanges(before, after)));
}

QTEST_GUILESS_MAIN(TestSaveFile)
#include "tst_savefile.moc"
