#include "clifixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace CliFixture;

namespace {

// How long another process may take to reach a point it is waited for; it
// only bounds a hang.
constexpr int kPatience = 120'000;

const QString kOldTitle = QStringLiteral("Vecchia carta");
const QString kOldNote = QStringLiteral("nota della carta vecchia");
const QString kNewTitle = QStringLiteral("Carta nuova");
const QString kNewNote = QStringLiteral("nota della carta nuova");

// True when process `pid` has `path` open.
bool hasOpen(qint64 pid, const QString &path)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    const QFileInfoList links = fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &link : links) {
        if (link.symLinkTarget() == path)
            return true;
    }
    return false;
}

} // namespace

// The reading commands (export, stats, check) against another process that
// holds the catalog's write lock half-way through overwriting a record:
// they wait for it, and then either say the catalog is locked or read the
// record whole once the lock is let go; never half old, half new.
class TestCliLock final : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_folder;
    QString m_exe;
    QString m_catalog;

    struct Command
    {
        QString name;
        QStringList arguments;
        QProcess *process = nullptr;
    };

    bool startWriter(QProcess *writer)
    {
        writer->start(QStringLiteral(TORN_RECORD_WRITER), {m_catalog, kNewTitle, kNewNote});
        if (!writer->waitForReadyRead(kPatience))
            return false;
        return writer->readLine().trimmed() == "bloccato";
    }

    QList<Command> commands() const
    {
        return {
            {QStringLiteral("export"),
             {QStringLiteral("export"), QStringLiteral("Base"), QStringLiteral("--format"), QStringLiteral("csv"),
              QStringLiteral("-o"), m_dir.filePath(QStringLiteral("Base.csv"))}},
            {QStringLiteral("stats"), {QStringLiteral("stats"), QStringLiteral("Base")}},
            {QStringLiteral("check"), {QStringLiteral("check"), QStringLiteral("Base")}},
        };
    }

    // The three commands at once, each a process of its own.
    void start(QList<Command> *commands)
    {
        for (Command &command : *commands) {
            command.process = new QProcess(this);
            command.process->start(m_exe, QStringList{QStringLiteral("--password-stdin")} + command.arguments);
            command.process->write("primaveralunga\n");
            // Handed over now, so the three run side by side.
            command.process->waitForBytesWritten(kPatience);
            command.process->closeWriteChannel();
        }
    }

