/*
 * Tests AttachmentFolder, which copies a chosen file into the Documenti_Allegati folder under a
 * program folder and reports the outcome. The static helpers are checked first: bareName strips
 * any folder part and blanks, pathOf keeps every name inside that folder, and checkText limits
 * length and characters. attach is then checked on real files: creating the folder, asking before
 * a replace, recognising a file already in the folder, and refusing names that cannot be stored.
 * It is also checked on plain failures and on a full or read-only mount made with ScratchMount,
 * which skips the test when mounting is impossible.
 */
#include "editor/attachmentfolder.h"
#include "support/scratchmount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using Outcome = AttachmentFolder::Result::Outcome;
using Existing = AttachmentFolder::Existing;

namespace {

// Creates any missing parent folders first; the write succeeds only if every byte is written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// expected content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestAttachmentFolder final : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void bareName_data();
    void bareName();
    void pathHoldsOnlyTheBareName();
    void checkText_data();
    void checkText();

    void copiesIntoANewFolder();
    void existingFileIsReportedThenReplaced();
    void fileAlreadyInTheFolderIsLeftAsItIs_data();
    void fileAlreadyInTheFolderIsLeftAsItIs();
    void unstorableNamesAreNotCopied_data();
    void unstorableNamesAreNotCopied();
    void failures_data();
    void failures();
    void fullDiskKeepsTheFileToBeReplaced();
    void readOnlyFolderFails();

private:
    // Where attachments are expected: a Documenti_Allegati subfolder of the temporary program
    // folder.
    QString folder() const { return m_dir->path() + u"/Documenti_Allegati"_s; }
    // Source files live in a sibling Scansioni folder, outside the attachment folder.
    QString source(const QString &name) const { return m_dir->path() + u"/Scansioni/"_s + name; }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestAttachmentFolder::init()
{
    // init runs before every test function; replacing the pointer deletes the previous temporary
    // folder, so each test starts from an empty one.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestAttachmentFolder::bareName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("bare");
    QTest::newRow("cert.pdf") << u"cert.pdf"_s << u"cert.pdf"_s;
    // Backslash and slash both count as separators, whatever the platform.
    QTest::newRow("windows path") << u"C:\\Scans\\cert.pdf"_s << u"cert.pdf"_s;
    QTest::newRow("..\\x") << u"..\\x"_s << u"x"_s;
    QTest::newRow("/etc/x") << u"/etc/x"_s << u"x"_s;
    QTest::newRow("mixed separators") << u"a\\b/c.txt"_s << u"c.txt"_s;
    QTest::newRow("blanks kept inside") << u"  \tricevuta negozio.pdf \r\n"_s << u"ricevuta negozio.pdf"_s;
    // Blanks are trimmed after the folder part is removed, not only at the ends of the whole text.
    QTest::newRow("blanks after folder") << u"dir/  x.pdf"_s << u"x.pdf"_s;
    // Empty results mean no usable name: a folder part alone, or a dot entry that would point
    // outside the folder.
    QTest::newRow("folder only") << u"dir/"_s << QString();
    QTest::newRow("..") << u".."_s << QString();
    QTest::newRow("a/..") << u"a/.."_s << QString();
    QTest::newRow(".") << u"."_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestAttachmentFolder::bareName()
{
    QFETCH(QString, name);
    QFETCH(QString, bare);
    QCOMPARE(AttachmentFolder::bareName(name), bare);
}

void TestAttachmentFolder::pathHoldsOnlyTheBareName()
{
    const AttachmentFolder attachments(m_dir->path());
    // A traversal or absolute path keeps only its last part, so the result always stays inside the
    // attachment folder.
    QCOMPARE(attachments.pathOf(u"..\\..\\segreti.txt"_s), folder() + u"/segreti.txt"_s);
    QCOMPARE(attachments.pathOf(u"/etc/passwd"_s), folder() + u"/passwd"_s);
    QCOMPARE(attachments.pathOf(u" cert.pdf "_s), folder() + u"/cert.pdf"_s);
    // No usable bare name gives an empty path rather than the folder itself.
    QVERIFY(attachments.pathOf(u"   "_s).isEmpty());
    QVERIFY(attachments.pathOf(u".."_s).isEmpty());
}

void TestAttachmentFolder::checkText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<AttachmentFolder::TextCheck>("check");
    // The limit is 250 characters, counted after trimming, as the "250 and blanks" row shows.
    QTest::newRow("250 characters") << QString(250, u'a') << AttachmentFolder::TextCheck::Ok;
    QTest::newRow("251 characters") << QString(251, u'a') << AttachmentFolder::TextCheck::TooLong;
    QTest::newRow("250 and blanks") << u"  "_s + QString(250, u'a') + u"  "_s << AttachmentFolder::TextCheck::Ok;
    // Accented letters, the euro sign and the dash are storable; the rows below are characters the
    // check rejects.
    QTest::newRow("accents and euro") << u"Certificato PSA, 50 € — Pokémon"_s << AttachmentFolder::TextCheck::Ok;
    QTest::newRow("Hungarian o") << u"Gyűjtő"_s << AttachmentFolder::TextCheck::NotEncodable;
    QTest::newRow("Japanese") << u"ピカチュウ"_s << AttachmentFolder::TextCheck::NotEncodable;
    QTest::newRow("emoji") << u"carta ⚡"_s << AttachmentFolder::TextCheck::NotEncodable;
}

void TestAttachmentFolder::checkText()
{
    QFETCH(QString, text);
    QFETCH(AttachmentFolder::TextCheck, check);
    QCOMPARE(AttachmentFolder::checkText(text), check);
}

void TestAttachmentFolder::copiesIntoANewFolder()
{
    QVERIFY(writeFile(source(u"cert.pdf"_s), "%PDF certificate"));
    QVERIFY(!QFileInfo::exists(folder()));

    const auto result = AttachmentFolder(m_dir->path()).attach(source(u"cert.pdf"_s));
    QCOMPARE(result.outcome, Outcome::Copied);
    QCOMPARE(result.name, u"cert.pdf"_s);
    QCOMPARE(readFile(folder() + u"/cert.pdf"_s), QByteArray("%PDF certificate"));
    // The original stays where it was; nothing else lies in the folder.
    QCOMPARE(readFile(source(u"cert.pdf"_s)), QByteArray("%PDF certificate"));
    // Hidden files are listed too, so any leftover temporary file would make this comparison fail.
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{u"cert.pdf"_s});
}

