/*
 * Makes each write action of the program fail through a real file system and checks that the
 * failure is reported and no file changes. Every row builds a program folder inside a fresh
 * temporary directory with arrange, sometimes on a small tmpfs, and seeds it with two catalogs,
 * photos, an attachment and the password store. The test opens the real screen, calls breakWriting
 * once the screen has read what it needs, takes a FolderSnapshot, clicks, and compares a second
 * snapshot against the first. Mounts pile up in m_mounts and cleanup drops them newest first
 * before deleting the directory. A mount that cannot be made sets m_mountFailed and m_whyNot, and
 * the row skips instead of failing.
 */
#include "app/crypt.h"
#include "app/tfrmcambiapassword.h"
#include "editor/photoview.h"
#include "editor/tfrmallegacartella.h"
#include "editor/tfrmcartoline.h"
#include "search/historyrecorder.h"
#include "output/tfrmexpcartoline.h"
#include "store/catalogaccessmessage.h"
#include "store/catalogfile.h"
#include "store/tfrmapricatalogo.h"
#include "store/tfrmcreacatalogo.h"
#include "support/fakedialogs.h"
#include "support/foldersnapshot.h"
#include "support/scratchmount.h"
#include "support/passwordstorefixture.h"
#include "support/photofixture.h"
#include "support/testfiles.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

// Every action that writes, made to fail through a real file system: a
// read-only bind mount of the program folder or of one file, a tiny tmpfs
// that is full (of bytes or of file entries), a read-only or full photos
// folder. Each time the action's own failure message is shown, no success
// message is, and every file that the action was not meant to change is
// byte for byte what it was. The mounts need root; without it the tests skip.
namespace {

// arrange uses FullDisk, NoFileEntries and FullPhotosFolder to choose the file system, and
// breakWriting turns each value into the actual failure.
enum class Failure {
    ReadOnlyFolder,  // the program folder bound read-only
    ReadOnlyFile,    // the one file the action writes bound read-only
    FullDisk,        // the program folder a tiny tmpfs with no byte left
    NoFileEntries,   // the program folder a tmpfs with no inode left
    ReadOnlyPhotos,  // Foto_Carte bound read-only
    FullPhotosFolder // Foto_Carte a tiny full tmpfs
};

// Expected message texts, compared exactly or by prefix; when one of the success texts shows up
// among the recorded messages, the row fails.
const QString kSaved = u"Le modifiche apportate alla scheda corrente sono state salvate in archivio."_s;
const QString kInserted = u"La scheda corrente è stata inserita in archivio."_s;
const QString kPhotosNotSaved = u"non è stato possibile salvare le foto della carta"_s;
const QString kPhotoFileFailed = u"Non è stato possibile salvare la foto nel file:\r\n\r\n"_s;
const QString kCreated = u"Il file relativo al nuovo archivio di carte Pokémon è stato creato con successo.\r\n\r\n"
                         u"E' ora possibile visualizzarlo nell'elenco degli archivi esistenti."_s;
const QString kCreateFailed =
    u"Attenzione: non è stato possibile creare il file del nuovo archivio di carte Pokémon."_s;
const QString kDeleted = u"L'archivio di carte Pokémon è stato eliminato con successo."_s;
const QString kDeleteFailed = u"Attenzione: non è stato possibile eliminare l'archivio di carte Pokémon selezionato."_s;
const QString kPasswordChanged = u"Modifica della password completata con successo."_s;
const QString kExportFailed = u"Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                              u"Accertarsi che il file di Excel non sia già aperto."_s;
const QString kExportDone = u"Le schede in archivio sono state esportate con successo.\r\n\r\n"
                            u"Si vuole aprire il file di Excel?"_s;
const QString kReplaceAttachment =
    u"Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome.\r\n\r\n"
    u"Si vuole sovrascrivere il file esistente?"_s;
const QString kCopyFailed =
    u"Attenzione: non è stato possibile copiare il file nella cartella dei documenti allegati, che resta "
    u"com'era.\r\n\r\nAccertarsi di possedere i privilegi di scrittura nella cartella di installazione del "
    u"programma e che sul disco ci sia spazio sufficiente, poi selezionare di nuovo il file."_s;
const QString kPasswordFailed = u"Attenzione: si è verificato un errore durante la procedura di modifica della "
                                u"password. Si consiglia di reinstallare il software."_s;

// Builds a record with the title and five other text fields filled and marked for sale, so the
// seeded catalogs hold complete records.
TScheda card(const QString &title)
{
    TScheda record;
    record.setText(TScheda::Titolo, title);
    record.setText(TScheda::Tipologia, u"Set Base"_s);
    record.setText(TScheda::Editore, u"Pokémon"_s);
    record.setText(TScheda::Serie, u"4/102"_s);
    record.setText(TScheda::Anno, u"1999"_s);
    record.setText(TScheda::Valore, u"12,50"_s);
    record.setForSale(true);
    return record;
}

// A small solid-colour JPEG; arrange uses red and blue, so the two seeded photo files differ from
// each other.
QByteArray jpeg(QColor color)
{
    return PhotoFixture::jpeg(QSize(48, 32), color);
}

// Keeps only the texts, in the order shown, so comparing with a QStringList checks both which
// messages appeared and in what order.
QStringList messageTexts(const FakeDialogs &dialogs)
{
    QStringList texts;
    for (const FakeDialogs::Message &m : dialogs.messages)
        texts << m.text;
    return texts;
}

} // namespace