private slots:
    void initTestCase()
    {
#ifdef Q_OS_WIN
        QSKIP("the lock holder is written with POSIX record locks");
#endif
        QVERIFY(m_dir.isValid());
        m_folder = m_dir.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(m_folder));
        QVERIFY(writeStore(m_folder));
        m_exe = m_folder + QStringLiteral("/velmira-cli");
        QVERIFY(QFile::copy(QStringLiteral(VELMIRA_CLI), m_exe));
        m_catalog = QFileInfo(ProgramFolder(m_folder).catalogPath(QStringLiteral("Base.pkm"))).absoluteFilePath();
        QVERIFY(writePhotos(m_folder, QStringLiteral("Base"), 2));
    }

    void init()
    {
        QVERIFY(writeCatalog(m_catalog, {card({{TScheda::Titolo, kOldTitle}, {TScheda::Note, kOldNote}}),
                                         card({{TScheda::Titolo, QStringLiteral("Seconda")}})}));
        QFile::remove(m_dir.filePath(QStringLiteral("Base.csv")));
    }

    // The lock is held for longer than the commands wait: each says the
    // catalog is locked, and writes nothing.
    void lockHeldThroughoutIsSaid()
    {
        QProcess writer;
        QVERIFY2(startWriter(&writer), "torn_record_writer could not take the lock");
        QList<Command> running = commands();
        start(&running);
        for (const Command &command : std::as_const(running)) {
            QVERIFY2(command.process->waitForFinished(kPatience), qPrintable(command.name));
            QCOMPARE(command.process->exitCode(), int(CliApp::Failure));
        }
        const QString locked = QStringLiteral("archivio bloccato da un altro programma");
        QCOMPARE(QString::fromUtf8(running.at(0).process->readAllStandardError()),
                 QStringLiteral("Attenzione: impossibile leggere l'archivio Base.pkm: ") + locked + u'\n');
        QCOMPARE(QString::fromUtf8(running.at(1).process->readAllStandardError()),
                 QStringLiteral("Attenzione: impossibile leggere l'archivio Base.pkm: ") + locked + u'\n');
        QCOMPARE(QString::fromUtf8(running.at(2).process->readAllStandardOutput()),
                 QStringLiteral("Base.pkm: 2 schede, 1 problemi:\n  impossibile leggere l'archivio: ") + locked
                     + u'\n');
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("Base.csv"))));
        writer.closeWriteChannel();
        QVERIFY(writer.waitForFinished(kPatience));
    }

    // The lock is let go while the commands wait: they read the record as
    // it was finally written.
    void lockLetGoMeanwhileGivesTheWholeRecord()
    {
        QProcess writer;
        QVERIFY2(startWriter(&writer), "torn_record_writer could not take the lock");
        QList<Command> running = commands();
        start(&running);
        // Each command has reached the catalog (opened it) before the
        // writer finishes: a reader that did not wait for the lock would
        // read the torn record now.
        for (const Command &command : std::as_const(running)) {
            const QDeadlineTimer deadline(kPatience);
            while (!hasOpen(command.process->processId(), m_catalog)
                   && command.process->state() == QProcess::Running && !deadline.hasExpired())
                command.process->waitForFinished(10);
        }
        writer.write("finisci\n");
        QVERIFY(writer.waitForFinished(kPatience));
        QCOMPARE(writer.readAllStandardOutput().trimmed(), QByteArray("scritto"));

        QStringList out, err;
        QList<int> codes;
        for (const Command &command : std::as_const(running)) {
            QVERIFY2(command.process->state() == QProcess::NotRunning || command.process->waitForFinished(kPatience),
                     qPrintable(command.name));
            codes.append(command.process->exitCode());
            out.append(QString::fromUtf8(command.process->readAllStandardOutput()));
            err.append(QString::fromUtf8(command.process->readAllStandardError()));
        }
        // On a machine too slow to let go within the bounded wait, a command
        // says the catalog is locked instead; it never reads the torn record.
        const auto waitedTooLong = [&](int i) {
            return codes.at(i) == int(CliApp::Failure)
                && QString(out.at(i) + err.at(i)).contains(QStringLiteral("archivio bloccato da un altro programma"));
        };
        if (!waitedTooLong(0)) {
            QCOMPARE(codes.at(0), int(CliApp::Success));
            const QByteArray csv = readAll(m_dir.filePath(QStringLiteral("Base.csv")));
            QVERIFY(csv.contains(QString(QStringLiteral("\r\n1;") + kNewTitle + u';').toUtf8()));
            QVERIFY(csv.contains(QString(u';' + kNewNote + u';').toUtf8()));
            QVERIFY(!csv.contains(kOldNote.toUtf8()));
        }
        if (!waitedTooLong(1)) {
            QCOMPARE(codes.at(1), int(CliApp::Success));
            QVERIFY2(out.at(1).contains(QStringLiteral("Carte: 2\n")), qPrintable(out.at(1) + err.at(1)));
        }
        if (!waitedTooLong(2)) {
            QCOMPARE(codes.at(2), int(CliApp::Success));
            QCOMPARE(out.at(2), QStringLiteral("Base.pkm: 2 schede, nessun problema.\n"));
        }
        TScheda first;
        QVERIFY(Catalog::readAt(m_catalog, 1, &first));
        QCOMPARE(first.text(TScheda::Note), kNewNote);
    }
};

QTEST_GUILESS_MAIN(TestCliLock)
#include "tst_clilock.moc"
