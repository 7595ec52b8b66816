/*
 * Exercises FolderBackup, which copies a whole program folder into a new subfolder of a
 * destination, named after the moment it is given, and then reads the copy back against the
 * source. run does both steps. copy and verify can be called apart, and verify updates the result
 * that copy produced, turning the outcome into Verified or VerifyFailed with a list of
 * differences. The tests cover a faithful copy, damage to the copy, changes to the source,
 * destinations inside or equal to the program folder, a full disk, cancelling and a read-only
 * source. Failed or cancelled copies must leave the destination empty.
 */
#include "store/folderbackup.h"
#include "support/samplefolder.h"
#include "support/scratchmount.h"

#include <QTemporaryDir>
#include <QTest>

using namespace SampleFolder;

namespace {

// A fixed moment makes the backup folder's name predictable and lets a second run collide with the
// first.
const QDateTime kWhen(QDate(2026, 3, 14), QTime(9, 5, 7));

} // namespace

// The whole program folder copied, read back and compared.
class TestFolderBackup final : public QObject
{
    Q_OBJECT

private slots:
    void copiesEverythingAndVerifies()
    {
        QTemporaryDir dir;
        const QString prog = dir.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(prog));
        QVERIFY(writeFullFolder(prog));
        const QString dest = dir.filePath(QStringLiteral("chiavetta/copie"));

        const auto result = FolderBackup::run(prog, dest, kWhen);
        QCOMPARE(int(result.outcome), int(FolderBackup::Result::Outcome::Verified));
        // The folder name ends with the moment, down to the second, so two runs in the same second
        // share one name.
        QCOMPARE(QFileInfo(result.backupFolder).fileName(), QStringLiteral("Velmira-2026-03-14-090507"));
        // The copy is the folder, file for file and byte for byte, empty
        // folders and hidden files included.
        QVERIFY2(snapshot(result.backupFolder) == snapshot(prog), qPrintable(FolderSnapshot::describeChanges(snapshot(prog), snapshot(result.backupFolder))));
        // One entry per file or folder that writeFullFolder creates, 13 in all; this count must
        // follow that helper.
        QCOMPARE(result.entries.size(), 2 + 1 + 8 + 1 + 1);
        QVERIFY(result.differences.isEmpty());
        // Modification times come along.
        QCOMPARE(QFileInfo(result.backupFolder + QStringLiteral("/Base.pkm")).lastModified(),
                 QFileInfo(prog + QStringLiteral("/Base.pkm")).lastModified());

