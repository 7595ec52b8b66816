/*
 * Tests ProgramFolder, which derives every path the program uses from one root folder: catalogs,
 * photo files, the photos and attachments subfolders and a few fixed files. The root is held with
 * exactly one trailing separator whether or not one was given, while subfolder paths carry none.
 * Photo names follow the pattern catalog_Foto_A_position.jpg for the front and _B_ for the back.
 * photoPosition reads that pattern back and returns 0 for any file that is not a photo of the
 * given catalog. The last test creates the subfolders on disk under a temporary directory.
 */
#include "store/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestProgramFolder final : public QObject
{
    Q_OBJECT

private slots:
    void folderEndsWithOneSeparator_data();
    void folderEndsWithOneSeparator();
    void catalogName_data();
    void catalogName();
    void photoFileNames_data();
    void photoFileNames();
    void photoPosition_data();
    void photoPosition();
    void fixedFiles();
    void foldersAreCreatedWithMissingParents();
};

void TestProgramFolder::folderEndsWithOneSeparator_data()
{
    QTest::addColumn<QString>("given");
    QTest::newRow("/dati/Velmira") << QStringLiteral("/dati/Velmira");
    // A trailing separator already present is not doubled.
    QTest::newRow("/dati/Velmira/") << QStringLiteral("/dati/Velmira/");
}

void TestProgramFolder::folderEndsWithOneSeparator()
{
    QFETCH(QString, given);
    const ProgramFolder folder(given);
    QCOMPARE(folder.path(), QStringLiteral("/dati/Velmira/"));
    // The catalog file name is appended to the root as given, extension included.
    QCOMPARE(folder.catalogPath(QStringLiteral("Base.pkm")), QStringLiteral("/dati/Velmira/Base.pkm"));
}

void TestProgramFolder::catalogName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("name");
    QTest::newRow("Base.pkm") << QStringLiteral("Base.pkm") << QStringLiteral("Base");
    // The extension is matched without regard to case: BASE.PKM loses it too.
    QTest::newRow("BASE.PKM") << QStringLiteral("BASE.PKM") << QStringLiteral("BASE");
    // Only the last .pkm is removed.
    QTest::newRow("Base.pkm.pkm") << QStringLiteral("Base.pkm.pkm") << QStringLiteral("Base.pkm");
    QTest::newRow("Team Rocket.pkm") << QStringLiteral("Team Rocket.pkm") << QStringLiteral("Team Rocket");
    // A file with nothing before .pkm, or with no .pkm at all, has no catalog name: the result is
    // empty.
    QTest::newRow(".pkm") << QStringLiteral(".pkm") << QString();
    QTest::newRow("pkm") << QStringLiteral("pkm") << QString();
}

void TestProgramFolder::catalogName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, name);
    QCOMPARE(ProgramFolder::catalogName(fileName), name);
}

void TestProgramFolder::photoFileNames_data()
{
    QTest::addColumn<QString>("catalog");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("front");
    QTest::addColumn<QString>("back");
    QTest::newRow("Base 12") << QStringLiteral("Base") << QStringLiteral("12")
                             << QStringLiteral("/p/Foto_Carte/Base_Foto_A_12.jpg")
                             << QStringLiteral("/p/Foto_Carte/Base_Foto_B_12.jpg");
    // Catalog and position are both trimmed before the name is built.
    QTest::newRow("blanks around both") << QStringLiteral("  Base ") << QStringLiteral(" 1  ")
                                        << QStringLiteral("/p/Foto_Carte/Base_Foto_A_1.jpg")
                                        << QStringLiteral("/p/Foto_Carte/Base_Foto_B_1.jpg");
    // The catalog name is used as it stands; an extension left in it stays in the photo name.
    QTest::newRow("Base.pkm 3") << QStringLiteral("Base.pkm") << QStringLiteral("3")
                                << QStringLiteral("/p/Foto_Carte/Base.pkm_Foto_A_3.jpg")
                                << QStringLiteral("/p/Foto_Carte/Base.pkm_Foto_B_3.jpg");
}

