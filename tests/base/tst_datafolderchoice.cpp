/*
 * Tests DataFolderChoice::decide against a fake tree that init() rebuilds for each test: a
 * portable folder with executable, store and guide, an installed layout under usr/, an empty home,
 * and a stick folder holding one photo. Each case builds Inputs from an executable folder, an
 * optional chosen folder and the user data folder, then calls decide(). It checks the mode, the
 * outcome, both returned folders, whether the seed store was copied, and that the installation is
 * left untouched. Read-only cases use ScratchMount bind mounts and are skipped when none can be
 * made. Option parsing, the writability probe and failure messages are tested on their own.
 */
#include "base/datafolderchoice.h"
#include "support/foldersnapshot.h"
#include "support/scratchmount.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using Mode = DataFolderChoice::Mode;
using Outcome = DataFolderChoice::Outcome;

// These declarations are needed so that QTest::addColumn and QFETCH can carry the two enums
// through the data tables.
Q_DECLARE_METATYPE(DataFolderChoice::Mode)
Q_DECLARE_METATYPE(DataFolderChoice::Outcome)

namespace {

// The shipped and user contents differ, so the tests can tell a fresh copy from the user's own
// edited store.
const QByteArray kShippedStore = "[Accesso]\r\nValore=5F2E\r\n";
const QByteArray kUsersStore = "[Accesso]\r\nValore=0A0B0C\r\n";
// This is the only seed file passed to decide(); the guide never appears in seedFiles, so it must
// never be copied.
const QString kStore = QStringLiteral("unins000.dll");
const QString kGuide = QStringLiteral("Guida.pdf");

} // namespace

// Where a run keeps its data: beside the executable, in the user's own data
// folder, or in a folder the user chose; and what the first start puts there.
class TestDataFolderChoice final : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void decide_data();
    void decide();
    void firstStartOfAnInstalledProgram();
    void laterStartsKeepTheUsersStore_data();
    void laterStartsKeepTheUsersStore();
    void writableFolder_data();
    void writableFolder();
    void option_data();
    void option();
    void failureMessage_data();
    void failureMessage();
    void failureMessageCarriesTheSystemsReason();

private:
    // Gives an absolute path inside the temporary root, with no trailing slash.
    QString path(const QString &relative) const { return m_root.path() + u'/' + relative; }
    // Returns the folder form that Result reports, with a trailing slash, while an empty relative
    // path stays an empty string.
    QString folder(const QString &relative) const { return relative.isEmpty() ? QString() : path(relative) + u'/'; }
    DataFolderChoice::Inputs inputs(const QString &executable, const QString &chosen = {}) const;

    // Held by pointer so that each init() replaces it, which deletes the previous test's tree.
    std::unique_ptr<QTemporaryDir> m_rootDir;
    QDir m_root;
};

void TestDataFolderChoice::init()
{
    // A fresh tree per test: a portable folder, an installation under usr/,
    // a home folder and a USB stick.
    m_rootDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_rootDir->isValid());
    m_root = QDir(m_rootDir->path());
    for (const QString &dir : {u"Velmira"_s, u"usr/bin"_s, u"usr/share/velmira"_s, u"home"_s, u"chiavetta"_s})
        QVERIFY(m_root.mkpath(dir));
    // The portable folder and the share folder each get the shipped store and a guide; usr/bin
    // gets only the executable, so an installed start must report usr/share/velmira as its
    // installation.
    for (const QString &dir : {u"Velmira/"_s, u"usr/share/velmira/"_s}) {
        QVERIFY(TestFiles::writeBytes(path(dir + kStore), kShippedStore));
        QVERIFY(TestFiles::writeBytes(path(dir + kGuide), "%PDF-1.4"));
    }
    QVERIFY(TestFiles::writeBytes(path(u"Velmira/velmira"_s), "\x7f" "ELF"));
    QVERIFY(TestFiles::writeBytes(path(u"usr/bin/velmira"_s), "\x7f" "ELF"));
    // A plain file inside chiavetta, used as a parent under which no folder can be created.
    QVERIFY(TestFiles::writeBytes(path(u"chiavetta/foto.jpg"_s), "\xff\xd8"));
}