        // A second backup in the same second is refused, not mixed in.
        const auto again = FolderBackup::run(prog, dest, kWhen);
        QCOMPARE(int(again.outcome), int(FolderBackup::Result::Outcome::AlreadyExists));
    }

    void tamperedCopyIsReported()
    {
        QTemporaryDir dir;
        const QString prog = dir.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(prog));
        QVERIFY(writeFullFolder(prog));
        // copy alone stops at Copied; verify below reads the copy back later.
        auto result = FolderBackup::copy(prog, dir.filePath(QStringLiteral("dest")), kWhen);
        QCOMPARE(int(result.outcome), int(FolderBackup::Result::Outcome::Copied));

        // One byte of a copied catalog, and a copied photo cut short.
        QFile catalog(result.backupFolder + QStringLiteral("/Base.pkm"));
        QVERIFY(catalog.open(QIODevice::ReadWrite));
        catalog.seek(3376 + 10);
        catalog.write("X");
        catalog.close();
        QFile photo(result.backupFolder + QStringLiteral("/Foto_Carte/Base_Foto_B_2.jpg"));
        QVERIFY(photo.resize(10));
        // Both changes are in the copy while the source is untouched, so each is CopyDiffers,
        // listed in path order.
        FolderBackup::verify(prog, &result);
        QCOMPARE(int(result.outcome), int(FolderBackup::Result::Outcome::VerifyFailed));
        QCOMPARE(result.differences.size(), 2);
        QCOMPARE(result.differences.at(0).relativePath, QStringLiteral("Base.pkm"));
        QCOMPARE(result.differences.at(0).kind, FolderBackup::Difference::Kind::CopyDiffers);
        QCOMPARE(result.differences.at(1).relativePath, QStringLiteral("Foto_Carte/Base_Foto_B_2.jpg"));
        QCOMPARE(result.differences.at(1).kind, FolderBackup::Difference::Kind::CopyDiffers);
    }

    void sourceChangedDuringCopyIsReported()
    {
        QTemporaryDir dir;
        const QString prog = dir.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(prog));
        QVERIFY(writeFullFolder(prog));
        auto result = FolderBackup::copy(prog, dir.filePath(QStringLiteral("dest")), kWhen);
        // The source changes after copying, so verify blames the source and not the copy; only
        // this one file differs.
        QVERIFY(writeFile(ProgramFolder(prog).attachmentPath(QStringLiteral("certificato.pdf")), "nuovo"));
        FolderBackup::verify(prog, &result);
        QCOMPARE(result.differences.size(), 1);
        QCOMPARE(result.differences.first().relativePath, QStringLiteral("Documenti_Allegati/certificato.pdf"));
        QCOMPARE(result.differences.first().kind, FolderBackup::Difference::Kind::SourceChanged);
    }

    void destinationInsideTheProgramFolder()
    {
        QTemporaryDir dir;
        const QString prog = dir.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(prog));
        QVERIFY(writeFullFolder(prog));
        const QString dest = prog + QStringLiteral("/Copie");
        // An older backup already sits in the destination inside the program folder; the listed
        // entries show that neither it nor the new copy is copied into itself.
        QVERIFY(writeFile(dest + QStringLiteral("/vecchia/Base.pkm"), "vecchia copia"));
        const auto result = FolderBackup::run(prog, dest, kWhen);
        QCOMPARE(int(result.outcome), int(FolderBackup::Result::Outcome::Verified));
        for (const auto &e : result.entries)
            QVERIFY2(!e.relativePath.startsWith(QStringLiteral("Copie")), qPrintable(e.relativePath));
        // The program folder itself cannot be the destination; it is refused with its own problem
        // code.
        const auto itself = FolderBackup::run(prog, prog, kWhen);
        QCOMPARE(int(itself.outcome), int(FolderBackup::Result::Outcome::DestinationUnusable));
        QCOMPARE(itself.problem, FolderBackup::Result::Problem::DestinationIsProgramFolder);
    }

    // A full destination: the incomplete copy is removed, and the command
    // says so.
    void fullDestination()
    {
        QTemporaryDir dir;
        const QString prog = dir.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(prog));
        QVERIFY(writeFullFolder(prog));
        // A 200000-byte file cannot fit the 64 KiB mount, so copying fails on that file, named
        // relative to the program folder.
        QVERIFY(writeFile(prog + QStringLiteral("/grande.bin"), QByteArray(200000, 'g')));
        const QString dest = dir.filePath(QStringLiteral("dest"));
        QVERIFY(QDir().mkpath(dest));
        QString why;
        const std::unique_ptr<ScratchMount> disk = ScratchMount::tmpfs(dest, 64 * 1024, &why);
        if (!disk)
            QSKIP(qPrintable(why));
        const auto result = FolderBackup::run(prog, dest, kWhen);
        QCOMPARE(int(result.outcome), int(FolderBackup::Result::Outcome::CopyFailed));
        QCOMPARE(result.problem, FolderBackup::Result::Problem::FileNotCopied);
        QCOMPARE(result.failedPath, QStringLiteral("grande.bin"));
        QVERIFY(!result.systemError.isEmpty());
        // Hidden entries count too: nothing of the half-made copy may remain.
        QVERIFY(QDir(dest).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // A copy cancelled from the progress function leaves nothing behind.
    void cancelRemovesTheCopy()
    {
        QTemporaryDir dir;
        const QString prog = dir.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(prog));
        QVERIFY(writeFullFolder(prog));
        const QString dest = dir.filePath(QStringLiteral("dest"));
        // Returning false once 10000 has been reported as done cancels the copy part-way.
        const auto result = FolderBackup::run(prog, dest, kWhen, [](qint64 done, qint64) { return done < 10000; });
        QCOMPARE(int(result.outcome), int(FolderBackup::Result::Outcome::Cancelled));
        QVERIFY(QDir(dest).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // A catalog on a read-only medium is copied without its lock.
    void readOnlyProgramFolder()
    {
        QTemporaryDir dir;
        const QString prog = dir.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(prog));
        QVERIFY(writeFullFolder(prog));
        QString why;
        // A read-only bind of the program folder; the test is skipped with the reason given where
        // the mount can't be made. The copy must still match the source exactly.
        const std::unique_ptr<ScratchMount> readOnly = ScratchMount::readOnlyBind(prog, &why);
        if (!readOnly)
            QSKIP(qPrintable(why));
        const auto result = FolderBackup::run(prog, dir.filePath(QStringLiteral("dest")), kWhen);
        QCOMPARE(int(result.outcome), int(FolderBackup::Result::Outcome::Verified));
        QVERIFY2(snapshot(result.backupFolder) == snapshot(prog), qPrintable(FolderSnapshot::describeChanges(snapshot(prog), snapshot(result.backupFolder))));
    }
};

QTEST_GUILESS_MAIN(TestFolderBackup)
#include "tst_folderbackup.moc"
