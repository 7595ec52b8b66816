/*
 * Exercises CatalogFolder, which looks after the catalog files in one folder. It judges a typed
 * name (blank, blocked or control characters, reserved device names, dots at the edges). It
 * creates an empty catalog named after the trimmed name plus ".pkm", and lists catalogs in
 * case-folded order with the extension matched in any case. It removes a catalog along with its
 * ".storico" value history, and spots and renames files whose names carry blanks around the part
 * before the extension. Each test makes its own QTemporaryDir. Results come back as structs
 * holding an outcome or flag, a failure kind and system error text, checked against what is
 * actually left on disk.
 */
#include "store/catalogfolder.h"
#include "support/scratchmount.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestCatalogFolder final : public QObject
{
    Q_OBJECT

private slots:
    void blockedCharacters_data();
    void blockedCharacters();
    void checkName_data();
    void checkName();
    void createMakesEmptyFileFromTrimmedName_data();
    void createMakesEmptyFileFromTrimmedName();
    void createRefusesUsedName_data();
    void createRefusesUsedName();
    void createRefusesInvalidNameAndMakesNothing_data();
    void createRefusesInvalidNameAndMakesNothing();
    void createReportsMissingFolder();
    void createReportsNameTooLong();
    void listSortsAndMatchesExtensionInAnyCase();
    void listOfEmptyFolder();
    void removeDeletesOnlyTheCatalogFile();
    void removeReportsMissingFile();
    void removeSucceedsWhenTheHistoryStays();
    void removeReportsSystemRefusal();
    void untrimmedNames_data();
    void untrimmedNames();
    void renameToTrimmed_data();
    void renameToTrimmed();

private:
    static void touch(const QString &path, const QByteArray &content = {});
};

// A failed open is reported with the path and returns from this helper only.
void TestCatalogFolder::touch(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(content);
}

void TestCatalogFolder::blockedCharacters_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("blocked");
    // These codes must be refused whatever else the name holds.
    for (int code : {34, 42, 47, 58, 60, 62, 63, 92, 176, 199, 209, 231, 241})
        QTest::newRow(qPrintable(QStringLiteral("blocked %1").arg(code))) << code << true;
    // Accepted, among them characters whose low byte equals a blocked code:
    // the whole code counts.
    for (int code : {124, 46, 32, 65, 233, 0x122, 0x12A, 0x15C, 0x1B0, 0x2F2F})
        QTest::newRow(qPrintable(QStringLiteral("accepted %1").arg(code))) << code << false;
}

void TestCatalogFolder::blockedCharacters()
{
    QFETCH(int, code);
    QFETCH(bool, blocked);
    // Going through char16_t keeps the full 16-bit code, which the rows above above 255 depend on.
    QCOMPARE(CatalogFolder::isBlockedCharacter(QChar(char16_t(code))), blocked);
}