DataFolderChoice::Inputs TestDataFolderChoice::inputs(const QString &executable, const QString &chosen) const
{
    DataFolderChoice::Inputs in;
    in.executableFolder = path(executable);
    // An empty column gives a null chosenFolder, meaning no folder was chosen.
    in.chosenFolder = chosen.isEmpty() ? QString() : path(chosen);
    // Always the same user data folder under the fake home, whether it exists yet or not.
    in.userDataFolder = path(u"home/.local/share/Velmira"_s);
    in.seedFiles = {kStore};
    return in;
}

void TestDataFolderChoice::decide_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("readOnly"); // bound read-only before the decision
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("install");
    QTest::addColumn<bool>("storeCopied");

    const QString portable = QStringLiteral("Velmira");
    const QString bin = QStringLiteral("usr/bin");
    const QString shared = QStringLiteral("usr/share/velmira");
    const QString user = QStringLiteral("home/.local/share/Velmira");

    // Portable mode uses one folder for both data and installation, and that folder already holds
    // the store, so storeCopied is false yet the shipped store is still expected there.
    QTest::newRow("portable folder, writable")
        << portable << QString() << QString() << Mode::Portable << Outcome::Ready << portable << portable << false;
    // When the executable's folder is not writable, decide() gives Installed mode: data goes to
    // the user folder and the store is copied from the portable folder.
    QTest::newRow("portable folder on a read-only medium")
        << portable << QString() << portable << Mode::Installed << Outcome::Ready << user << portable << true;
    // Root may write to /usr/bin, yet an installed program keeps each user's
    // data in their home: the layout decides, not the right to write.
    QTest::newRow("installed, prefix writable") << bin << QString() << QString() << Mode::Installed << Outcome::Ready
                                                << user << shared << true;
    // The same result with usr read-only, which is how the prefix looks to an ordinary user.
    QTest::newRow("installed, prefix read-only") << bin << QString() << QStringLiteral("usr") << Mode::Installed
                                                 << Outcome::Ready << user << shared << true;
    // With home read-only the user data folder cannot be made, so the outcome is FolderNotCreated
    // and nothing is copied.
    QTest::newRow("installed, home read-only") << bin << QString() << QStringLiteral("home") << Mode::Installed
                                               << Outcome::FolderNotCreated << user << shared << false;
    // A chosen folder sets the data folder, while the installation still follows the executable's
    // layout.
    QTest::newRow("chosen folder that exists") << bin << QStringLiteral("chiavetta") << QString() << Mode::Chosen
                                               << Outcome::Ready << QStringLiteral("chiavetta") << shared << true;
    QTest::newRow("chosen folder made with its parents")
        << portable << QStringLiteral("chiavetta/Collezione/2026") << QString() << Mode::Chosen << Outcome::Ready
        << QStringLiteral("chiavetta/Collezione/2026") << portable << true;
    // foto.jpg is a file, so no folder can be created below it.
    QTest::newRow("chosen folder under a file")
        << bin << QStringLiteral("chiavetta/foto.jpg/Velmira") << QString() << Mode::Chosen
        << Outcome::FolderNotCreated << QStringLiteral("chiavetta/foto.jpg/Velmira") << shared << false;
    // The chosen folder does not exist yet and its parent is read-only, so creating it fails.
    QTest::newRow("chosen folder on a read-only disk")
        << bin << QStringLiteral("chiavetta/Velmira") << QStringLiteral("chiavetta") << Mode::Chosen
        << Outcome::FolderNotCreated << QStringLiteral("chiavetta/Velmira") << shared << false;
    // Here the folder exists but is read-only and has no store, so the failure moves to the copy
    // step and the outcome is SeedNotCopied.
    QTest::newRow("chosen read-only folder without a store")
        << bin << QStringLiteral("chiavetta") << QStringLiteral("chiavetta") << Mode::Chosen
        << Outcome::SeedNotCopied << QStringLiteral("chiavetta") << shared << false;
}