void TestAttachmentFolder::existingFileIsReportedThenReplaced()
{
    QVERIFY(writeFile(folder() + u"/cert.pdf"_s, "old copy"));
    QVERIFY(writeFile(source(u"cert.pdf"_s), "new scan, longer than before"));
    const AttachmentFolder attachments(m_dir->path());

    // Without Existing::Replace, a name already taken is reported and the old file is left
    // unchanged.
    const auto asked = attachments.attach(source(u"cert.pdf"_s));
    QCOMPARE(asked.outcome, Outcome::AskToReplace);
    QCOMPARE(asked.name, u"cert.pdf"_s);
    QCOMPARE(readFile(folder() + u"/cert.pdf"_s), QByteArray("old copy"));

    const auto replaced = attachments.attach(source(u"cert.pdf"_s), Existing::Replace);
    QCOMPARE(replaced.outcome, Outcome::Copied);
    QCOMPARE(readFile(folder() + u"/cert.pdf"_s), QByteArray("new scan, longer than before"));
    // After the replace, only one file holds the name, and no temporary copy is left beside it.
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{u"cert.pdf"_s});
}

void TestAttachmentFolder::fileAlreadyInTheFolderIsLeftAsItIs_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("direct path") << false;
    QTest::newRow("through a linked folder") << true;
}

void TestAttachmentFolder::fileAlreadyInTheFolderIsLeftAsItIs()
{
    QFETCH(bool, throughLink);
    const QByteArray content(70000, 'x');
    QVERIFY(writeFile(folder() + u"/cert.pdf"_s, content));
    QString chosen = folder() + u"/cert.pdf"_s;
    if (throughLink) {
        // Reaches the same file through a symbolic link, so a plain comparison of path strings
        // would not see that it is the same file.
        QVERIFY(QFile::link(folder(), m_dir->path() + u"/collegamento"_s));
        chosen = m_dir->path() + u"/collegamento/cert.pdf"_s;
    }

    const AttachmentFolder attachments(m_dir->path());
    QCOMPARE(attachments.attach(chosen).outcome, Outcome::AskToReplace);
    const auto result = attachments.attach(chosen, Existing::Replace);
    // Even with Replace, choosing the very file already in the folder is reported as AlreadyThere,
    // and its content is left as it was.
    QCOMPARE(result.outcome, Outcome::AlreadyThere);
    QCOMPARE(result.name, u"cert.pdf"_s);
    QCOMPARE(readFile(folder() + u"/cert.pdf"_s), content);
}

void TestAttachmentFolder::unstorableNamesAreNotCopied_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Outcome>("outcome");
    // 247 + ".pdf" = 251 characters, one over the limit; the last row's 246 + 4 = 250 fits.
    QTest::newRow("251 characters") << QString(247, u'n') + u".pdf"_s << Outcome::NameTooLong;
    QTest::newRow("Hungarian") << u"Gyűjtő.pdf"_s << Outcome::NotEncodable;
    QTest::newRow("250 characters") << QString(246, u'n') + u".pdf"_s << Outcome::Copied;
}