// Registering Failure as a metatype lets it serve as a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(Failure)

class TestWriteFailures final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveCard_data();
    void saveCard();
    void savePhotos_data();
    void savePhotos();
    void savePhotoToChosenFile_data();
    void savePhotoToChosenFile();
    void createCatalog_data();
    void createCatalog();
    void deleteCatalog_data();
    void deleteCatalog();
    void changePassword_data();
    void changePassword();
    void exportSpreadsheet_data();
    void exportSpreadsheet();
    void attachFile_data();
    void attachFile();

private:
    // The trailing slash lets callers append relative names directly.
    QString folder() const { return m_root->path() + u"/programma/"_s; }
    QString photos() const { return folder() + u"Foto_Carte"_s; }
    // Lays out a program folder with two catalogs, photos, an attachment and
    // the password store, on the file system that `failure` needs.
    bool arrange(Failure failure);
    // Then makes writing fail. `file` is the file that the action writes
    // (for ReadOnlyFile). Both return false when mounting is impossible
    // (m_whyNot says why; the test skips).
    bool breakWriting(Failure failure, const QString &file = {});
    // Keeps a mount alive until cleanup, or records why it could not be made when given null.
    void mount(std::unique_ptr<ScratchMount> mounted, const QString &why);
    void writeFile(const QString &relative, const QByteArray &bytes);
    void writeCatalog(const QString &relative, const QList<TScheda> &records);
    // Every screen built with this context sends its messages to m_dialogs; the third member is
    // left default-constructed.
    AppContext context() { return AppContext{folder(), &m_dialogs, {}}; }

    // Held by pointer so init can make a fresh directory for each row, and cleanup can delete it
    // only after the mounts inside it are gone.
    std::unique_ptr<QTemporaryDir> m_root;
    // Kept in mounting order so cleanup can undo them newest first.
    std::vector<std::unique_ptr<ScratchMount>> m_mounts;
    FakeDialogs m_dialogs;
    // Set by mount or breakWriting and cleared in init; once it is true, the row skips with
    // m_whyNot as the reason.
    bool m_mountFailed = false;
    QString m_whyNot;
};

void TestWriteFailures::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    // The program folder is a subfolder, so a tmpfs or bind mount can cover it while the rest of
    // the temporary directory stays on an ordinary disk, where attachFile puts its source file.
    QVERIFY(QDir().mkpath(folder()));
    m_dialogs.clear();
    // m_whyNot is left as is; it is read only while m_mountFailed is true.
    m_mountFailed = false;
}

void TestWriteFailures::cleanup()
{
    // The last mount lies on top: unmounted first.
    while (!m_mounts.empty())
        m_mounts.pop_back();
    // The directory is removed only once nothing is mounted inside it.
    m_root.reset();
}

void TestWriteFailures::mount(std::unique_ptr<ScratchMount> mounted, const QString &why)
{
    // A null pointer means ScratchMount could not mount; the reason it filled in is kept for
    // QSKIP.
    if (!mounted) {
        m_mountFailed = true;
        m_whyNot = why;
        return;
    }
    m_mounts.push_back(std::move(mounted));
}

void TestWriteFailures::writeFile(const QString &relative, const QByteArray &bytes)
{
    QFile file(folder() + relative);
    // QVERIFY2 returns only from writeFile, so a failed write marks the row failed while arrange
    // goes on and still returns true.
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(relative));
    // A short write means the setup itself failed, for example because a tmpfs had no room for the
    // seed files.
    QCOMPARE(file.write(bytes), bytes.size());
}

