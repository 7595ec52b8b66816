/*
 * Runs a copy of the built command-line program as a real child process, detached from any
 * terminal, and checks its exit codes, its exact output and the files it leaves. initTestCase
 * fills one temporary folder with the executable, the shipped password store, a catalog of four
 * cards, photos and an attachment. Every test then runs against that folder through run(), which
 * feeds the password on standard input. The slots run in declaration order and share the folder,
 * so a test that adds a file, such as the broken catalog in checkExitCodes, removes it before the
 * next test runs.
 */
#include "clifixture.h"
#include "support/passwordstorefixture.h"

#include <QTest>

#include <unistd.h>

using namespace CliFixture;

// The real executable: exit codes, the password, help and the terminal.
class TestCliProcess final : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_exe;

    // Result of one child run; code stays -1 when the program times out or does not exit normally.
    struct Run
    {
        int code = -1;
        QString out;
        QString err;
    };

    // Without a controlling terminal, as under cron or a service; the
    // password (if any) on standard input.
    Run run(const QStringList &arguments, const QByteArray &input = {}, const QString &workingDir = {})
    {
        // setsid() runs in the child before the program starts and opens a new session, so the
        // child has no controlling terminal and cannot fall back to prompting on one.
        QProcess p;
        p.setChildProcessModifier([] { ::setsid(); });
        if (!workingDir.isEmpty())
            p.setWorkingDirectory(workingDir);
        p.start(m_exe, arguments);
        // The input is queued even when it is empty; closing the write channel then gives the
        // child end-of-file on standard input, so a password read never blocks.
        p.write(input);
        p.closeWriteChannel();
        Run r;
        // After 60 seconds the result is returned unfilled, and any test expecting a real exit
        // code fails on code -1.
        if (!p.waitForFinished(60000))
            return r;
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // The program treats the executable's own folder as its data folder, so every fixture path is
    // built from here.
    QString folder() const { return QFileInfo(m_exe).absolutePath(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Because the executable is copied into the temporary folder, the program finds this
        // temporary store and these catalogs instead of any real data.
        m_exe = m_dir.filePath(QStringLiteral("velmira-cli"));
        QVERIFY(QFile::copy(QStringLiteral(VELMIRA_CLI), m_exe));
        // The store exactly as shipped with the program.
        QVERIFY(QFile::copy(QStringLiteral(VELMIRA_SHIPPED_STORE), ProgramFolder(folder()).passwordStorePath()));
        // Without the unassigned bytes, so that check finds it clean.
        QList<TScheda> cards = awkwardCards();
        // Overwrites the awkward value of the third card, so the check command later reports no
        // problem for Base.pkm.
        cards[2].setText(TScheda::Carta, QStringLiteral("25"));
        QVERIFY(writeCatalog(ProgramFolder(folder()).catalogPath(QStringLiteral("Base.pkm")), cards));
        // Four photos for the Base catalog, matching its four cards.
        QVERIFY(writePhotos(folder(), QStringLiteral("Base"), 4));
        QVERIFY(writeFile(ProgramFolder(folder()).attachmentPath(QStringLiteral("certificato.pdf")), "%PDF"));
    }

    void passwordAsTheApplicationTakesIt_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("code");
        // Exit code 0 and a listing that names Base.pkm mean the password was accepted; exit code
        // 2 means access was denied.
        QTest::newRow("right") << QByteArray("primaveralunga\n") << 0;
        // The password is matched ignoring case and surrounding blanks, and a CR LF line end is
        // accepted.
        QTest::newRow("any case, blanks, CR LF") << QByteArray("  PrimaveraLunga \r\n") << 0;
        QTest::newRow("no line end") << QByteArray("primaveralunga") << 0;
        QTest::newRow("wrong") << QByteArray("primavera\n") << 2;
        QTest::newRow("empty line") << QByteArray("\n") << 2;
        // No input at all reaches end-of-file at once and counts as a wrong password, not as a
        // hang.
        QTest::newRow("nothing") << QByteArray() << 2;
    }

    void passwordAsTheApplicationTakesIt()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, code);
        const Run r = run({QStringLiteral("--password-stdin"), QStringLiteral("list")}, input);
        QCOMPARE(r.code, code);
        // The catalog list appears only after a successful login, never next to a refusal.
        QCOMPARE(r.out.contains(QStringLiteral("Base.pkm")), code == 0);
    }

    // A wrong password does nothing at all, whatever the command.
    void wrongPasswordDoesNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("import") << QStringList{QStringLiteral("import"), QStringLiteral("in.csv"),
                                               QStringLiteral("Nuovo")};
        QTest::newRow("export") << QStringList{QStringLiteral("export"),   QStringLiteral("Base"),
                                               QStringLiteral("--format"), QStringLiteral("csv"),
                                               QStringLiteral("-o"),       QStringLiteral("x.csv")};
        QTest::newRow("backup") << QStringList{QStringLiteral("backup"), QStringLiteral("copie")};
        QTest::newRow("check") << QStringList{QStringLiteral("check")};
    }

    void wrongPasswordDoesNothing()
    {
        QFETCH(QStringList, arguments);
        // Gives the import row a real input file, so only the wrong password can stop it.
        QVERIFY(writeFile(folder() + QStringLiteral("/in.csv"), "Nome carta\nMew\n"));
        const auto before = snapshot(folder());
        // The working folder is the program folder, so the relative in.csv, x.csv and copie would
        // all land in the snapshotted folder if the command ran.
        const Run r = run(QStringList{QStringLiteral("--password-stdin")} + arguments, "sbagliata\n", folder());
        QCOMPARE(r.code, 2);
        QCOMPARE(r.err, QStringLiteral("Attenzione: password errata.\n"));
        QCOMPARE(r.out, QString());
        // On a mismatch the message lists every file that was added, removed or changed.
        QVERIFY2(snapshot(folder()) == before, qPrintable(FolderSnapshot::describeChanges(before, snapshot(folder()))));
    }

    void unreadableStore()
    {
        // A separate folder, so the shared store that the other tests rely on stays valid.
        QTemporaryDir dir;
        const QString exe = dir.filePath(QStringLiteral("velmira-cli"));
        QVERIFY(QFile::copy(QStringLiteral(VELMIRA_CLI), exe));
        // A store whose value is not hexadecimal.
        QVERIFY(PasswordStoreFixture::write(ProgramFolder(dir.path()).passwordStorePath(), QStringLiteral("ZZ")));
        QProcess p;
        // No setsid here: with --password-stdin the program never looks for a terminal.
        p.start(exe, {QStringLiteral("--password-stdin"), QStringLiteral("list")});
        p.write("primaveralunga\n");
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardError().contains("reinstallare il software"));
    }

    // Without --password-stdin and without a terminal there is nobody to
    // ask: access denied, rather than reading a password from a pipe.
    void noTerminal()
    {
        const Run r = run({QStringLiteral("list")}, "primaveralunga\n");
        QCOMPARE(r.code, 2);
        // The refusal names --password-stdin, pointing the user to the way to run unattended.
        QVERIFY(r.err.contains(QStringLiteral("--password-stdin")));
    }

    void checkExitCodes()
    {
        Run r = run({QStringLiteral("--password-stdin"), QStringLiteral("check")}, "primaveralunga\n");
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains(QStringLiteral("Base.pkm: 4 schede, nessun problema.")));
        const QString broken = ProgramFolder(folder()).catalogPath(QStringLiteral("Rotto.pkm"));
        // One whole zero-filled record plus 3 extra bytes, so check must report a 3-byte trailing
        // fragment.
        QVERIFY(writeFile(broken, QByteArray(TScheda::RecordSize + 3, '\0')));
        r = run({QStringLiteral("--password-stdin"), QStringLiteral("check")}, "primaveralunga\n");
        // Exit code 1 marks problems found, which is different from 2 for access denied and 3 for
        // a usage error.
        QCOMPARE(r.code, 1);
        QVERIFY(r.out.contains(QStringLiteral("frammento finale di 3 byte")));
        // Removed so later tests see only the Base catalog again.
        QFile::remove(broken);
    }

    // Mistakes in the command line are said before any password is asked.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Each row is a command line the parser must reject on its own, with no catalog and no
        // password involved.
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("unknown command") << QStringList{QStringLiteral("elimina")};
        QTest::newRow("missing argument") << QStringList{QStringLiteral("stats")};
        QTest::newRow("too many") << QStringList{QStringLiteral("backup"), QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("unknown option") << QStringList{QStringLiteral("list"), QStringLiteral("--tutto")};
        QTest::newRow("option without value")
            << QStringList{QStringLiteral("export"), QStringLiteral("Base"), QStringLiteral("--format")};
        QTest::newRow("bad separator") << QStringList{QStringLiteral("import"), QStringLiteral("a.csv"),
                                                      QStringLiteral("B"), QStringLiteral("--separator"),
                                                      QStringLiteral(";;")};
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        // No input and no terminal: if a password were asked first, the exit code would be 2, as
        // in noTerminal, so 3 proves the arguments are checked first.
        const Run r = run(arguments);
        QCOMPARE(r.code, 3);
        QVERIFY(r.err.startsWith(QStringLiteral("velmira-cli: ")));
        QVERIFY(!r.err.contains(QStringLiteral("password")));
    }

    void helpForEveryCommand_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("first");
        QTest::newRow("general") << QStringList{QStringLiteral("--help")} << QStringLiteral("Uso: velmira-cli [");
        // One row per command; "-h" after the command name must print that command's own usage,
        // for example "Uso: velmira-cli stats".
        for (const char *c : {"list", "stats", "export", "check", "backup", "import"})
            QTest::newRow(c) << QStringList{QString::fromLatin1(c), QStringLiteral("-h")}
                             << QStringLiteral("Uso: velmira-cli ") + QString::fromLatin1(c);
    }

    void helpForEveryCommand()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, first);
        // Help needs no password: no --password-stdin and no terminal, yet it exits 0.
        const Run r = run(arguments);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith(first), qPrintable(r.out));
    }

    // Output to a pipe: no progress bar, no carriage returns anywhere.
    void noProgressBarWithoutTerminal()
    {
        // Without -o the export takes its file name from the catalog and writes into the working
        // folder, here the same temporary folder as the program.
        const Run r = run({QStringLiteral("--password-stdin"), QStringLiteral("export"), QStringLiteral("Base"),
                           QStringLiteral("--format"), QStringLiteral("json")},
                          "primaveralunga\n", m_dir.path());
        QCOMPARE(r.code, 0);
        QVERIFY(!r.err.contains(u'\r'));
        // Standard error must be empty, not just free of carriage returns, when it is not a
        // terminal.
        QCOMPARE(r.err, QString());
        // The default file: the catalog's name, in the working folder.
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("Base.json"))));
        // Removed so the shared folder holds only the fixture files again.
        QFile::remove(m_dir.filePath(QStringLiteral("Base.json")));
    }
};

// Starts a core application without a GUI, which gives QProcess the event handling it uses; the
// .moc include below is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCliProcess)
#include "tst_cliprocess.moc"