void TestDataFolderChoice::decide()
{
    QFETCH(QString, executable);
    QFETCH(QString, chosen);
    QFETCH(QString, readOnly);
    QFETCH(Mode, mode);
    QFETCH(Outcome, outcome);
    QFETCH(QString, data);
    QFETCH(QString, install);
    QFETCH(bool, storeCopied);

    // Declared outside the branch so the bind stays in place through decide() and all the checks
    // that follow.
    std::unique_ptr<ScratchMount> mount;
    if (!readOnly.isEmpty()) {
        QString why;
        mount = ScratchMount::readOnlyBind(path(readOnly), &why);
        if (!mount)
            QSKIP(qPrintable(why));
    }
    // Taken before decide(), so any file that decide() adds to or changes in the installation
    // shows up in the comparison.
    const FolderSnapshot installation = FolderSnapshot::take(path(install));

    const DataFolderChoice::Result result = DataFolderChoice::decide(inputs(executable, chosen));

    QCOMPARE(result.mode, mode);
    QCOMPARE(result.outcome, outcome);
    // ok() must be true for Ready and false for every other outcome.
    QCOMPARE(result.ok(), outcome == Outcome::Ready);
    QCOMPARE(result.dataFolder, folder(data));
    QCOMPARE(result.installFolder, folder(install));
    // The seed file must hold the shipped bytes when it was copied or was already present in
    // portable mode, and must read back empty otherwise.
    QCOMPARE(TestFiles::contents(result.dataFolder + kStore), storeCopied || mode == Mode::Portable ? kShippedStore
                                                                                                     : QByteArray());
    if (outcome == Outcome::Ready) {
        QVERIFY(QFileInfo(result.dataFolder).isDir());
        QVERIFY(result.failedPath.isEmpty());
    } else {
        // Every failure must name the path that failed.
        QVERIFY(!result.failedPath.isEmpty());
        QVERIFY2(!result.reason.isEmpty(), "the system's reason is kept for the message");
    }
    // The installation is only read: nothing added, nothing changed, no
    // probe file left behind.
    const FolderSnapshot after = FolderSnapshot::take(path(install));
    QVERIFY2(after == installation, qPrintable(FolderSnapshot::describeChanges(installation, after)));
    // The guide is read from the installation, never copied.
    if (mode != Mode::Portable)
        QVERIFY(!QFileInfo::exists(result.dataFolder + kGuide));
    // A user data folder exists only when the installed mode asked for one.
    if (mode != Mode::Installed)
        QVERIFY(!QFileInfo::exists(path(u"home/.local"_s)));
}

void TestDataFolderChoice::firstStartOfAnInstalledProgram()
{
    // The whole installation read-only, as /usr is to an ordinary user.
    QString why;
    const auto mount = ScratchMount::readOnlyBind(path(u"usr"_s), &why);
    if (!mount)
        QSKIP(qPrintable(why));
    const FolderSnapshot before = FolderSnapshot::take(path(u"usr"_s));
    // A separate listing of usr/bin, hidden entries included, catches anything left beside the
    // executable.
    const QStringList entriesBefore = QDir(path(u"usr/bin"_s)).entryList(QDir::AllEntries | QDir::Hidden);

    const DataFolderChoice::Result result = DataFolderChoice::decide(inputs(u"usr/bin"_s));

    QVERIFY(result.ok());
    QCOMPARE(result.mode, Mode::Installed);
    const QString user = path(u"home/.local/share/Velmira/"_s);
    QCOMPARE(result.dataFolder, user);
    // The folder and its missing parents made; the store copied and the
    // user's to change; nothing else in it.
    QVERIFY(QFileInfo(user).isDir());
    // Exactly one entry is allowed, because seedFiles lists only the store and the guide is not
    // copied.
    QCOMPARE(QDir(user).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{kStore});
    QCOMPARE(TestFiles::contents(user + kStore), kShippedStore);
    // The copy must be writable even though its source lies on a read-only mount.
    QVERIFY(QFileInfo(user + kStore).isWritable());
    // Nothing written beside the executable or anywhere in the installation.
    const FolderSnapshot after = FolderSnapshot::take(path(u"usr"_s));
    QVERIFY2(after == before, qPrintable(FolderSnapshot::describeChanges(before, after)));
    QCOMPARE(QDir(path(u"usr/bin"_s)).entryList(QDir::AllEntries | QDir::Hidden), entriesBefore);
    // The guide comes from the installation.
    QCOMPARE(result.installFolder, path(u"usr/share/velmira/"_s));
    QVERIFY(QFileInfo::exists(result.installFolder + kGuide));
}

void TestDataFolderChoice::laterStartsKeepTheUsersStore_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("dataFolder");
    QTest::newRow("installed") << QStringLiteral("usr/bin") << QString()
                               << QStringLiteral("home/.local/share/Velmira");
    // chiavetta starts without a store, so the first decide() copies one there as well.
    QTest::newRow("chosen") << QStringLiteral("usr/bin") << QStringLiteral("chiavetta") << QStringLiteral("chiavetta");
}

