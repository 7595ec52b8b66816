/*
 * Tests AtomicFile, which stages new content in a temporary file in the target's folder and
 * publishes it only on commit(). Each test makes an AtomicFile for a path and enters it either
 * through open() and writing to file(), or through prepare() and tempPath(). It then calls
 * commit(), or discards or drops the object. Afterwards the folder must hold either the new bytes
 * under the original name with its permissions, or the old file unchanged, with no temporary file
 * left. Full-disk and read-only cases run on ScratchMount mounts and are skipped with the reason
 * it returns when no mount can be made.
 */
#include "base/atomicfile.h"
#include "support/foldersnapshot.h"
#include "support/scratchmount.h"
#include "support/testfiles.h"
#include "support/passwordstorefixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Replacing a file: the new content arrives whole, or the old file stays
// exactly as it was and nothing is left beside it.
class TestAtomicFile final : public QObject
{
    Q_OBJECT

private slots:
    void replacesTheFile_data();
    void replacesTheFile();
    void writerThatOpensTheFileItself();
    void notCommittedLeavesNothing();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void readOnlyFolderKeepsTheOldFile();
    void linkIsReplacedWhereItPoints();
};

void TestAtomicFile::replacesTheFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("existed");
    // Both of these rows use the same name and differ only in whether a file was there before the
    // write.
    QTest::newRow("new file") << QStringLiteral("unins000.dll") << false;
    QTest::newRow("older file") << QStringLiteral("unins000.dll") << true;
    // As long as a file name may be: the temporary name must fit too.
    QTest::newRow("250 characters") << QString(246, u'n') + QStringLiteral(".pdf") << true;
}