void TestWriteFailures::writeCatalog(const QString &relative, const QList<TScheda> &records)
{
    QVERIFY2(TestFiles::writeRecords(folder() + relative, records), qPrintable(relative));
}

bool TestWriteFailures::arrange(Failure failure)
{
    QString why;
    // FullDisk gets a 64 KiB tmpfs with room for the seed files until breakWriting fills it;
    // NoFileEntries gets 256 KiB plus a limit of 16, so file entries rather than bytes are what
    // run out.
    if (failure == Failure::FullDisk)
        mount(ScratchMount::tmpfs(folder(), 64 * 1024, &why), why);
    else if (failure == Failure::NoFileEntries)
        mount(ScratchMount::tmpfs(folder(), 256 * 1024, &why, 16), why);
    // Returns before any folder is made, so a row whose mount failed writes nothing.
    if (m_mountFailed)
        return false;

    QDir().mkpath(photos());
    QDir().mkpath(folder() + u"Documenti_Allegati"_s);
    // The photos tmpfs needs the folder made above as its mount point, and it is mounted before
    // the photos are written, so they land on it and take up some of its 16 KiB.
    if (failure == Failure::FullPhotosFolder) {
        mount(ScratchMount::tmpfs(photos(), 16 * 1024, &why), why);
        if (m_mountFailed)
            return false;
    }
    // Base holds two cards and Giungla one; the actions work on Base, so the snapshots also show
    // that Giungla is left untouched.
    writeCatalog(u"Base.pkm"_s, {card(u"Charizard"_s), card(u"Blastoise"_s)});
    writeCatalog(u"Giungla.pkm"_s, {card(u"Snorlax"_s)});
    writeFile(u"Foto_Carte/Base_Foto_A_1.jpg"_s, jpeg(Qt::red));
    writeFile(u"Foto_Carte/Base_Foto_B_1.jpg"_s, jpeg(Qt::blue));
    writeFile(u"Documenti_Allegati/certificato.pdf"_s, "%PDF-1.4 certificato\n");
    // The password store, seeded with the fixture's first-access content, so the password screen
    // has a store to read before it tries to write.
    writeFile(u"unins000.dll"_s, PasswordStoreFixture::text(PasswordStoreFixture::firstAccess()));
    return true;
}

bool TestWriteFailures::breakWriting(Failure failure, const QString &file)
{
    QString why;
    // Called after the screen has opened its files, so reading still works and only the action's
    // writes fail.
    switch (failure) {
    case Failure::ReadOnlyFolder:
        mount(ScratchMount::readOnlyBind(folder(), &why), why);
        break;
    case Failure::ReadOnlyFile:
        // A bind mount over a single file makes that file alone read-only while the folder around
        // it stays writable.
        mount(ScratchMount::readOnlyBind(folder() + file, &why), why);
        break;
    case Failure::ReadOnlyPhotos:
        mount(ScratchMount::readOnlyBind(photos(), &why), why);
        break;
    case Failure::FullDisk:
        // Uses up the last bytes of the tmpfs that arrange mounted.
        ScratchMount::fillUp(folder());
        break;
    case Failure::NoFileEntries:
        // Traced: if exhaustInodes creates nothing and a new file can still be opened, the limit
        // is not being enforced and the row skips; if the open fails, the entries are already used
        // up and the row runs.
        if (ScratchMount::exhaustInodes(folder()) == 0 && QFile(folder() + u"x"_s).open(QIODevice::WriteOnly)) {
            m_mountFailed = true;
            m_whyNot = u"the tmpfs did not run out of file entries"_s;
        }
        break;
    case Failure::FullPhotosFolder:
        ScratchMount::fillUp(photos());
        break;
    }
    // Also false when an earlier mount in this row failed, because m_mountFailed is only reset in
    // init.
    return !m_mountFailed;
}

// ---------------------------------------------------------------- saving a card

void TestWriteFailures::saveCard_data()
{
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<Failure>("failure");
    // Overwriting and appending a card each fail against a read-only folder and a read-only
    // catalog file; a full disk is tried only when appending.
    QTest::newRow("overwrite, read-only program folder") << true << Failure::ReadOnlyFolder;
    QTest::newRow("overwrite, read-only catalog file") << true << Failure::ReadOnlyFile;
    QTest::newRow("append, read-only program folder") << false << Failure::ReadOnlyFolder;
    QTest::newRow("append, read-only catalog file") << false << Failure::ReadOnlyFile;
    QTest::newRow("append, full disk") << false << Failure::FullDisk;
    // An overwrite needs no new space, so a full disk does not stop it.
}