void TestCatalogFolder::checkName_data()
{
    using N = CatalogFolder::NameCheck;
    QTest::addColumn<QString>("name");
    QTest::addColumn<N>("expected");
    QTest::newRow("Base") << QStringLiteral("Base") << N::Valid;
    // Blanks around a name are trimmed before checking, so this row is valid and "lpt9 " below is
    // still reserved.
    QTest::newRow("  Base  ") << QStringLiteral("  Base  ") << N::Valid;
    QTest::newRow("Base.pkm") << QStringLiteral("Base.pkm") << N::Valid;
    QTest::newRow("a|b") << QStringLiteral("a|b") << N::Valid;
    QTest::newRow("Base.2024") << QStringLiteral("Base.2024") << N::Valid;
    QTest::newRow("S. Giorgio") << QStringLiteral("S. Giorgio") << N::Valid;
    QTest::newRow("Èvoli età") << QStringLiteral("Èvoli età") << N::Valid;
    // Reserved names must match whole: "Console" and "COM10" only begin with "CON" and "COM".
    QTest::newRow("Console") << QStringLiteral("Console") << N::Valid;
    QTest::newRow("COM10") << QStringLiteral("COM10") << N::Valid;
    QTest::newRow("empty") << QString() << N::Empty;
    QTest::newRow("blanks") << QStringLiteral("    ") << N::Empty;
    // Control characters at the edges are trimmed as blanks, so this row is Empty; inside a name
    // they give ControlCharacter.
    QTest::newRow("tab and newline") << QStringLiteral("\t\r\n ") << N::Empty;
    // A leading dot and a slash together give BlockedCharacter, not DotAtEdge, so blocked
    // characters are reported first.
    QTest::newRow("../fuori") << QStringLiteral("../fuori") << N::BlockedCharacter;
    QTest::newRow("..\\fuori") << QStringLiteral("..\\fuori") << N::BlockedCharacter;
    QTest::newRow("sotto/Base") << QStringLiteral("sotto/Base") << N::BlockedCharacter;
    QTest::newRow("C:Base") << QStringLiteral("C:Base") << N::BlockedCharacter;
    QTest::newRow("Base?") << QStringLiteral("Base?") << N::BlockedCharacter;
    QTest::newRow("Piñata") << QStringLiteral("Piñata") << N::BlockedCharacter;
    QTest::newRow("30°") << QStringLiteral("30°") << N::BlockedCharacter;
    QTest::newRow("Ba\tse") << QStringLiteral("Ba\tse") << N::ControlCharacter;
    QTest::newRow("Ba\nse") << QStringLiteral("Ba\nse") << N::ControlCharacter;
    QTest::newRow("Ba DEL se") << QStringLiteral("Ba\x7fse") << N::ControlCharacter;
    QTest::newRow("Ba C1 se") << (QStringLiteral("Ba") + QChar(char16_t(0x85)) + QStringLiteral("se"))
                              << N::ControlCharacter;
    // A surrogate with no partner counts as a control character.
    QTest::newRow("lone surrogate") << (QStringLiteral("Ba") + QChar(char16_t(0xD800)) + QStringLiteral("se"))
                                    << N::ControlCharacter;
    QTest::newRow("con") << QStringLiteral("con") << N::ReservedName;
    // Matching ignores case, and an extension does not save a reserved name.
    QTest::newRow("NUL.txt") << QStringLiteral("NUL.txt") << N::ReservedName;
    QTest::newRow("Com1") << QStringLiteral("Com1") << N::ReservedName;
    QTest::newRow("lpt9 ") << QStringLiteral("lpt9 ") << N::ReservedName;
    QTest::newRow(".") << QStringLiteral(".") << N::DotAtEdge;
    QTest::newRow("..") << QStringLiteral("..") << N::DotAtEdge;
    QTest::newRow(".Base") << QStringLiteral(".Base") << N::DotAtEdge;
    QTest::newRow("Base.") << QStringLiteral("Base.") << N::DotAtEdge;
    // The dot is at the edge once the blanks are trimmed.
    QTest::newRow("  .Base  ") << QStringLiteral("  .Base  ") << N::DotAtEdge;
    QTest::newRow("Base...") << QStringLiteral("Base...") << N::DotAtEdge;
}

void TestCatalogFolder::checkName()
{
    QFETCH(QString, name);
    QFETCH(CatalogFolder::NameCheck, expected);
    QCOMPARE(CatalogFolder::checkName(name), expected);
}

void TestCatalogFolder::createMakesEmptyFileFromTrimmedName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("Base") << QStringLiteral("Base") << QStringLiteral("Base.pkm");
    QTest::newRow("  Base  ") << QStringLiteral("  Base  ") << QStringLiteral("Base.pkm");
    // ".pkm" is appended even when the typed name already ends with it.
    QTest::newRow("Base.pkm") << QStringLiteral("Base.pkm") << QStringLiteral("Base.pkm.pkm");
    QTest::newRow("a|b") << QStringLiteral("a|b") << QStringLiteral("a|b.pkm");
    QTest::newRow("Base.2024") << QStringLiteral("Base.2024") << QStringLiteral("Base.2024.pkm");
    QTest::newRow("Èvoli") << QStringLiteral("Èvoli") << QStringLiteral("Èvoli.pkm");
}

void TestCatalogFolder::createMakesEmptyFileFromTrimmedName()
{
    QFETCH(QString, typed);
    QFETCH(QString, fileName);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const CatalogFolder catalogs(dir.path());

    const CatalogFolder::CreateResult result = catalogs.create(typed);
    QCOMPARE(result.outcome, CatalogFolder::CreateResult::Outcome::Created);
    QCOMPARE(result.path, dir.path() + u'/' + fileName);
    QFileInfo info(result.path);
    QVERIFY(info.isFile());
    // A new catalog is an empty file, holding zero records.
    QCOMPARE(info.size(), 0);
    // The new catalog is listed under the file name it was given.
    QCOMPARE(catalogs.list(), QStringList{fileName});
}

void TestCatalogFolder::createRefusesUsedName_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("typed");
    QTest::newRow("same name") << QStringLiteral("Base.pkm") << QStringLiteral("Base");
    QTest::newRow("same name with blanks") << QStringLiteral("Base.pkm") << QStringLiteral("  Base ");
    // Names are compared without regard to case, accented letters included, and a folder with the
    // catalog's name counts as used.
    QTest::newRow("copied in as BASE.PKM") << QStringLiteral("BASE.PKM") << QStringLiteral("base");
    QTest::newRow("other case of an accented name") << QStringLiteral("ÈVOLI.pkm") << QStringLiteral("èvoli");
    QTest::newRow("a folder of that name") << QStringLiteral("Giungla.pkm/") << QStringLiteral("Giungla");
}

