/*
 * Copies the built program into a fake installation (usr/bin, with its store in usr/share/velmira)
 * inside a temporary directory that init remakes for each test, and runs it as a real process to
 * see where it keeps its catalogs. environment aims HOME into that directory, and run starts the
 * program from home, feeds a password on standard input and can switch to an ordinary user first.
 * The tests compare the default folder, the --cartella option in either position, the
 * VELMIRA_CARTELLA variable and which of them wins. The import tests snapshot usr before and
 * after, so any write into the installation fails them.
 */
#include "clifixture.h"
#include "support/foldersnapshot.h"

#include <QProcessEnvironment>
#include <QTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace CliFixture;
using namespace Qt::Literals::StringLiterals;

namespace {

// An ordinary user's ids (nobody), for the run that root must not make.
constexpr uid_t kUser = 65534;
// The same 65534 serves as uid and gid; run drops the group before the user, because once the uid
// is an ordinary user's the process may no longer change its group.
constexpr gid_t kGroup = 65534;

} // namespace

// The real executable installed like a package (usr/bin with its files in
// usr/share/velmira) or started with a chosen folder: where it reads and
// writes its catalogs.
class TestCliFolder final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void dataFolder_data();
    void dataFolder();
    void ordinaryUserImportsIntoTheirHome();
    void helpNamesTheOption();

private:
    // code stays -1 when the program times out or dies by a signal, so it never matches an
    // expected code.
    struct Run
    {
        int code = -1;
        QString out;
        QString err;
    };

    QString path(const QString &relative) const { return m_dir->path() + u'/' + relative; }
    Run run(const QStringList &arguments, const QProcessEnvironment &environment, bool asOrdinaryUser = false);
    QProcessEnvironment environment() const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCliFolder::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Everybody may look in, as in /usr; only the home belongs to the user.
    QVERIFY(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755) == 0);
    for (const QString &dir : {u"usr/bin"_s, u"usr/share/velmira"_s, u"home"_s, u"chiavetta"_s})
        QVERIFY(QDir().mkpath(path(dir)));
    // The program runs from usr/bin; the installed row expects it to find the store in
    // usr/share/velmira beside it and copy it into the data folder.
    QVERIFY(QFile::copy(QStringLiteral(VELMIRA_CLI), path(u"usr/bin/velmira-cli"_s)));
    QVERIFY(writeStore(path(u"usr/share/velmira"_s)));
    QVERIFY(writeFile(path(u"nuove.csv"_s), "Nome carta;Set\nPikachu;Base\nMew;Promo\n"));
    // A plain file, so a data folder inside it cannot be made.
    QVERIFY(writeFile(path(u"un file"_s), "x"));
}

QProcessEnvironment TestCliFolder::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, path(u"home"_s));
    // Neither variable may reach the program from the caller, or the default data folder could
    // move away from HOME/.local/share.
    env.remove(u"XDG_DATA_HOME"_s);
    env.remove(u"VELMIRA_CARTELLA"_s);
    return env;
}