void TestWriteFailures::saveCard()
{
    QFETCH(bool, overwrite);
    QFETCH(Failure, failure);
    if (!arrange(failure))
        QSKIP(qPrintable(m_whyNot));
    // Built with the test context, so every message the editor shows lands in m_dialogs.
    TfrmCartoline editor(context());
    editor.openCatalog(folder() + u"Base.pkm"_s, u"Base"_s);
    editor.show();
    // The card is shown first: on a read-only folder it could not even be
    // read, as the catalog is opened for writing.
    if (overwrite)
        QCOMPARE(editor.openChosenRecord(1), TfrmCartoline::Choice::Shown);
    // Writing breaks only after the catalog and the card are open, so only the save itself can
    // fail.
    if (!breakWriting(failure, u"Base.pkm"_s))
        QSKIP(qPrintable(m_whyNot));
    // Taken after breaking and before editing, so the comparison measures only what the save did.
    const FolderSnapshot before = FolderSnapshot::take(folder());
    QLineEdit *title = editor.findChild<QLineEdit *>(u"txtTitolo"_s);
    const std::pair<const char *, QString> fields[] = {{"txtTitolo", u"Mewtwo"_s},
                                                       {"txtTipologia", u"Promo"_s},
                                                       {"txtEditore", u"Pokémon"_s},
                                                       {"txtSerie", u"8"_s},
                                                       {"txtAnno", u"2000"_s}};
    for (const auto &[name, text] : fields)
        editor.findChild<QLineEdit *>(QLatin1StringView(name))->setText(text);
    // The position label must not move: a failed append must not jump to a new record.
    const QString positionBefore = editor.findChild<QLabel *>(u"lblPosizione"_s)->text();
    // Drops any message from opening the catalog, so only the save's messages are counted.
    m_dialogs.clear();

    editor.findChild<QAbstractButton *>(u"cmdSalva"_s)->click();

    // Exactly one message, the shared catalog-access text, as an error.
    QCOMPARE(messageTexts(m_dialogs), QStringList{CatalogAccessMessage::text()});
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Error);
    QCOMPARE(editor.findChild<QLabel *>(u"lblPosizione"_s)->text(), positionBefore);
    // The typed fields stay filled for another attempt.
    QCOMPARE(title->text(), u"Mewtwo"_s);
    const FolderSnapshot after = FolderSnapshot::take(folder());
    QVERIFY2(after == before, qPrintable(FolderSnapshot::describeChanges(before, after)));
}

// ---------------------------------------------------------------- photo files

void TestWriteFailures::savePhotos_data()
{
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<Failure>("failure");
    // Photo saving is tried against a read-only and a full photos folder, both when overwriting
    // and when appending, and with the whole program folder full when overwriting.
    QTest::newRow("overwrite, read-only photos folder") << true << Failure::ReadOnlyPhotos;
    QTest::newRow("overwrite, full photos folder") << true << Failure::FullPhotosFolder;
    QTest::newRow("append, read-only photos folder") << false << Failure::ReadOnlyPhotos;
    QTest::newRow("append, full photos folder") << false << Failure::FullPhotosFolder;
    // The whole program folder full: the record is overwritten in place, the
    // new photos find no room.
    QTest::newRow("overwrite, full disk") << true << Failure::FullDisk;
}