void TestProgramFolder::photoFileNames()
{
    QFETCH(QString, catalog);
    QFETCH(QString, position);
    QFETCH(QString, front);
    QFETCH(QString, back);
    // The root already ends in a separator here, and the expected paths show it is not doubled
    // before Foto_Carte.
    const ProgramFolder folder(QStringLiteral("/p/"));
    QCOMPARE(folder.frontPhotoPath(catalog, position), front);
    QCOMPARE(folder.backPhotoPath(catalog, position), back);
    // The bare names joined to the photos folder must match the full paths exactly.
    QCOMPARE(QStringLiteral("/p/Foto_Carte/") + ProgramFolder::frontPhotoName(catalog, position), front);
    QCOMPARE(QStringLiteral("/p/Foto_Carte/") + ProgramFolder::backPhotoName(catalog, position), back);
}

// Which position of a catalog a file of the photos folder belongs to.
void TestProgramFolder::photoPosition_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("catalog");
    QTest::addColumn<qint64>("position");
    QTest::newRow("front") << QStringLiteral("Base_Foto_A_12.jpg") << QStringLiteral("Base") << 12ll;
    QTest::newRow("back") << QStringLiteral("Base_Foto_B_7.jpg") << QStringLiteral("Base") << 7ll;
    // The catalog argument is trimmed here, just as the photo path functions trim it.
    QTest::newRow("catalog with blanks") << QStringLiteral("Base_Foto_A_1.jpg") << QStringLiteral(" Base ") << 1ll;
    // The catalog name must be followed directly by _Foto_; a longer name that merely starts with
    // it does not match.
    QTest::newRow("another catalog") << QStringLiteral("Base2_Foto_A_9.jpg") << QStringLiteral("Base") << 0ll;
    // A position with a leading zero gives 0, so 08 is not taken for 8; only the form the path
    // functions write is accepted.
    QTest::newRow("leading zero") << QStringLiteral("Base_Foto_A_08.jpg") << QStringLiteral("Base") << 0ll;
    QTest::newRow("no number") << QStringLiteral("Base_Foto_A_.jpg") << QStringLiteral("Base") << 0ll;
    QTest::newRow("not a jpg") << QStringLiteral("Base_Foto_A_3.png") << QStringLiteral("Base") << 0ll;
    QTest::newRow("other side") << QStringLiteral("Base_Foto_C_3.jpg") << QStringLiteral("Base") << 0ll;
    // The catalog name is matched with case sensitivity, unlike the .pkm extension in catalogName.
    QTest::newRow("case") << QStringLiteral("base_Foto_A_3.jpg") << QStringLiteral("Base") << 0ll;
    // A nineteen-digit position gives 0 too.
    QTest::newRow("too long a number") << QStringLiteral("Base_Foto_A_1234567890123456789.jpg")
                                       << QStringLiteral("Base") << 0ll;
}

void TestProgramFolder::photoPosition()
{
    QFETCH(QString, file);
    QFETCH(QString, catalog);
    QFETCH(qint64, position);
    QCOMPARE(ProgramFolder::photoPosition(file, catalog), position);
}

void TestProgramFolder::fixedFiles()
{
    // The root is given without a separator; the fixed paths still come out with exactly one.
    const ProgramFolder folder(QStringLiteral("/p"));
    // Folder paths carry no trailing separator, unlike path().
    QCOMPARE(folder.photosFolder(), QStringLiteral("/p/Foto_Carte"));
    QCOMPARE(folder.attachmentsFolder(), QStringLiteral("/p/Documenti_Allegati"));
    QCOMPARE(folder.attachmentPath(QStringLiteral("ricevuta.pdf")),
             QStringLiteral("/p/Documenti_Allegati/ricevuta.pdf"));
    QCOMPARE(folder.passwordStorePath(), QStringLiteral("/p/unins000.dll"));
    QCOMPARE(folder.exportPath(), QStringLiteral("/p/Archivio_Carte.xls"));
    QCOMPARE(folder.guidePath(), QStringLiteral("/p/Guida.pdf"));
}

void TestProgramFolder::foldersAreCreatedWithMissingParents()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The program folder itself is missing too, as on a freshly copied drive.
    const ProgramFolder folder(dir.filePath(QStringLiteral("nuova/Velmira")));
    QVERIFY(folder.ensurePhotosFolder());
    QVERIFY(QFileInfo(folder.photosFolder()).isDir());
    QVERIFY(folder.ensureAttachmentsFolder());
    QVERIFY(QFileInfo(folder.attachmentsFolder()).isDir());
    // Asking again when they exist is no failure.
    QVERIFY(folder.ensurePhotosFolder());
    QVERIFY(folder.ensureAttachmentsFolder());
}

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
