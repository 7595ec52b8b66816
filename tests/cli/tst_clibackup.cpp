#include "clifixture.h"
#include "support/scratchmount.h"

#include "cli/folderbackup.h"

#include <QDeadlineTimer>
#include <QTest>

using namespace CliFixture;

namespace {

const QDateTime kWhen(QDate(2026, 3, 14), QTime(9, 5, 7));
// How long another process may take to reach a point it is waited for.
constexpr int kPatience = 120'000;

// A program folder with a bit of everything, and velmira-cli itself in it.
bool makeFolder(const QString &folder)
{
    const ProgramFolder pf(folder);
    return writeStore(folder) && writeCatalog(pf.catalogPath(QStringLiteral("Base.pkm")), awkwardCards())
        && writeCatalog(pf.catalogPath(QStringLiteral("Vuoto.pkm")), {})
        && writePhotos(folder, QStringLiteral("Base"), 4)
        && writeFile(pf.attachmentPath(QStringLiteral("certificato.pdf")), QByteArray(5000, 'p'))
        && QDir().mkpath(folder + QStringLiteral("/Vuota")) && writeFile(folder + QStringLiteral("/.nascosto"), "h");
}

QString installCli(const QString &folder)
{
    const QString exe = folder + QStringLiteral("/velmira-cli");
    QFile::remove(exe);
    if (!QFile::copy(QStringLiteral(VELMIRA_CLI), exe))
        return {};
    return exe;
}

} // namespace

class TestCliBackup final : public QObject
{
    Q_OBJECT

private slots:
    void copiesEverythingAndVerifies()
    {
        QTemporaryDir dir;
        const QString prog = dir.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(prog));
        QVERIFY(makeFolder(prog));
        const QString dest = dir.filePath(QStringLiteral("chiavetta/copie"));