void TestWriteFailures::savePhotos()
{
    QFETCH(bool, overwrite);
    QFETCH(Failure, failure);
    if (!arrange(failure))
        QSKIP(qPrintable(m_whyNot));
    const QString catalog = folder() + u"Base.pkm"_s;
    // Counted beforehand so the append rows can expect exactly one more record.
    const qint64 countBefore = Catalog::count(catalog);
    TfrmCartoline editor(context());
    editor.openCatalog(catalog, u"Base"_s);
    editor.show();
    if (overwrite)
        QCOMPARE(editor.openChosenRecord(1), TfrmCartoline::Choice::Shown);
    if (!breakWriting(failure))
        QSKIP(qPrintable(m_whyNot));
    // The catalog, and its value history that follows every save, change.
    const QStringList changing = {u"Base.pkm"_s, u"Base.storico"_s};
    // The same list goes to both snapshots, since the card is meant to reach Base.pkm and its
    // history while the photo files are not.
    const FolderSnapshot before = FolderSnapshot::take(folder(), changing);
    const std::pair<const char *, QString> fields[] = {{"txtTitolo", u"Mewtwo"_s},
                                                       {"txtTipologia", u"Promo"_s},
                                                       {"txtEditore", u"Pokémon"_s},
                                                       {"txtSerie", u"8"_s},
                                                       {"txtAnno", u"2000"_s}};
    for (const auto &[name, text] : fields)
        editor.findChild<QLineEdit *>(QLatin1StringView(name))->setText(text);
    // New pictures in both slots, so that both photo files must be written.
    QImage picture(64, 40, QImage::Format_RGB32);
    picture.fill(Qt::green);
    editor.findChild<PhotoView *>(u"imgFoto"_s)->setPicture(picture);
    editor.findChild<PhotoView *>(u"imgFoto02"_s)->setPicture(picture);
    m_dialogs.clear();

    editor.findChild<QAbstractButton *>(u"cmdSalva"_s)->click();

    // The card is in the catalog; the message says the photos are not.
    const qint64 position = overwrite ? 1 : countBefore + 1;
    QCOMPARE(Catalog::count(catalog), overwrite ? countBefore : countBefore + 1);
    TScheda saved;
    QVERIFY(Catalog::readAt(catalog, position, &saved));
    QCOMPARE(saved.text(TScheda::Titolo), u"Mewtwo"_s);
    QCOMPARE(editor.findChild<QLabel *>(u"lblPosizione"_s)->text(), QString::number(position));
    QCOMPARE(m_dialogs.messages.size(), 1);
    // A warning rather than an error, because the card itself was saved.
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
    QVERIFY2(m_dialogs.lastMessage().contains(kPhotosNotSaved), qPrintable(m_dialogs.lastMessage()));
    QVERIFY(!messageTexts(m_dialogs).contains(kSaved));
    QVERIFY(!messageTexts(m_dialogs).contains(kInserted));
    // No photo file written, replaced or left half-written; the pictures
    // stay in the slots for the next attempt.
    // The history is written in the background: once it is done, and
    // nothing else has changed.
    QTRY_VERIFY(editor.findChild<HistoryRecorder *>(u"historyRecorder"_s)->isIdle());
    const FolderSnapshot after = FolderSnapshot::take(folder(), changing);
    QVERIFY2(after == before, qPrintable(FolderSnapshot::describeChanges(before, after)));
    // The pictures are compared as QImage values, pixel for pixel.
    QCOMPARE(editor.findChild<PhotoView *>(u"imgFoto"_s)->picture(), picture);
    QCOMPARE(editor.findChild<PhotoView *>(u"imgFoto02"_s)->picture(), picture);
}

void TestWriteFailures::savePhotoToChosenFile_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<bool>("existing");
    // The photo is written to a new file in a read-only folder, over a read-only file, and to a
    // new or existing file on a full disk.
    QTest::newRow("read-only folder, new file") << Failure::ReadOnlyFolder << false;
    QTest::newRow("read-only file") << Failure::ReadOnlyFile << true;
    QTest::newRow("full disk, new file") << Failure::FullDisk << false;
    QTest::newRow("full disk, over a file") << Failure::FullDisk << true;
}

void TestWriteFailures::savePhotoToChosenFile()
{
    QFETCH(Failure, failure);
    QFETCH(bool, existing);
    if (!arrange(failure))
        QSKIP(qPrintable(m_whyNot));
    // The user saves the front photo into the program folder itself, under
    // a new name or over a photo file.
    const QString target = existing ? u"Foto_Carte/Base_Foto_A_1.jpg"_s : u"Copia.jpg"_s;
    TfrmCartoline editor(context());
    editor.openCatalog(folder() + u"Base.pkm"_s, u"Base"_s);
    editor.show();
    // Record 2 is Blastoise, the second card arrange writes to Base.
    QCOMPARE(editor.openChosenRecord(2), TfrmCartoline::Choice::Shown);
    QImage picture(64, 40, QImage::Format_RGB32);
    picture.fill(Qt::green);
    editor.findChild<PhotoView *>(u"imgFoto"_s)->setPicture(picture);
    // The target is passed so the ReadOnlyFile row binds exactly the file being written; the other
    // failures ignore it.
    if (!breakWriting(failure, target))
        QSKIP(qPrintable(m_whyNot));
    const FolderSnapshot before = FolderSnapshot::take(folder());
    m_dialogs.clear();
    // The queued path answers the file picker the click opens.
    m_dialogs.fileNames.enqueue(folder() + target);

    editor.findChild<QAbstractButton *>(u"btnSalvaFoto"_s)->click();

    QCOMPARE(m_dialogs.messages.size(), 1);
    // Only the fixed text followed by the full path is checked; anything after the path is not.
    QVERIFY2(m_dialogs.lastMessage().startsWith(kPhotoFileFailed + folder() + target),
             qPrintable(m_dialogs.lastMessage()));
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
    const FolderSnapshot after = FolderSnapshot::take(folder());
    QVERIFY2(after == before, qPrintable(FolderSnapshot::describeChanges(before, after)));
    QCOMPARE(editor.findChild<PhotoView *>(u"imgFoto"_s)->picture(), picture);
}