TestCliFolder::Run TestCliFolder::run(const QStringList &arguments, const QProcessEnvironment &environment,
                                      bool asOrdinaryUser)
{
    QProcess p;
    p.setProcessEnvironment(environment);
    // Relative arguments such as ../nuove.csv and ../chiavetta are taken from home, so they point
    // into the test directory.
    p.setWorkingDirectory(path(u"home"_s));
    // Runs in the child before exec. Supplementary groups are cleared first and setgid comes
    // before setuid, since afterwards an ordinary user may change neither; any failure exits with
    // 125 so the program does not go on with root's rights.
    p.setChildProcessModifier([asOrdinaryUser] {
        ::setsid();
        if (asOrdinaryUser && (::setgroups(0, nullptr) != 0 || ::setgid(kGroup) != 0 || ::setuid(kUser) != 0))
            ::_exit(125);
    });
    p.start(path(u"usr/bin/velmira-cli"_s), arguments);
    // The password is written whatever the arguments; closing the channel then gives the program
    // end of input.
    p.write("primaveralunga\n");
    p.closeWriteChannel();
    Run r;
    if (!p.waitForFinished(60000))
        return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

void TestCliFolder::dataFolder_data()
{
    QTest::addColumn<QStringList>("folderArguments");
    QTest::addColumn<bool>("beforeCommand");
    QTest::addColumn<QString>("variable"); // VELMIRA_CARTELLA, relative to the test folder
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("data");  // where the catalog appears
    QTest::addColumn<QString>("error"); // start of standard error

    QTest::newRow("installed") << QStringList() << false << QString() << 0 << u"home/.local/share/Velmira"_s
                               << QString();
    // ../chiavetta/Velmira resolves against home to the test's chiavetta/Velmira, which does not
    // exist yet and must be made.
    QTest::newRow("--cartella") << QStringList{u"--cartella"_s, u"../chiavetta/Velmira"_s} << false << QString() << 0
                                << u"chiavetta/Velmira"_s << QString();
    QTest::newRow("--cartella= before the command") << QStringList{u"--cartella=../chiavetta"_s} << true << QString()
                                                    << 0 << u"chiavetta"_s << QString();
    QTest::newRow("variable") << QStringList() << false << u"chiavetta"_s << 0 << u"chiavetta"_s << QString();
    // The variable names usr: if it won over the option, the catalog would land in the
    // installation, which the snapshot check would also catch.
    QTest::newRow("option over variable") << QStringList{u"--cartella=../chiavetta/Altra"_s} << false << u"usr"_s
                                          << 0 << u"chiavetta/Altra"_s << QString();
    QTest::newRow("folder cannot be made") << QStringList{u"--cartella=../un file/Velmira"_s} << false << QString()
                                           << 1 << QString()
                                           << u"velmira-cli: impossibile creare la cartella dei dati \""_s;
    // An option without its folder is refused with an exit code of its own, and no default folder
    // is made either.
    QTest::newRow("no folder named") << QStringList{u"--cartella"_s} << false << QString() << 3 << QString()
                                     << u"velmira-cli: l'opzione --cartella richiede una cartella\n"_s;
}

void TestCliFolder::dataFolder()
{
    QFETCH(QStringList, folderArguments);
    QFETCH(bool, beforeCommand);
    QFETCH(QString, variable);
    QFETCH(int, code);
    QFETCH(QString, data);
    QFETCH(QString, error);
    QProcessEnvironment env = environment();
    if (!variable.isEmpty())
        env.insert(u"VELMIRA_CARTELLA"_s, path(variable));
    // beforeCommand puts the folder arguments ahead of --password-stdin and the command, otherwise
    // after the command's own arguments.
    const auto with = [&](const QStringList &command) {
        return beforeCommand ? folderArguments + command : command + folderArguments;
    };
    const FolderSnapshot installation = FolderSnapshot::take(path(u"usr"_s));

    const Run r = run(with({u"--password-stdin"_s, u"import"_s, u"../nuove.csv"_s, u"Prova"_s}), env);

    QCOMPARE(r.code, code);
    QVERIFY2(r.err.startsWith(error), qPrintable(r.err));
    if (!data.isEmpty()) {
        // The new catalog and the copied store in the data folder, and the
        // catalog lists from there on the next run.
        QCOMPARE(QFileInfo(path(data + u"/Prova.pkm"_s)).size(), 2 * TScheda::RecordSize);
        // The store from usr/share/velmira, copied unchanged into the data folder.
        QCOMPARE(readAll(path(data + u"/unins000.dll"_s)), readAll(path(u"usr/share/velmira/unins000.dll"_s)));
        const Run listed = run(with({u"--password-stdin"_s, u"list"_s}), env);
        QCOMPARE(listed.code, 0);
        QVERIFY2(listed.out.contains(u"Prova.pkm"_s), qPrintable(listed.out));
    } else {
        // On failure not even the default folder under home may be made.
        QVERIFY(!QFileInfo::exists(path(u"home/.local"_s)));
    }
    // Nothing written into the installation.
    const FolderSnapshot after = FolderSnapshot::take(path(u"usr"_s));
    QVERIFY2(after == installation, qPrintable(FolderSnapshot::describeChanges(installation, after)));
}

void TestCliFolder::ordinaryUserImportsIntoTheirHome()
{
    // The installation belongs to root, as a package leaves it; an ordinary
    // user imports cards and only their home changes.
    if (::geteuid() != 0)
        QSKIP("running as an ordinary user needs root to switch to one; skipped");
    // Only home is handed to the user; the rest stays root's, so writing anywhere else in the tree
    // would fail.
    QVERIFY(::chown(QFile::encodeName(path(u"home"_s)).constData(), kUser, kGroup) == 0);
    const FolderSnapshot installation = FolderSnapshot::take(path(u"usr"_s));

    const Run r = run({u"--password-stdin"_s, u"import"_s, u"../nuove.csv"_s, u"Prova"_s}, environment(), true);

    QVERIFY2(r.code == 0, qPrintable(r.err));
    const QString data = path(u"home/.local/share/Velmira/"_s);
    QCOMPARE(QFileInfo(data + u"Prova.pkm"_s).size(), 2 * TScheda::RecordSize);
    // Owned by the user, so the program ran with that uid and made the files itself.
    QCOMPARE(QFileInfo(data + u"Prova.pkm"_s).ownerId(), kUser);
    QCOMPARE(QFileInfo(data + u"unins000.dll"_s).ownerId(), kUser);
    const FolderSnapshot after = FolderSnapshot::take(path(u"usr"_s));
    QVERIFY2(after == installation, qPrintable(FolderSnapshot::describeChanges(installation, after)));
    // The test directory's top level holds only what init made: nothing was created beside home.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{u"chiavetta"_s, u"home"_s, u"nuove.csv"_s, u"un file"_s, u"usr"_s}));

    const Run listed = run({u"--password-stdin"_s, u"list"_s}, environment(), true);
    QCOMPARE(listed.code, 0);
    QVERIFY(listed.out.contains(u"Prova.pkm"_s));
}

void TestCliFolder::helpNamesTheOption()
{
    const Run r = run({u"--help"_s}, environment());
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.startsWith(u"Uso: velmira-cli"_s));
    QVERIFY(r.out.contains(u"\nCartella dei dati:\n  --cartella CARTELLA "_s));
    QVERIFY(r.out.contains(u"VELMIRA_CARTELLA"_s));
    // A command's own help does not repeat it, and no help creates a folder.
    const Run command = run({u"import"_s, u"--help"_s}, environment());
    QCOMPARE(command.code, 0);
    QVERIFY(command.out.startsWith(u"Uso: velmira-cli import"_s));
    QVERIFY(!command.out.contains(u"--cartella"_s));
    QVERIFY(!QFileInfo::exists(path(u"home/.local"_s)));
}

QTEST_GUILESS_MAIN(TestCliFolder)
#include "tst_clifolder.moc"