void TestCatalogFolder::createRefusesUsedName()
{
    QFETCH(QString, existing);
    QFETCH(QString, typed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // One record's worth of bytes, so the size check below shows the existing catalog was not
    // truncated.
    const QByteArray content(3376, 'x');
    if (existing.endsWith(u'/'))
        QVERIFY(QDir(dir.path()).mkdir(existing.chopped(1)));
    else
        touch(dir.filePath(existing), content);

    const CatalogFolder::CreateResult result = CatalogFolder(dir.path()).create(typed);
    QCOMPARE(result.outcome, CatalogFolder::CreateResult::Outcome::AlreadyUsed);
    // Nothing new, and the existing catalog keeps its records.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
    if (!existing.endsWith(u'/'))
        QCOMPARE(QFileInfo(dir.filePath(existing)).size(), content.size());
}

void TestCatalogFolder::createRefusesInvalidNameAndMakesNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("../fuori") << QStringLiteral("../fuori");
    QTest::newRow("sotto/Base") << QStringLiteral("sotto/Base");
    QTest::newRow("..\\fuori") << QStringLiteral("..\\fuori");
    QTest::newRow("Ba\tse") << QStringLiteral("Ba\tse");
    QTest::newRow("blanks") << QStringLiteral("   ");
    QTest::newRow("CON") << QStringLiteral("CON");
    QTest::newRow("..") << QStringLiteral("..");
    QTest::newRow(".nascosto") << QStringLiteral(".nascosto");
    QTest::newRow("Base.") << QStringLiteral("Base.");
}

void TestCatalogFolder::createRefusesInvalidNameAndMakesNothing()
{
    QFETCH(QString, typed);
    QTemporaryDir parent;
    QVERIFY(parent.isValid());
    QDir root(parent.path());
    // If these names were not refused, "../fuori" would land beside "programma" and "sotto/Base"
    // inside "sotto"; the listings below check both places.
    QVERIFY(root.mkpath(QStringLiteral("programma/sotto")));
    const QString folder = root.filePath(QStringLiteral("programma"));

    const CatalogFolder::CreateResult result = CatalogFolder(folder).create(typed);
    QCOMPARE(result.outcome, CatalogFolder::CreateResult::Outcome::InvalidName);
    // A refused name yields no path.
    QVERIFY(result.path.isEmpty());
    // Nothing anywhere: not beside the program folder, not in a sub-folder.
    QCOMPARE(root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("programma")});
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("sotto")});
    QVERIFY(QDir(folder + QStringLiteral("/sotto")).isEmpty());
}

void TestCatalogFolder::createReportsMissingFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // This folder is never made; create must report it missing and not make it.
    const CatalogFolder catalogs(dir.filePath(QStringLiteral("scollegata")));
    const CatalogFolder::CreateResult result = catalogs.create(QStringLiteral("Base"));
    QCOMPARE(result.outcome, CatalogFolder::CreateResult::Outcome::Failed);
    QCOMPARE(result.failure, CatalogFolder::Failure::FolderMissing);
    QVERIFY(!result.systemError.isEmpty());
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("scollegata"))));
}

void TestCatalogFolder::createReportsNameTooLong()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // 250 characters that take two bytes each: over the file system's limit.
    const CatalogFolder::CreateResult result = CatalogFolder(dir.path()).create(QString(250, QChar(u'è')));
    QCOMPARE(result.outcome, CatalogFolder::CreateResult::Outcome::Failed);
    QCOMPARE(result.failure, CatalogFolder::Failure::NameTooLong);
    // A failed create leaves nothing behind in the folder.
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestCatalogFolder::listSortsAndMatchesExtensionInAnyCase()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // ".txt", ".bak" and ".dll" files are not catalogs, while "Base.pkm.pkm" is one, since it ends
    // in ".pkm".
    for (const QString &name : {QStringLiteral("zeta.pkm"), QStringLiteral("BASE.PKM"), QStringLiteral("alfa.Pkm"),
                                QStringLiteral("Giungla.pkm"), QStringLiteral("_primo.pkm"),
                                QStringLiteral("èvoli.pkm"), QStringLiteral("Base.pkm.pkm"), QStringLiteral("note.txt"),
                                QStringLiteral("Base.pkm.bak"), QStringLiteral("unins000.dll")})
        touch(dir.filePath(name));
    // Sub-folders are not searched, and a folder named like a catalog is no catalog.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Foto_Carte")));
    touch(dir.filePath(QStringLiteral("Foto_Carte/sotto.pkm")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("cartella.pkm")));

    // Folding puts "_" (95) before every letter; by plain code "BASE" and
    // "Giungla" would come first. "è" comes after every ASCII letter.
    const QStringList expected = {QStringLiteral("_primo.pkm"),  QStringLiteral("alfa.Pkm"),
                                  QStringLiteral("BASE.PKM"),    QStringLiteral("Base.pkm.pkm"),
                                  QStringLiteral("Giungla.pkm"), QStringLiteral("zeta.pkm"),
                                  QStringLiteral("èvoli.pkm")};
    QCOMPARE(CatalogFolder(dir.path()).list(), expected);
}