// ---------------------------------------------------------------- catalogs

void TestWriteFailures::createCatalog_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("reason");
    // The read-only row must also give a reason; the empty reason in the no-entry row means only
    // the prefix is checked.
    QTest::newRow("read-only program folder")
        << Failure::ReadOnlyFolder
        << u"Non si dispone dei permessi per scrivere nella cartella del programma, oppure il supporto è protetto "
           u"da scrittura."_s;
    QTest::newRow("no file entry left") << Failure::NoFileEntries << QString();
    // A missing program folder: tst_tfrmcreacatalogo.
}

void TestWriteFailures::createCatalog()
{
    QFETCH(Failure, failure);
    QFETCH(QString, reason);
    // Here writing is broken before the screen is even built, since nothing needs to be read from
    // the folder first.
    if (!arrange(failure) || !breakWriting(failure, {}))
        QSKIP(qPrintable(m_whyNot));
    const FolderSnapshot before = FolderSnapshot::take(folder());

    TfrmCreaCatalogo screen(context());
    screen.show();
    QLineEdit *name = screen.findChild<QLineEdit *>(u"txtFile"_s);
    name->setText(u"Fossil"_s);
    screen.findChild<QAbstractButton *>(u"btnApplica"_s)->click();

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Error);
    QVERIFY2(m_dialogs.lastMessage().startsWith(kCreateFailed), qPrintable(m_dialogs.lastMessage()));
    if (!reason.isEmpty())
        QVERIFY2(m_dialogs.lastMessage().contains(reason), qPrintable(m_dialogs.lastMessage()));
    QVERIFY(!messageTexts(m_dialogs).contains(kCreated));
    // The screen stays open and keeps the typed name, so the user can try again.
    QVERIFY(screen.isVisible());
    QCOMPARE(name->text(), u"Fossil"_s);
    const FolderSnapshot after = FolderSnapshot::take(folder());
    QVERIFY2(after == before, qPrintable(FolderSnapshot::describeChanges(before, after)));
}

void TestWriteFailures::deleteCatalog_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::newRow("read-only program folder") << Failure::ReadOnlyFolder;
    // The file itself held by a mount: the system refuses to remove it, as
    // it does for a file in use elsewhere.
    QTest::newRow("catalog file held") << Failure::ReadOnlyFile;
}

void TestWriteFailures::deleteCatalog()
{
    QFETCH(Failure, failure);
    // For the held-file row, the bind mount lies on Base.pkm itself.
    if (!arrange(failure) || !breakWriting(failure, u"Base.pkm"_s))
        QSKIP(qPrintable(m_whyNot));
    const FolderSnapshot before = FolderSnapshot::take(folder());

    TfrmApriCatalogo screen(context());
    screen.show();
    // Waits until the window is on screen before using its list.
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    auto *list = screen.findChild<QListWidget *>(u"lstFiles"_s);
    const QList<QListWidgetItem *> items = list->findItems(u"Base.pkm"_s, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    list->setCurrentItem(items.constFirst());
    // Queued Yes answers the confirmation question that comes before the delete.
    m_dialogs.answers.enqueue(Dialogs::Answer::Yes);

    screen.findChild<QAbstractButton *>(u"btnElimina"_s)->click();

    QCOMPARE(m_dialogs.messages.size(), 2); // the confirmation, then the failure
    QCOMPARE(m_dialogs.messages.constFirst().kind, Dialogs::Kind::Question);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Error);
    QVERIFY2(m_dialogs.lastMessage().startsWith(kDeleteFailed), qPrintable(m_dialogs.lastMessage()));
    QVERIFY(!messageTexts(m_dialogs).contains(kDeleted));
    // The catalog is still listed after the failed delete.
    QVERIFY(!list->findItems(u"Base.pkm"_s, Qt::MatchExactly).isEmpty());
    const FolderSnapshot after = FolderSnapshot::take(folder());
    QVERIFY2(after == before, qPrintable(FolderSnapshot::describeChanges(before, after)));
}