void TestAtomicFile::replacesTheFile()
{
    QFETCH(QString, name);
    QFETCH(bool, existed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    // This stays default-constructed when no file existed, and it is compared only in that case.
    QFile::Permissions kept;
    if (existed) {
        QVERIFY(TestFiles::writeBytes(path, "vecchio"));
        // An explicit set of mode bits that the final check compares against after the
        // replacement.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        // This is read back rather than built from the flags above, because QFile::permissions
        // also reports the ReadUser/WriteUser bits for the current user.
        kept = QFile::permissions(path);
    }

    AtomicFile out(path);
    QVERIFY(out.open());
    out.file().write("nuovo contenuto");
    // Nothing changes before the commit.
    QCOMPARE(TestFiles::contents(path), existed ? QByteArray("vecchio") : QByteArray());
    QVERIFY2(out.commit(), qPrintable(out.errorString()));

    QCOMPARE(TestFiles::contents(path), QByteArrayLiteral("nuovo contenuto"));
    // Only the target may be listed, hidden entries included, so a leftover temporary file, even a
    // dot-file, fails the test.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    if (existed)
        QCOMPARE(QFile::permissions(path), kept);
}

void TestAtomicFile::writerThatOpensTheFileItself()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Base.xlsx"));
    QVERIFY(TestFiles::writeBytes(path, "vecchio"));
    AtomicFile out(path);
    QVERIFY(out.prepare());
    // The temporary file must sit in the target's folder, so that publishing it stays within one
    // folder.
    QVERIFY(QFileInfo(out.tempPath()).absolutePath() == QFileInfo(path).absolutePath());
    // As a library does: the temporary file replaced by one of its own.
    QVERIFY(QFile::remove(out.tempPath()));
    QVERIFY(TestFiles::writeBytes(out.tempPath(), "dalla libreria"));
    // commit() publishes whatever file sits at tempPath() at that moment, not only the one
    // prepare() created.
    QVERIFY2(out.commit(), qPrintable(out.errorString()));
    QCOMPARE(TestFiles::contents(path), QByteArrayLiteral("dalla libreria"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Base.xlsx")});
}

void TestAtomicFile::notCommittedLeavesNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Foto.jpg"));
    QVERIFY(TestFiles::writeBytes(path, "vecchio"));
    {
        // This object is destroyed without a commit, so its half-written temporary file must go
        // with it.
        AtomicFile out(path);
        QVERIFY(out.open());
        out.file().write("a metà");
    }
    {
        AtomicFile out(path);
        QVERIFY(out.open());
        out.file().write("scartato");
        // After discard() nothing is left to publish, so commit() must report failure.
        out.discard();
        QVERIFY(!out.commit());
    }
    QCOMPARE(TestFiles::contents(path), QByteArrayLiteral("vecchio"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Foto.jpg")});
}

void TestAtomicFile::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<int>("newSize");
    // Less than a buffer: nothing reaches the file before the commit.
    QTest::newRow("a few bytes") << 40;
    // More than the disk holds: the writes themselves fail on the way.
    QTest::newRow("larger than the disk") << 256 * 1024;
}

void TestAtomicFile::fullDiskKeepsTheOldFile()
{
    QFETCH(int, newSize);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("disco"));
    QVERIFY(QDir().mkpath(folder));
    QString why;
    // This is a 64 KiB tmpfs, and the 256 * 1024 = 256 KiB row is four times its size.
    const std::unique_ptr<ScratchMount> disk = ScratchMount::tmpfs(folder, 64 * 1024, &why);
    if (!disk)
        QSKIP(qPrintable(why));
    const QString path = folder + QStringLiteral("/unins000.dll");
    QVERIFY(PasswordStoreFixture::write(path, PasswordStoreFixture::firstAccess()));
    // Fills the remaining space so that any new data block fails, and asserts that something was
    // written.
    QVERIFY(ScratchMount::fillUp(folder) > 0);
    // Taken after filling, so the snapshot already includes the filler and the comparison sees
    // only what AtomicFile did.
    const FolderSnapshot before = FolderSnapshot::take(folder);

    AtomicFile out(path);
    // The temporary file itself takes no room yet.
    QVERIFY(out.open());
    out.file().write(QByteArray(newSize, 'N'));
    // In the 40-byte row the failure only shows up when the buffered bytes are flushed during
    // commit.
    QVERIFY(!out.commit());
    QVERIFY(!out.errorString().isEmpty());

    const FolderSnapshot after = FolderSnapshot::take(folder);
    QVERIFY2(after == before, qPrintable(FolderSnapshot::describeChanges(before, after)));
}

void TestAtomicFile::readOnlyFolderKeepsTheOldFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Archivio_Carte.xls"));
    QVERIFY(TestFiles::writeBytes(path, "vecchio"));
    QString why;
    const std::unique_ptr<ScratchMount> readOnly = ScratchMount::readOnlyBind(dir.path(), &why);
    if (!readOnly)
        QSKIP(qPrintable(why));
    const FolderSnapshot before = FolderSnapshot::take(dir.path());
    // Both ways in, open() and prepare(), must refuse in a folder that cannot hold a temporary
    // file.
    for (const bool itself : {false, true}) {
        AtomicFile out(path);
        QVERIFY(!(itself ? out.prepare() : out.open()));
        QVERIFY(!out.errorString().isEmpty());
        // A commit after a failed open or prepare must also fail and leave the folder exactly as
        // it was snapshotted.
        QVERIFY(!out.commit());
    }
    QCOMPARE(FolderSnapshot::take(dir.path()), before);
}

void TestAtomicFile::linkIsReplacedWhereItPoints()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString real = dir.filePath(QStringLiteral("vero.csv"));
    const QString link = dir.filePath(QStringLiteral("collegamento.csv"));
    QVERIFY(TestFiles::writeBytes(real, "vecchio"));
    QVERIFY(QFile::link(real, link));
    AtomicFile out(link);
    QVERIFY(out.open());
    out.file().write("nuovo");
    QVERIFY(out.commit());
    // The link survives as a link, and only the file it points to gets the new bytes.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(TestFiles::contents(real), QByteArrayLiteral("nuovo"));
}

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"