void TestCatalogFolder::listOfEmptyFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(CatalogFolder(dir.path()).list().isEmpty());
    // A folder that is not there lists as empty rather than as an error.
    QVERIFY(CatalogFolder(dir.filePath(QStringLiteral("mancante"))).list().isEmpty());
}

void TestCatalogFolder::removeDeletesOnlyTheCatalogFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("Foto_Carte")));
    QVERIFY(root.mkpath(QStringLiteral("Documenti_Allegati")));
    touch(dir.filePath(QStringLiteral("Base.pkm")), QByteArray(3376, 'x'));
    touch(dir.filePath(QStringLiteral("Giungla.pkm")));
    touch(dir.filePath(QStringLiteral("Foto_Carte/Base_Foto_A_1.jpg")));
    touch(dir.filePath(QStringLiteral("Foto_Carte/Base_Foto_B_1.jpg")));
    touch(dir.filePath(QStringLiteral("Documenti_Allegati/ricevuta.pdf")));
    touch(dir.filePath(QStringLiteral("Base.storico")), "Data;Carte;Valore totale;Valore in vendita\r\n");
    touch(dir.filePath(QStringLiteral("Giungla.storico")));

    const CatalogFolder catalogs(dir.path());
    // remove takes the file name with its extension.
    const CatalogFolder::RemoveResult result = catalogs.remove(QStringLiteral("Base.pkm"));
    QVERIFY(result.removed);
    QCOMPARE(result.failure, CatalogFolder::Failure::None);
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Base.pkm"))));
    // The value history goes with its catalog, another catalog's stays.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Base.storico"))));
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("Giungla.storico"))));
    // Files in the photo and attachment sub-folders, though named after Base, are left alone.
    QCOMPARE(catalogs.list(), QStringList{QStringLiteral("Giungla.pkm")});
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("Foto_Carte/Base_Foto_A_1.jpg"))));
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("Foto_Carte/Base_Foto_B_1.jpg"))));
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("Documenti_Allegati/ricevuta.pdf"))));

    // A new catalog of the same name starts empty.
    QCOMPARE(catalogs.create(QStringLiteral("Base")).outcome, CatalogFolder::CreateResult::Outcome::Created);
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("Base.pkm"))).size(), 0);
}

// The catalog is what the user deleted: a value history that cannot be
// deleted with it does not turn the deletion into a failure.
void TestCatalogFolder::removeSucceedsWhenTheHistoryStays()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    touch(dir.filePath(QStringLiteral("Base.pkm")), QByteArray(3376, 'x'));
    const QString history = dir.filePath(QStringLiteral("Base.storico"));
    touch(history, "Data;Carte;Valore totale;Valore in vendita\r\n");
    QString why;
    // Binds the history file read-only so that deleting it fails; without bind support the test is
    // skipped with the reason.
    const std::unique_ptr<ScratchMount> pinned = ScratchMount::readOnlyBind(history, &why);
    if (!pinned)
        QSKIP(qPrintable(why));
    const CatalogFolder::RemoveResult result = CatalogFolder(dir.path()).remove(QStringLiteral("Base.pkm"));
    QVERIFY(result.removed);
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Base.pkm"))));
    QVERIFY(QFileInfo::exists(history));
}

void TestCatalogFolder::removeReportsMissingFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const CatalogFolder::RemoveResult result = CatalogFolder(dir.path()).remove(QStringLiteral("Base.pkm"));
    // A catalog that is not there is a failure, reported as NotFound.
    QVERIFY(!result.removed);
    QCOMPARE(result.failure, CatalogFolder::Failure::NotFound);
}

