#include "clifixture.h"

#include <QDeadlineTimer>
#include <QTest>

using namespace CliFixture;

namespace {

// How long another process may take to reach a point it is waited for.
constexpr int kPatience = 120'000;

// velmira-cli itself in the program folder, where it looks for its data.
QString installCli(const QString &folder)
{
    const QString exe = folder + QStringLiteral("/velmira-cli");
    QFile::remove(exe);
    if (!QFile::copy(QStringLiteral(VELMIRA_CLI), exe))
        return {};
    return exe;
}

} // namespace

// velmira-cli backup and import against a workstation that holds the
// catalog's write lock: they wait for it, and what they copy or add is whole.
class TestCliBackup final : public QObject
{
    Q_OBJECT

private slots:
    // What backup says: every file copied, and the verification.
    void reportsTheCopy()
    {
        QTemporaryDir dir;
        const QString prog = dir.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(prog));
        QVERIFY(writeFullFolder(prog) && writeStore(prog));
        QString out, err;
        QCOMPARE(runCli(prog, {QStringLiteral("backup"), dir.filePath(QStringLiteral("dest"))}, &out, &err),
                 int(CliApp::Success));
        QVERIFY2(err.isEmpty(), qPrintable(err));
        QVERIFY(out.contains(QStringLiteral("copiato  Base.pkm  (13504 byte)\n")));
        QVERIFY(out.contains(QStringLiteral("copiato  Foto_Carte/Base_Foto_B_4.jpg  (")));
        QVERIFY(out.endsWith(QStringLiteral("Verifica superata: ogni copia è identica al suo originale (SHA-256).\n")));

        QCOMPARE(runCli(prog, {QStringLiteral("backup"), prog}, &out, &err), int(CliApp::Failure));
        QCOMPARE(err, QStringLiteral("Attenzione: destinazione non utilizzabile: la destinazione è la cartella del "
                                     "programma stessa\n"));
    }

    // A workstation holds the catalog's write lock: the backup (the real
    // command, another process) waits, and copies the catalog with the
    // record saved meanwhile, whole.
    void backupWaitsForTheWriteLock()
    {
        QTemporaryDir dir;
        const QString prog = dir.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(prog));
        QVERIFY(writeFullFolder(prog) && writeStore(prog));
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
        QVERIFY(writeFullFolder(prog) && writeStore(prog));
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