// ---------------------------------------------------------------- password

void TestWriteFailures::changePassword_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::newRow("read-only program folder") << Failure::ReadOnlyFolder;
    QTest::newRow("read-only store file") << Failure::ReadOnlyFile;
    QTest::newRow("full disk") << Failure::FullDisk;
    QTest::newRow("no file entry left") << Failure::NoFileEntries;
}

void TestWriteFailures::changePassword()
{
    QFETCH(Failure, failure);
    // For the ReadOnlyFile row, the bind mount covers the password store.
    if (!arrange(failure) || !breakWriting(failure, u"unins000.dll"_s))
        QSKIP(qPrintable(m_whyNot));
    const FolderSnapshot before = FolderSnapshot::take(folder());

    TfrmCambiaPassword screen(context());
    screen.show();
    // The new password and its confirmation match, so the only thing left to fail is the write.
    const std::pair<const char *, QString> boxes[] = {
        {"txtPasswordOld", u"primaveralunga"_s}, {"txtPasswordNew", u"estate"_s}, {"txtConferma", u"estate"_s}};
    for (const auto &[name, text] : boxes)
        screen.findChild<QLineEdit *>(QLatin1StringView(name))->setText(text);
    screen.findChild<QAbstractButton *>(u"cmdOK"_s)->click();

    // Exactly one message, the password-change failure, shown as a plain message.
    QCOMPARE(messageTexts(m_dialogs), QStringList{kPasswordFailed});
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Plain);
    QVERIFY(!messageTexts(m_dialogs).contains(kPasswordChanged));
    QVERIFY(screen.isVisible());
    // All three boxes keep their text after the failure.
    for (const auto &[name, text] : boxes)
        QCOMPARE(screen.findChild<QLineEdit *>(QLatin1StringView(name))->text(), text);
    const FolderSnapshot after = FolderSnapshot::take(folder());
    QVERIFY2(after == before, qPrintable(FolderSnapshot::describeChanges(before, after)));
}

// ---------------------------------------------------------------- export

void TestWriteFailures::exportSpreadsheet_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<bool>("existing");
    // Exports fail into a read-only folder, over a read-only file, on a full disk, and with no
    // file entries left; the last is tried only over an existing export.
    QTest::newRow("read-only program folder, first export") << Failure::ReadOnlyFolder << false;
    QTest::newRow("read-only program folder, over an export") << Failure::ReadOnlyFolder << true;
    QTest::newRow("read-only export file") << Failure::ReadOnlyFile << true;
    QTest::newRow("full disk, first export") << Failure::FullDisk << false;
    QTest::newRow("full disk, over an export") << Failure::FullDisk << true;
    QTest::newRow("no file entry left, over an export") << Failure::NoFileEntries << true;
}

void TestWriteFailures::exportSpreadsheet()
{
    QFETCH(Failure, failure);
    QFETCH(bool, existing);
    if (!arrange(failure))
        QSKIP(qPrintable(m_whyNot));
    if (existing)
        writeFile(u"Archivio_Carte.xls"_s, "l'esportazione di ieri");
    // The grid is filled before the disk gives out.
    TfrmExpCartoline screen(context(), folder() + u"Base.pkm"_s);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QVERIFY(screen.findChild<QAbstractButton *>(u"cmdEsporta"_s)->isEnabled());
    // For the ReadOnlyFile row, the bind mount covers the export file.
    if (!breakWriting(failure, u"Archivio_Carte.xls"_s))
        QSKIP(qPrintable(m_whyNot));
    const FolderSnapshot before = FolderSnapshot::take(folder());
    m_dialogs.clear();

    QTest::mouseClick(screen.findChild<QAbstractButton *>(u"cmdEsporta"_s), Qt::LeftButton);

    // The screen's own question is shown first and the failure second, in that order.
    QCOMPARE(messageTexts(m_dialogs), (QStringList{TfrmExpCartoline::exportQuestion(), kExportFailed}));
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Error);
    QVERIFY(!messageTexts(m_dialogs).contains(kExportDone));
    // No attempt was made to open the exported file.
    QVERIFY(m_dialogs.openedUrls.isEmpty());
    QVERIFY(screen.isVisible());
    const FolderSnapshot after = FolderSnapshot::take(folder());
    QVERIFY2(after == before, qPrintable(FolderSnapshot::describeChanges(before, after)));
}