void TestDataFolderChoice::laterStartsKeepTheUsersStore()
{
    QFETCH(QString, executable);
    QFETCH(QString, chosen);
    QFETCH(QString, dataFolder);
    QVERIFY(DataFolderChoice::decide(inputs(executable, chosen)).ok());
    // The user changed the password; the next start must not undo it.
    QVERIFY(TestFiles::writeBytes(path(dataFolder + u'/' + kStore), kUsersStore));
    // The store now exists with the user's bytes, so this second decide() must leave it as it is.
    const DataFolderChoice::Result again = DataFolderChoice::decide(inputs(executable, chosen));
    QVERIFY(again.ok());
    QCOMPARE(TestFiles::contents(again.dataFolder + kStore), kUsersStore);
}

void TestDataFolderChoice::writableFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("readOnlyMount");
    QTest::addColumn<bool>("writable");
    QTest::newRow("ordinary folder") << QStringLiteral("Velmira") << false << true;
    // access() alone would not do for root: only the mount refuses.
    QTest::newRow("read-only mount") << QStringLiteral("Velmira") << true << false;
    // Neither a missing path nor a file counts as a writable folder, and the probe must not create
    // the missing folder.
    QTest::newRow("missing folder") << QStringLiteral("Velmira/assente") << false << false;
    QTest::newRow("a file") << QStringLiteral("Velmira/unins000.dll") << false << false;
}

void TestDataFolderChoice::writableFolder()
{
    QFETCH(QString, folder);
    QFETCH(bool, readOnlyMount);
    QFETCH(bool, writable);
    std::unique_ptr<ScratchMount> mount;
    if (readOnlyMount) {
        QString why;
        mount = ScratchMount::readOnlyBind(path(folder), &why);
        if (!mount)
            QSKIP(qPrintable(why));
    }
    // Listing Velmira covers every row: a leftover probe file or a newly created "assente" folder
    // would change it.
    const QStringList before = QDir(path(u"Velmira"_s)).entryList(QDir::AllEntries | QDir::Hidden);
    QCOMPARE(DataFolderChoice::isWritableFolder(path(folder)), writable);
    // The probe file is gone again.
    QCOMPARE(QDir(path(u"Velmira"_s)).entryList(QDir::AllEntries | QDir::Hidden), before);
}

void TestDataFolderChoice::option_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("folder"); // "~" is the home folder, "." the current one
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<bool>("error");

    const QStringList list{QStringLiteral("list")};
    QTest::newRow("none") << list << QString() << QString() << list << false;
    // The value follows as the next argument; both words are removed and the rest keep their
    // order.
    QTest::newRow("separate value") << QStringList{u"--cartella"_s, u"/media/usb/Velmira"_s, u"list"_s}
                                    << QString() << u"/media/usb/Velmira"_s << list << false;
    QTest::newRow("after the command") << QStringList{u"list"_s, u"--cartella=/srv/carte"_s} << QString()
                                       << u"/srv/carte"_s << list << false;
    // A relative value is made absolute against the current folder.
    QTest::newRow("relative") << QStringList{u"--cartella"_s, u"Carte"_s} << QString() << u"./Carte"_s
                              << QStringList() << false;
    // A leading ~ is expanded, and the trailing slash is dropped.
    QTest::newRow("home") << QStringList{u"--cartella=~/Carte/"_s} << QString() << u"~/Carte"_s << QStringList()
                          << false;
    // Without the option, the environment variable supplies the folder and the arguments stay
    // untouched.
    QTest::newRow("environment") << list << u"/srv/carte"_s << u"/srv/carte"_s << list << false;
    // The command-line option takes precedence over the variable.
    QTest::newRow("option over environment") << QStringList{u"--cartella=/media/usb"_s} << u"/srv/carte"_s
                                             << u"/media/usb"_s << QStringList() << false;
    // Everything after -- is left in place, including -- itself.
    QTest::newRow("an argument after --") << QStringList{u"import"_s, u"--"_s, u"--cartella"_s, u"x.csv"_s}
                                          << QString() << QString()
                                          << QStringList{u"import"_s, u"--"_s, u"--cartella"_s, u"x.csv"_s}
                                          << false;
    // A missing value is an error even when the variable is set, and the folder stays empty rather
    // than taking the variable's value.
    QTest::newRow("no value") << QStringList{u"list"_s, u"--cartella"_s} << u"/srv/carte"_s << QString() << list
                              << true;
    // An empty value after = is also an error, and that argument is still removed.
    QTest::newRow("empty value") << QStringList{u"--cartella="_s, u"list"_s} << QString() << QString() << list
                                 << true;
}