void TestAttachmentFolder::unstorableNamesAreNotCopied()
{
    QFETCH(QString, name);
    QFETCH(Outcome, outcome);
    QVERIFY(writeFile(source(name), "scan"));

    const auto result = AttachmentFolder(m_dir->path()).attach(source(name));
    QCOMPARE(result.outcome, outcome);
    // Any refused name leaves no file behind in the folder.
    QCOMPARE(QFileInfo::exists(folder() + u'/' + name), outcome == Outcome::Copied);
}

void TestAttachmentFolder::failures_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("folderIsAFile");
    QTest::newRow("missing source") << u"/Scansioni/sparita.pdf"_s << false;
    QTest::newRow("a folder chosen") << u"/Scansioni"_s << false;
    // A plain file named like the attachment folder stops the folder from being created.
    QTest::newRow("folder cannot be made") << u"/Scansioni/cert.pdf"_s << true;
}

void TestAttachmentFolder::failures()
{
    QFETCH(QString, chosen);
    QFETCH(bool, folderIsAFile);
    QVERIFY(writeFile(source(u"cert.pdf"_s), "scan"));
    if (folderIsAFile)
        QVERIFY(writeFile(folder(), "not a folder"));

    const auto result = AttachmentFolder(m_dir->path()).attach(m_dir->path() + chosen);
    QCOMPARE(result.outcome, Outcome::Failed);
}

void TestAttachmentFolder::fullDiskKeepsTheFileToBeReplaced()
{
    const QString program = m_dir->path() + u"/programma"_s;
    QVERIFY(QDir().mkpath(program));
    QString why;
    // A 64 KiB tmpfs mounted over the program folder; without the rights to mount, the test is
    // skipped and the reason is shown.
    const std::unique_ptr<ScratchMount> disk = ScratchMount::tmpfs(program, 64 * 1024, &why);
    if (!disk)
        QSKIP(qPrintable(why));

    const QString target = program + u"/Documenti_Allegati/cert.pdf"_s;
    QVERIFY(writeFile(target, "the copy attached last year"));
    // The sources are written outside the mount, and at 200 KiB each they cannot fit in 64 KiB.
    QVERIFY(writeFile(source(u"cert.pdf"_s), QByteArray(200 * 1024, 's')));
    QVERIFY(writeFile(source(u"nuovo.pdf"_s), QByteArray(200 * 1024, 'n')));

    const AttachmentFolder attachments(program);
    QCOMPARE(attachments.attach(source(u"cert.pdf"_s), Existing::Replace).outcome, Outcome::Failed);
    // A failed replace keeps the earlier copy whole.
    QCOMPARE(readFile(target), QByteArray("the copy attached last year"));

    QCOMPARE(attachments.attach(source(u"nuovo.pdf"_s)).outcome, Outcome::Failed);
    // A small file fails as surely when the disk has no room left for it.
    QVERIFY(!writeFile(program + u"/riempimento"_s, QByteArray(64 * 1024, 'f')));
    QVERIFY(writeFile(source(u"piccolo.pdf"_s), QByteArray(6000, 'p')));
    QCOMPARE(attachments.attach(source(u"piccolo.pdf"_s)).outcome, Outcome::Failed);
    // Neither a cut copy nor a temporary file is left behind.
    QCOMPARE(QDir(program + u"/Documenti_Allegati"_s).entryList(QDir::Files | QDir::Hidden),
             QStringList{u"cert.pdf"_s});
}

void TestAttachmentFolder::readOnlyFolderFails()
{
    const QString program = m_dir->path() + u"/programma"_s;
    QVERIFY(QDir().mkpath(program + u"/Documenti_Allegati"_s));
    QVERIFY(writeFile(source(u"cert.pdf"_s), "scan"));
    QString why;
    // The bind mount is made after the attachment folder exists, so the failure comes from writing
    // into it, not from creating it.
    const std::unique_ptr<ScratchMount> readOnly = ScratchMount::readOnlyBind(program, &why);
    if (!readOnly)
        QSKIP(qPrintable(why));

    QCOMPARE(AttachmentFolder(program).attach(source(u"cert.pdf"_s)).outcome, Outcome::Failed);
    QVERIFY(!QFileInfo::exists(program + u"/Documenti_Allegati/cert.pdf"_s));
}

QTEST_GUILESS_MAIN(TestAttachmentFolder)
#include "tst_attachmentfolder.moc"