// ---------------------------------------------------------------- attachments

void TestWriteFailures::attachFile_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("name");
    // certificato.pdf is already in Documenti_Allegati: the user agrees to
    // replace it.
    QTest::newRow("read-only program folder, new name") << Failure::ReadOnlyFolder << u"perizia.pdf"_s;
    // Attaching fails with a new name and when replacing, against a read-only folder, a read-only
    // copy, a full disk, and no file entries left.
    QTest::newRow("read-only program folder, replacing") << Failure::ReadOnlyFolder << u"certificato.pdf"_s;
    QTest::newRow("read-only copy, replacing") << Failure::ReadOnlyFile << u"certificato.pdf"_s;
    QTest::newRow("full disk, new name") << Failure::FullDisk << u"perizia.pdf"_s;
    QTest::newRow("full disk, replacing") << Failure::FullDisk << u"certificato.pdf"_s;
    QTest::newRow("no file entry left, new name") << Failure::NoFileEntries << u"perizia.pdf"_s;
    QTest::newRow("no file entry left, replacing") << Failure::NoFileEntries << u"certificato.pdf"_s;
}

void TestWriteFailures::attachFile()
{
    QFETCH(Failure, failure);
    QFETCH(QString, name);
    if (!arrange(failure))
        QSKIP(qPrintable(m_whyNot));
    // The chosen file lies outside the program folder, on a disk with room.
    const QString chosen = m_root->path() + u"/scelti/"_s + name;
    QVERIFY(QDir().mkpath(m_root->path() + u"/scelti"_s));
    {
        QFile source(chosen);
        QVERIFY(source.open(QIODevice::WriteOnly));
        // 8 KiB of content, on the ordinary disk outside the program folder.
        QVERIFY(source.write(QByteArray(8 * 1024, 'p')) == 8 * 1024);
    }
    // Traced: certificato.pdf is seeded, so it is true and the replace question is expected before
    // the failure; perizia.pdf is not, so only the failure is expected.
    const bool replacing = QFile::exists(folder() + u"Documenti_Allegati/"_s + name);
    if (!breakWriting(failure, u"Documenti_Allegati/"_s + name))
        QSKIP(qPrintable(m_whyNot));
    const FolderSnapshot before = FolderSnapshot::take(folder());

    TfrmAllegaCartella screen(context(), nullptr);
    TfrmAllegaCartella::Values values;
    // Slot 0 starts with a name and a description, shown in txtFile01 and txtDesc01.
    values.files[0] = u"ricevuta.pdf"_s;
    values.descriptions[0] = u"Ricevuta d'acquisto"_s;
    screen.setValues(values);
    screen.show();
    m_dialogs.clear();
    m_dialogs.fileNames.enqueue(chosen);
    // The picker returns the chosen file and Yes answers the replace question; for a new name the
    // Yes is never asked for.
    m_dialogs.answers.enqueue(Dialogs::Answer::Yes);

    // The browse button of the first slot opens the picker and copies the chosen file.
    screen.findChild<QAbstractButton *>(u"btnSfoglia01"_s)->click();

    const QStringList expected = replacing ? QStringList{kReplaceAttachment, kCopyFailed} : QStringList{kCopyFailed};
    QCOMPARE(messageTexts(m_dialogs), expected);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
    // The slot keeps its name: it never names a file that is not there.
    QCOMPARE(screen.findChild<QLineEdit *>(u"txtFile01"_s)->text(), u"ricevuta.pdf"_s);
    QCOMPARE(screen.findChild<QLineEdit *>(u"txtDesc01"_s)->text(), u"Ricevuta d'acquisto"_s);
    QVERIFY(screen.isVisible());
    const FolderSnapshot after = FolderSnapshot::take(folder());
    QVERIFY2(after == before, qPrintable(FolderSnapshot::describeChanges(before, after)));
}

// QTEST_MAIN creates the QApplication and runs every private slot; the moc include serves the
// Q_OBJECT class declared here.
QTEST_MAIN(TestWriteFailures)
#include "tst_writefailures.moc"