void TestDataFolderChoice::option()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    QFETCH(QString, folder);
    QFETCH(QStringList, left);
    QFETCH(bool, error);
    const QByteArray variable = DataFolderChoice::environmentVariable().toLatin1();
    // Each row sets or clears the variable itself, so no row inherits a value from the row before.
    if (environment.isEmpty())
        qunsetenv(variable.constData());
    else
        qputenv(variable.constData(), environment.toUtf8());
    // Expands the row's placeholders: "./Carte" becomes the current path followed by "/Carte", and
    // "~/Carte" becomes the home path followed by "/Carte".
    if (folder.startsWith(u'~'))
        folder = QDir::homePath() + folder.mid(1);
    else if (folder.startsWith(u'.'))
        folder = QDir::currentPath() + folder.mid(1);

    const DataFolderChoice::Option option = DataFolderChoice::takeOption(&arguments);
    // Cleared right after the call so the variable does not reach later rows or tests.
    qunsetenv(variable.constData());

    QCOMPARE(option.folder, folder);
    QCOMPARE(arguments, left);
    QCOMPARE(!option.error.isEmpty(), error);
    if (error)
        QCOMPARE(option.error, QStringLiteral("l'opzione --cartella richiede una cartella"));
}

void TestDataFolderChoice::failureMessage_data()
{
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("message");
    // Ready yields an empty message.
    QTest::newRow("ready") << Outcome::Ready << QString();
    QTest::newRow("folder not created")
        << Outcome::FolderNotCreated
        << u"impossibile creare la cartella dei dati \"/media/usb/Velmira\" (Permesso negato)"_s;
    // The copy failure names both the data folder and the file that could not be copied, followed
    // by the reason.
    QTest::newRow("store not copied") << Outcome::SeedNotCopied
                                      << u"impossibile preparare la cartella dei dati \"/media/usb/Velmira\": la copia "
                                         "di \"/media/usb/Velmira/unins000.dll\" non è riuscita (Spazio esaurito)"_s;
}

void TestDataFolderChoice::failureMessage()
{
    QFETCH(Outcome, outcome);
    QFETCH(QString, message);
    // Built by hand so the wording is tested without touching the file system.
    DataFolderChoice::Result result;
    result.mode = Mode::Chosen;
    result.outcome = outcome;
    // Given with a trailing slash, while the expected messages quote the folder without one.
    result.dataFolder = u"/media/usb/Velmira/"_s;
    // For SeedNotCopied, failedPath is the store file; otherwise it is the folder itself.
    result.failedPath = outcome == Outcome::SeedNotCopied ? u"/media/usb/Velmira/unins000.dll"_s
                                                           : u"/media/usb/Velmira/"_s;
    result.reason = outcome == Outcome::SeedNotCopied ? u"Spazio esaurito"_s : u"Permesso negato"_s;
    QCOMPARE(DataFolderChoice::failureMessage(result), message);
}

void TestDataFolderChoice::failureMessageCarriesTheSystemsReason()
{
    // A plain file named bloccato, so creating bloccato/Velmira beneath it must fail.
    QVERIFY(TestFiles::writeBytes(path(u"bloccato"_s), "x"));
    const DataFolderChoice::Result result = DataFolderChoice::decide(inputs(u"usr/bin"_s, u"bloccato/Velmira"_s));
    QCOMPARE(result.outcome, Outcome::FolderNotCreated);
    const QString message = DataFolderChoice::failureMessage(result);
    // The message quotes the path with native separators and no trailing slash, then opens the
    // parenthesis that holds the reason.
    QVERIFY2(message.startsWith(QStringLiteral("impossibile creare la cartella dei dati \"%1\" (")
                                    .arg(QDir::toNativeSeparators(path(u"bloccato/Velmira"_s)))),
             qPrintable(message));
    QVERIFY(!result.reason.isEmpty());
    // The reason text comes from the system, so only its presence in the message is checked, not
    // its wording.
    QVERIFY(message.contains(result.reason));
}

QTEST_GUILESS_MAIN(TestDataFolderChoice)
#include "tst_datafolderchoice.moc"