        const auto result = FolderBackup::run(prog, dest, kWhen);
        QCOMPARE(int(result.outcome), int(FolderBackup::Result::Outcome::Verified));
        QCOMPARE(QFileInfo(result.backupFolder).fileName(), QStringLiteral("Velmira-2026-03-14-090507"));
        // The copy is the folder, file for file and byte for byte, empty
        // folders and hidden files included.
        QCOMPARE(snapshot(result.backupFolder), snapshot(prog));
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
        QVERIFY(makeFolder(prog));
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
        FolderBackup::verify(prog, &result);
        QCOMPARE(int(result.outcome), int(FolderBackup::Result::Outcome::VerifyFailed));
        QCOMPARE(result.differences.size(), 2);
        QVERIFY(result.differences.at(0).startsWith(QStringLiteral("Base.pkm: la copia è diversa")));
        QVERIFY(result.differences.at(1).startsWith(QStringLiteral("Foto_Carte/Base_Foto_B_2.jpg")));
    }

    void sourceChangedDuringCopyIsReported()
    {
        QTemporaryDir dir;
        const QString prog = dir.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(prog));
        QVERIFY(makeFolder(prog));
        auto result = FolderBackup::copy(prog, dir.filePath(QStringLiteral("dest")), kWhen);
        QVERIFY(writeFile(ProgramFolder(prog).attachmentPath(QStringLiteral("certificato.pdf")), "nuovo"));
        FolderBackup::verify(prog, &result);
        QCOMPARE(
            result.differences,
            QStringList{QStringLiteral("Documenti_Allegati/certificato.pdf: l'originale è cambiato durante la copia")});
    }

    void destinationInsideTheProgramFolder()
    {
        QTemporaryDir dir;
        const QString prog = dir.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(prog));
        QVERIFY(makeFolder(prog));
        const QString dest = prog + QStringLiteral("/Copie");
        QVERIFY(writeFile(dest + QStringLiteral("/vecchia/Base.pkm"), "vecchia copia"));
        const auto result = FolderBackup::run(prog, dest, kWhen);
        QCOMPARE(int(result.outcome), int(FolderBackup::Result::Outcome::Verified));
        for (const auto &e : result.entries)
            QVERIFY2(!e.relativePath.startsWith(QStringLiteral("Copie")), qPrintable(e.relativePath));
        QCOMPARE(int(FolderBackup::run(prog, prog, kWhen).outcome),
                 int(FolderBackup::Result::Outcome::DestinationUnusable));
    }

    // A full destination: the incomplete copy is removed, and the command
    // says so.
    void fullDestination()
    {
        QTemporaryDir dir;
        const QString prog = dir.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(prog));
        QVERIFY(makeFolder(prog));
        QVERIFY(writeFile(prog + QStringLiteral("/grande.bin"), QByteArray(200000, 'g')));
        const QString dest = dir.filePath(QStringLiteral("dest"));
        QVERIFY(QDir().mkpath(dest));
        QString why;
        const std::unique_ptr<ScratchMount> disk = ScratchMount::tmpfs(dest, 64 * 1024, &why);
        if (!disk)
            QSKIP(qPrintable(why));
        const auto result = FolderBackup::run(prog, dest, kWhen);
        QCOMPARE(int(result.outcome), int(FolderBackup::Result::Outcome::CopyFailed));
        QCOMPARE(result.failedPath, QStringLiteral("grande.bin"));
        QVERIFY(QDir(dest).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // A workstation holds the catalog's write lock: the backup (the real
    // command, another process) waits, and copies the catalog with the
    // record saved meanwhile, whole.
    void backupWaitsForTheWriteLock()
    {
        QTemporaryDir dir;
        const QString prog = dir.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(prog));
        QVERIFY(makeFolder(prog));
        const QString exe = installCli(prog);
        QVERIFY(!exe.isEmpty());
        const QString catalog = ProgramFolder(prog).catalogPath(QStringLiteral("Base.pkm"));

        // The waits below are events awaited, each with a deadline that only
        // bounds a hang: a loaded machine makes them slower, never wrong.
        QProcess locker;
        locker.start(QStringLiteral(CATALOG_LOCKER), {catalog});
        QVERIFY(locker.waitForReadyRead(kPatience));
        QCOMPARE(locker.readLine().trimmed(), QByteArray("bloccato"));

        const QString dest = dir.filePath(QStringLiteral("dest"));
        QProcess backup;
        backup.start(exe, {QStringLiteral("--password-stdin"), QStringLiteral("backup"), dest});
        backup.write("primaveralunga\n");
        QVERIFY(backup.waitForBytesWritten(kPatience));
        backup.closeWriteChannel();
        // The backup reaches the catalog: it makes the copy's file just
        // before it asks for the lock.
        QString copy;
        const QDeadlineTimer deadline(kPatience);
        while (copy.isEmpty() && backup.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            const QStringList made = QDir(dest).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            if (made.size() == 1 && QFileInfo::exists(dest + u'/' + made.first() + QStringLiteral("/Base.pkm")))
                copy = dest + u'/' + made.first() + QStringLiteral("/Base.pkm");
            else
                backup.waitForFinished(20);
        }
        QVERIFY2(!copy.isEmpty(), qPrintable(QString::fromUtf8(backup.readAllStandardError())));
        // While the lock is held it neither finishes nor copies a byte.
        QVERIFY(!backup.waitForFinished(1000));
        QCOMPARE(QFileInfo(copy).size(), 0);

        locker.write("vai\n");
        QVERIFY(locker.waitForFinished(kPatience));
        QCOMPARE(locker.exitCode(), 0);
        QVERIFY(backup.waitForFinished(kPatience));
        QCOMPARE(backup.exitCode(), 0);
        const QString out = QString::fromUtf8(backup.readAllStandardOutput());
        QVERIFY(out.contains(QStringLiteral("Verifica superata")));
        QVERIFY(out.contains(QStringLiteral("copiato  Base.pkm  (16880 byte)")));

        const QStringList made =
            QDir(dir.filePath(QStringLiteral("dest"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(made.size(), 1);
        const QByteArray copied =
            readAll(dir.filePath(QStringLiteral("dest/")) + made.first() + QStringLiteral("/Base.pkm"));
        QCOMPARE(copied, readAll(catalog));
        QCOMPARE(copied.size(), 5 * TScheda::RecordSize);
    }

    // The same lock guards an import: it waits for the workstation's save
    // and then appends after the card saved meanwhile, never over it.
    void importWaitsForTheWriteLock()
    {
        QTemporaryDir dir;
        const QString prog = dir.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(prog));
        QVERIFY(makeFolder(prog));
        const QString exe = installCli(prog);
        QVERIFY(!exe.isEmpty());
        const QString catalog = ProgramFolder(prog).catalogPath(QStringLiteral("Base.pkm"));
        const QString csv = dir.filePath(QStringLiteral("nuove.csv"));
        QVERIFY(writeFile(csv, "Nome carta\nMew\nCelebi\n"));

        QProcess locker;
        locker.start(QStringLiteral(CATALOG_LOCKER), {catalog});
        QVERIFY(locker.waitForReadyRead(kPatience));
        QCOMPARE(locker.readLine().trimmed(), QByteArray("bloccato"));

        QProcess import;
        import.start(exe, {QStringLiteral("--password-stdin"), QStringLiteral("import"), csv, QStringLiteral("Base")});
        import.write("primaveralunga\n");
        QVERIFY(import.waitForBytesWritten(kPatience));
        import.closeWriteChannel();
        QVERIFY(!import.waitForFinished(1500));

        locker.write("vai\n");
        QVERIFY(locker.waitForFinished(kPatience));
        QVERIFY(import.waitForFinished(kPatience));
        QCOMPARE(import.exitCode(), 0);
        QVERIFY(import.readAllStandardOutput().contains("posizioni da 6 a 7"));
        QCOMPARE(QFileInfo(catalog).size(), 7 * TScheda::RecordSize);
        QStringList titles;
        for (int p = 5; p <= 7; ++p) {
            TScheda r;
            QVERIFY(Catalog::readAt(catalog, p, &r));
            titles.append(r.text(TScheda::Titolo));
        }
        QCOMPARE(
            titles,
            (QStringList{QStringLiteral("Salvata durante la copia"), QStringLiteral("Mew"), QStringLiteral("Celebi")}));
    }
};

QTEST_GUILESS_MAIN(TestCliBackup)
#include "tst_clibackup.moc"