void TestCatalogFolder::removeReportsSystemRefusal()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A non-empty folder where the catalog file was expected cannot be removed as a file.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Base.pkm/dentro")));
    const CatalogFolder::RemoveResult result = CatalogFolder(dir.path()).remove(QStringLiteral("Base.pkm"));
    QVERIFY(!result.removed);
    QCOMPARE(result.failure, CatalogFolder::Failure::Other);
    QVERIFY(!result.systemError.isEmpty());
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("Base.pkm/dentro"))).isDir());
}

void TestCatalogFolder::untrimmedNames_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("untrimmed");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("Base.pkm") << QStringLiteral("Base.pkm") << false << QStringLiteral("Base.pkm");
    QTest::newRow("Team Rocket.pkm") << QStringLiteral("Team Rocket.pkm") << false << QStringLiteral("Team Rocket.pkm");
    // Blanks before or after the part before the extension count; the extension keeps its case in
    // the trimmed name, as in "Base.PKM".
    QTest::newRow(" Base.pkm") << QStringLiteral(" Base.pkm") << true << QStringLiteral("Base.pkm");
    QTest::newRow("Base .PKM") << QStringLiteral("Base .PKM") << true << QStringLiteral("Base.PKM");
    QTest::newRow("tab Base.pkm") << QStringLiteral("\tBase.pkm") << true << QStringLiteral("Base.pkm");
    // Trimming can leave nothing before the extension; renameToTrimmed refuses that case as
    // NothingLeft.
    QTest::newRow(" .pkm") << QStringLiteral(" .pkm") << true << QStringLiteral(".pkm");
}

void TestCatalogFolder::untrimmedNames()
{
    QFETCH(QString, fileName);
    QFETCH(bool, untrimmed);
    QFETCH(QString, trimmed);
    QCOMPARE(CatalogFolder::hasUntrimmedName(fileName), untrimmed);
    QCOMPARE(CatalogFolder::trimmedFileName(fileName), trimmed);
}

void TestCatalogFolder::renameToTrimmed_data()
{
    using O = CatalogFolder::RenameResult::Outcome;
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<O>("outcome");
    QTest::addColumn<QStringList>("after");
    QTest::newRow(" Base.pkm") << QStringLiteral(" Base.pkm") << QStringList{QStringLiteral("Giungla.pkm")}
                               << O::Renamed << QStringList{QStringLiteral("Base.pkm"), QStringLiteral("Giungla.pkm")};
    QTest::newRow("Base .PKM") << QStringLiteral("Base .PKM") << QStringList{} << O::Renamed
                               << QStringList{QStringLiteral("Base.PKM")};
    // A file already bearing the trimmed name, in any case, blocks the rename with NameTaken, and
    // both files stay.
    QTest::newRow("beside Base.pkm") << QStringLiteral(" Base.pkm") << QStringList{QStringLiteral("Base.pkm")}
                                     << O::NameTaken
                                     << QStringList{QStringLiteral(" Base.pkm"), QStringLiteral("Base.pkm")};
    QTest::newRow("beside BASE.pkm") << QStringLiteral(" Base.pkm") << QStringList{QStringLiteral("BASE.pkm")}
                                     << O::NameTaken
                                     << QStringList{QStringLiteral(" Base.pkm"), QStringLiteral("BASE.pkm")};
    QTest::newRow(" .pkm") << QStringLiteral(" .pkm") << QStringList{} << O::NothingLeft
                           << QStringList{QStringLiteral(" .pkm")};
}

void TestCatalogFolder::renameToTrimmed()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, others);
    QFETCH(CatalogFolder::RenameResult::Outcome, outcome);
    QFETCH(QStringList, after);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    touch(dir.filePath(fileName), QByteArray(3376, 'a'));
    for (const QString &other : others)
        touch(dir.filePath(other), QByteArray(10, 'b'));

    const CatalogFolder::RenameResult result = CatalogFolder(dir.path()).renameToTrimmed(fileName);
    QCOMPARE(result.outcome, outcome);
    // Hidden files are listed too, so a rename to a dot-leading name such as ".pkm" could not go
    // unseen.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), after);
    if (outcome == CatalogFolder::RenameResult::Outcome::Renamed) {
        QCOMPARE(result.fileName, CatalogFolder::trimmedFileName(fileName));
        // The renamed file still has its 3376 bytes, so it was moved rather than recreated empty.
        QCOMPARE(QFileInfo(dir.filePath(result.fileName)).size(), 3376);
    }
    // Every other file keeps its 10 bytes, so no rename overwrote one.
    for (const QString &other : others)
        QCOMPARE(QFileInfo(dir.filePath(other)).size(), 10);
}

QTEST_GUILESS_MAIN(TestCatalogFolder)
#include "tst_catalogfolder.moc"
