/*
 * Tests SafetyCopies, which keeps timestamped, self-contained copies of the catalogs in the
 * program folder, together with the photos and attachments their cards refer to. make copies only
 * when something changed, and where the file system allows it links unchanged files to the
 * previous copy. list reads the copies back newest first, with their catalogs, card counts, file
 * lists and hash kind. restore checks a copy, keeps the present state as a new copy, then replaces
 * the catalog and its files. Each test starts from a fresh temporary program folder holding a
 * three-card catalog, photos for two of its cards, one orphan photo and two attachments, only one
 * of which any card names.
 */
#include "store/programfolder.h"
#include "store/safetycopies.h"
#include "support/samplefolder.h"
#include "support/scratchmount.h"
#include "support/testfiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

using Outcome = SafetyCopies::Result::Outcome;

namespace {

// Passed to setLinkFunction so that every link attempt fails, as on a file system without hard
// links, and unchanged files must be copied instead.
bool refuseLinks(const QString &, const QString &)
{
    return false;
}

// Sets a file's modification time to the nanosecond.
bool setModified(const QString &path, qint64 seconds, long nanoseconds)
{
    // utimensat takes the access time first and the modification time second; both are set to the
    // same instant, and flag 0 follows a symbolic link.
    const struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

ino_t inode(const QString &path)
{
    struct stat info {};
    // Returns 0 when stat fails, so two missing files would compare as equal.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

// The automatic safety copies: complete copies of the catalogs with their
// photos and attachments, made only when something changed, hard-linked
// where they may be, checked, rotated, and put back on request.
class TestSafetyCopies final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    // Clock for the copies: next() moves it on 61 seconds before each make and restore, so every
    // copy gets a distinct name at seconds resolution and a later time than the one before.
    QDateTime m_when = QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7));

    ProgramFolder folder() const { return ProgramFolder(m_folder); }
    QString catalog() const { return folder().catalogPath(QStringLiteral("Base.pkm")); }
    // Assigns and returns the new time, so m_when always holds the time of the latest copy.
    QDateTime next() { return m_when = m_when.addSecs(61); }

    // force makes a copy even when nothing changed, which the rotation tests rely on.
    SafetyCopies::Result make(bool force = false)
    {
        SafetyCopies::Options options;
        options.force = force;
        // Each call builds a new SafetyCopies on the folder, so anything carried between calls has
        // to go through disk.
        return SafetyCopies(m_folder).make(next(), options);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_folder = m_dir->filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(m_folder));
        // Card 1 names certificato.pdf. Photos exist for positions 1 and 2, position 9 has a photo
        // but no card, and altro.pdf is named by no card.
        QVERIFY(TestFiles::writeRecords(
            catalog(), {SampleFolder::card({{TScheda::Titolo, QStringLiteral("Pikachu")},
                                            {TScheda::File01, QStringLiteral("certificato.pdf")}}),
                        SampleFolder::card({{TScheda::Titolo, QStringLiteral("Mew")}}),
                        SampleFolder::card({{TScheda::Titolo, QStringLiteral("Eevee")}})}));
        QVERIFY(folder().ensurePhotosFolder());
        QVERIFY(folder().ensureAttachmentsFolder());
        QVERIFY(TestFiles::writeBytes(folder().frontPhotoPath(QStringLiteral("Base"), QStringLiteral("1")), "fronte 1"));
        QVERIFY(TestFiles::writeBytes(folder().backPhotoPath(QStringLiteral("Base"), QStringLiteral("2")), "retro 2"));
        QVERIFY(TestFiles::writeBytes(folder().frontPhotoPath(QStringLiteral("Base"), QStringLiteral("9")), "orfana"));
        QVERIFY(TestFiles::writeBytes(folder().attachmentPath(QStringLiteral("certificato.pdf")), "PDF"));
        QVERIFY(TestFiles::writeBytes(folder().attachmentPath(QStringLiteral("altro.pdf")), "altro"));
    }

    // The link function is a static setting; clearing it here stops one test's refusing function
    // from reaching the next.
    void cleanup() { SafetyCopies::setLinkFunction(nullptr); }

    void firstCopyHoldsTheCatalogsPhotosAndAttachments()
    {
        const SafetyCopies::Result made = make();
        QCOMPARE(made.outcome, Outcome::Made);
        const QList<SafetyCopies::Copy> copies = SafetyCopies(m_folder).list();
        QCOMPARE(copies.size(), 1);
        // The name is the time of the first make, 09:05:07 plus 61 seconds, written as year, month
        // and day, then hours, minutes and seconds.
        QCOMPARE(copies.first().name, QStringLiteral("2026-03-14-090608"));
        QCOMPARE(copies.first().catalogs.size(), 1);
        QCOMPARE(copies.first().catalogs.first().cards, 3);
        const QString copy = copies.first().path;
        QCOMPARE(TestFiles::contents(copy + QStringLiteral("/Base.pkm")), TestFiles::contents(catalog()));
        QCOMPARE(TestFiles::contents(copy + QStringLiteral("/Foto_Carte/Base_Foto_A_1.jpg")), QByteArray("fronte 1"));
        QCOMPARE(TestFiles::contents(copy + QStringLiteral("/Foto_Carte/Base_Foto_B_2.jpg")), QByteArray("retro 2"));
        QCOMPARE(TestFiles::contents(copy + QStringLiteral("/Documenti_Allegati/certificato.pdf")), QByteArray("PDF"));
        // A photo of no card and a file no card names are not the catalog's.
        QVERIFY(!QFile::exists(copy + QStringLiteral("/Foto_Carte/Base_Foto_A_9.jpg")));
        QVERIFY(!QFile::exists(copy + QStringLiteral("/Documenti_Allegati/altro.pdf")));
        // The catalog, two photos and one attachment make four files; the orphan photo and the
        // unnamed attachment are left out.
        QCOMPARE(made.copied, 4);
    }

    // Nothing changed, nothing made; a catalog saved with the same bytes is
    // no change; a photo replaced is.
    void onlyChangesMakeACopy()
    {
        QCOMPARE(make().outcome, Outcome::Made);
        QCOMPARE(make().outcome, Outcome::NothingChanged);
        QFile touched(catalog());
        QVERIFY(touched.open(QIODevice::ReadWrite));
        // A new modification time with the same bytes: the contents are found equal, so no copy is
        // made.
        QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime));
        touched.close();
        QCOMPARE(make().outcome, Outcome::NothingChanged);
        // The photo changes and the catalog's time is bumped, but only the photo's bytes differ,
        // so exactly one file is copied.
        QVERIFY(TestFiles::writeBytes(folder().frontPhotoPath(QStringLiteral("Base"), QStringLiteral("1")), "nuova"));
        QFile again(catalog());
        QVERIFY(again.open(QIODevice::ReadWrite));
        QVERIFY(again.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime));
        again.close();
        const SafetyCopies::Result made = make();
        QCOMPARE(made.outcome, Outcome::Made);
        QCOMPARE(made.copied, 1);
        QCOMPARE(SafetyCopies(m_folder).list().size(), 2);
    }

    // Unchanged files are the previous copy's bytes under another name where
    // links work, copies where they do not; either way each copy stands
    // alone.
    void linksWhereTheFileSystemAllows_data()
    {
        QTest::addColumn<bool>("links");
        QTest::newRow("links") << true;
        QTest::newRow("no links (FAT)") << false;
    }

    void linksWhereTheFileSystemAllows()
    {
        QFETCH(bool, links);
        if (!links)
            SafetyCopies::setLinkFunction(refuseLinks);
        QCOMPARE(make().outcome, Outcome::Made);
        // The catalog now has a single card, still naming certificato.pdf, at position 1, so photo
        // B_2 is no longer part of it.
        QVERIFY(TestFiles::writeRecords(catalog(), {SampleFolder::card({{TScheda::Titolo, QStringLiteral("Solo")},
                                                                        {TScheda::File01,
                                                                         QStringLiteral("certificato.pdf")}})}));
        const SafetyCopies::Result second = make();
        QCOMPARE(second.outcome, Outcome::Made);
        // With links, the unchanged front photo and attachment are linked to the first copy, two
        // files, while the new catalog is written out; without links nothing is linked.
        QCOMPARE(second.linked, links ? 2 : 0);
        const QList<SafetyCopies::Copy> copies = SafetyCopies(m_folder).list();
        QCOMPARE(copies.size(), 2);
        const QString photo = QStringLiteral("/Foto_Carte/Base_Foto_A_1.jpg");
        // A shared inode means one file on disk under two names.
        QCOMPARE(inode(copies.at(0).path + photo) == inode(copies.at(1).path + photo), links);
        // The older copy gone, the newer one is still whole.
        QVERIFY(QDir(copies.at(1).path).removeRecursively());
        QCOMPARE(TestFiles::contents(copies.at(0).path + photo), QByteArray("fronte 1"));
        QCOMPARE(TestFiles::contents(copies.at(0).path + QStringLiteral("/Base.pkm")), TestFiles::contents(catalog()));
    }

    void rotationKeepsTheNumberSet()
    {
        // Twelve forced copies against the default limit of ten: the two oldest go.
        for (int i = 0; i < 12; ++i)
            QCOMPARE(make(true).outcome, Outcome::Made);
        QList<SafetyCopies::Copy> copies = SafetyCopies(m_folder).list();
        QCOMPARE(copies.size(), 10);
        // The newest copy comes first and carries the latest time.
        QCOMPARE(copies.first().when, m_when);
        const QString settings = SafetyCopies(m_folder).root() + QStringLiteral("/impostazioni.ini");
        // The number kept is read from impostazioni.ini under copie/numero, and it is 10 at this
        // point.
        QCOMPARE(QSettings(settings, QSettings::IniFormat).value(QStringLiteral("copie/numero")).toInt(), 10);
        QSettings(settings, QSettings::IniFormat).setValue(QStringLiteral("copie/numero"), 3);
        const SafetyCopies::Result made = make(true);
        // With the limit lowered to 3, the ten existing copies plus the new one make eleven, so
        // eight are removed.
        QCOMPARE(made.removed, 8);
        copies = SafetyCopies(m_folder).list();
        QCOMPARE(copies.size(), 3);
        QCOMPARE(copies.first().when, m_when);
    }

    // A copy the disk has no room for is removed, and no older copy goes.
    void failedCopyDeletesNothing()
    {
        const QString root = SafetyCopies(m_folder).root();
        QVERIFY(QDir().mkpath(root));
        QString why;
        // A 256 KiB tmpfs is mounted over the copies root so that space runs out; the test is
        // skipped where such a mount cannot be made.
        std::unique_ptr<ScratchMount> disk = ScratchMount::tmpfs(root, 256 * 1024, &why);
        if (!disk)
            QSKIP(qPrintable(why));
        // Ten small copies fit; the hundred-card catalog written next is too large for what is
        // left.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(make(true).outcome, Outcome::Made);
        const QStringList before = QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QList<TScheda> many;
        for (int i = 0; i < 100; ++i)
            many.append(SampleFolder::card({{TScheda::Titolo, QStringLiteral("Carta %1").arg(i)}}));
        QVERIFY(TestFiles::writeRecords(catalog(), many));
        const SafetyCopies::Result failed = make();
        QCOMPARE(failed.outcome, Outcome::Failed);
        // Running out of space is reported as a System problem, naming the failed file relative to
        // the copy.
        QCOMPARE(failed.problem, SafetyCopies::Result::Problem::System);
        QCOMPARE(failed.failedPath, QStringLiteral("Base.pkm"));
        // The half-made copy is gone and no rotation ran: the root lists exactly the same entries
        // as before.
        QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QCOMPARE(SafetyCopies(m_folder).list().size(), 10);
    }

    // A damaged catalog put back from a copy; the damaged one kept first.
    void restoreKeepsTheReplacedVersion()
    {
        const QByteArray good = TestFiles::contents(catalog());
        QCOMPARE(make().outcome, Outcome::Made);
        const QString name = SafetyCopies(m_folder).list().first().name;
        QFile damaged(catalog());
        // Appending bytes damages the catalog; then photo 1 is changed and photo 3 added, so the
        // restore must both put back and remove photos.
        QVERIFY(damaged.open(QIODevice::Append));
        damaged.write(QByteArray(100, '\x7f'));
        damaged.close();
        const QByteArray bad = TestFiles::contents(catalog());
        QVERIFY(TestFiles::writeBytes(folder().frontPhotoPath(QStringLiteral("Base"), QStringLiteral("1")), "altra"));
        QVERIFY(TestFiles::writeBytes(folder().frontPhotoPath(QStringLiteral("Base"), QStringLiteral("3")), "nuova"));

        const SafetyCopies::Restored restored =
            SafetyCopies(m_folder).restore(name, QStringLiteral("Base.pkm"), next());
        QCOMPARE(restored.outcome, SafetyCopies::Restored::Outcome::Restored);
        QCOMPARE(TestFiles::contents(catalog()), good);
        QCOMPARE(TestFiles::contents(folder().frontPhotoPath(QStringLiteral("Base"), QStringLiteral("1"))),
                 QByteArray("fronte 1"));
        // A photo the copy does not hold is removed, not left beside the restored catalog.
        QVERIFY(!QFile::exists(folder().frontPhotoPath(QStringLiteral("Base"), QStringLiteral("3"))));
        const QList<SafetyCopies::Copy> copies = SafetyCopies(m_folder).list();
        // The restore kept the present state as a new copy, now the newest, holding the damaged
        // catalog and the changed photo.
        QCOMPARE(copies.size(), 2);
        QCOMPARE(copies.first().name, restored.keep.copyName);
        QCOMPARE(TestFiles::contents(copies.first().path + QStringLiteral("/Base.pkm")), bad);
        QCOMPARE(TestFiles::contents(copies.first().path + QStringLiteral("/Foto_Carte/Base_Foto_A_1.jpg")),
                 QByteArray("altra"));
    }

    void damagedCopyIsNotRestored()
    {
        QCOMPARE(make().outcome, Outcome::Made);
        const SafetyCopies::Copy copy = SafetyCopies(m_folder).list().first();
        // Rewriting a file inside the copy no longer matches its recorded hash; the restore names
        // that path and changes nothing.
        QVERIFY(TestFiles::writeBytes(copy.path + QStringLiteral("/Foto_Carte/Base_Foto_A_1.jpg"), "rovinata"));
        const QByteArray before = TestFiles::contents(catalog());
        const SafetyCopies::Restored restored =
            SafetyCopies(m_folder).restore(copy.name, QStringLiteral("Base.pkm"), next());
        QCOMPARE(restored.outcome, SafetyCopies::Restored::Outcome::CopyDamaged);
        QCOMPARE(restored.failedPath, QStringLiteral("Foto_Carte/Base_Foto_A_1.jpg"));
        QCOMPARE(TestFiles::contents(catalog()), before);
        // No copy of the present state was kept either.
        QCOMPARE(SafetyCopies(m_folder).list().size(), 1);
    }

    // A restore from the oldest copy when the number kept is reached: the
    // copy kept first must not push out the copy being read.
    void restoreFromTheOldestCopyAtTheNumberKept()
    {
        QVERIFY(QDir().mkpath(SafetyCopies(m_folder).root()));
        // Only two copies are kept, so the copy the restore keeps first reaches the limit.
        QSettings(SafetyCopies(m_folder).root() + QStringLiteral("/impostazioni.ini"), QSettings::IniFormat)
            .setValue(QStringLiteral("copie/numero"), 2);
        const QByteArray oldest = TestFiles::contents(catalog());
        QCOMPARE(make().outcome, Outcome::Made);
        QVERIFY(TestFiles::writeRecords(catalog(), {SampleFolder::card({{TScheda::Titolo, QStringLiteral("Dopo")}})}));
        QCOMPARE(make().outcome, Outcome::Made);
        const QList<SafetyCopies::Copy> copies = SafetyCopies(m_folder).list();
        QCOMPARE(copies.size(), 2);

        const SafetyCopies::Restored restored =
            SafetyCopies(m_folder).restore(copies.last().name, QStringLiteral("Base.pkm"), next());
        QCOMPARE(restored.outcome, SafetyCopies::Restored::Outcome::Restored);
        // The original three-card catalog comes back.
        QCOMPARE(restored.cards, 3);
        QCOMPARE(TestFiles::contents(catalog()), oldest);
        QCOMPARE(TestFiles::contents(folder().frontPhotoPath(QStringLiteral("Base"), QStringLiteral("1"))),
                 QByteArray("fronte 1"));
        // The next copy brings the number back to the one set.
        QCOMPARE(make(true).outcome, Outcome::Made);
        QCOMPARE(SafetyCopies(m_folder).list().size(), 2);
    }

    // A stop is heeded while the copy is checked and while the present state
    // is kept: nothing replaced, no copy left over. Once replacing has begun
    // the restore goes to its end.
    void restoreStoppedBeforeReplacing_data()
    {
        QTest::addColumn<qint64>("stopAt");
        QTest::addColumn<bool>("stops");
        // The callback returns false at the first report whose done is at or above stopAt: 0 stops
        // at the very first report, 1001 and 2001 stop within the phases the row names give.
        QTest::newRow("checking the copy") << qint64(0) << true;
        QTest::newRow("keeping the present state") << qint64(1001) << true;
        QTest::newRow("replacing") << qint64(2001) << false;
    }

    void restoreStoppedBeforeReplacing()
    {
        QFETCH(qint64, stopAt);
        QFETCH(bool, stops);
        QCOMPARE(make().outcome, Outcome::Made);
        const QString name = SafetyCopies(m_folder).list().first().name;
        const QByteArray good = TestFiles::contents(catalog());
        QVERIFY(TestFiles::writeRecords(catalog(), {SampleFolder::card({{TScheda::Titolo, QStringLiteral("Dopo")}})}));
        const QByteArray now = TestFiles::contents(catalog());

        qint64 last = -1;
        bool ordered = true;
        const SafetyCopies::Restored restored = SafetyCopies(m_folder).restore(
            name, QStringLiteral("Base.pkm"), next(), [&](qint64 done, qint64 total) {
                // Progress must never go back, and the total must always be RestoreSteps.
                ordered = ordered && done >= last && total == SafetyCopies::RestoreSteps;
                last = done;
                return done < stopAt;
            });
        QVERIFY(ordered);
        if (stops) {
            QCOMPARE(restored.outcome, SafetyCopies::Restored::Outcome::Cancelled);
            QCOMPARE(TestFiles::contents(catalog()), now);
            QCOMPARE(SafetyCopies(m_folder).list().size(), 1);
            // Any copy of the present state begun before the stop is removed: one directory, the
            // original copy, remains.
            QCOMPARE(QDir(SafetyCopies(m_folder).root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
        } else {
            QCOMPARE(restored.outcome, SafetyCopies::Restored::Outcome::Restored);
            // A stop asked for once replacing has begun is not heeded: progress runs to the full
            // total.
            QCOMPARE(last, SafetyCopies::RestoreSteps);
            QCOMPARE(TestFiles::contents(catalog()), good);
        }
    }

    // Another program keeping the catalog locked: the present state cannot
    // be read whole, so nothing is kept and nothing replaced.
    void lockedCatalogIsNotReplaced()
    {
        QCOMPARE(make().outcome, Outcome::Made);
        const QString name = SafetyCopies(m_folder).list().first().name;
        QVERIFY(TestFiles::writeRecords(catalog(), {SampleFolder::card({{TScheda::Titolo, QStringLiteral("Dopo")}})}));
        const QByteArray now = TestFiles::contents(catalog());
        // The helper program beside the test binary prints a line reading locked once it holds the
        // catalog; waiting for that line ensures the lock is in place before the restore starts.
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/catalog_locker");
        QVERIFY(QFile::exists(program));
        QProcess locker;
        locker.start(program, {catalog(), QStringLiteral("0")});
        QVERIFY(locker.waitForStarted(10000));
        while (!locker.canReadLine())
            QVERIFY(locker.waitForReadyRead(10000));
        QCOMPARE(locker.readLine().trimmed(), QByteArray("locked"));

        const SafetyCopies::Restored restored =
            SafetyCopies(m_folder).restore(name, QStringLiteral("Base.pkm"), next());
        // The helper is killed right after the restore and awaited, so the lock is gone before the
        // checks.
        locker.kill();
        locker.waitForFinished();
        QCOMPARE(restored.outcome, SafetyCopies::Restored::Outcome::KeepFailed);
        // The failure happens while keeping the present state, so the outcome is KeepFailed and
        // the details are in keep.
        QCOMPARE(restored.keep.problem, SafetyCopies::Result::Problem::CatalogLocked);
        QCOMPARE(restored.keep.failedPath, QStringLiteral("Base.pkm"));
        QCOMPARE(TestFiles::contents(catalog()), now);
        QCOMPARE(SafetyCopies(m_folder).list().size(), 1);
    }
    // A card saved twice within one millisecond, the size the same: the
    // time to the nanosecond tells.
    void changeWithinAMillisecondIsSeen()
    {
        // Both saves fall in the same second, at 100 and then 200 nanoseconds, and Mew becoming
        // Mewtwo leaves the file size unchanged, so only the nanoseconds differ.
        const qint64 second = QDateTime::currentSecsSinceEpoch() - 60;
        QVERIFY(setModified(catalog(), second, 100));
        QCOMPARE(make().outcome, Outcome::Made);
        QCOMPARE(make().outcome, Outcome::NothingChanged);
        QVERIFY(TestFiles::writeRecords(
            catalog(), {SampleFolder::card({{TScheda::Titolo, QStringLiteral("Pikachu")},
                                            {TScheda::File01, QStringLiteral("certificato.pdf")}}),
                        SampleFolder::card({{TScheda::Titolo, QStringLiteral("Mewtwo")}}),
                        SampleFolder::card({{TScheda::Titolo, QStringLiteral("Eevee")}})}));
        QVERIFY(setModified(catalog(), second, 200));
        QCOMPARE(make().outcome, Outcome::Made);
        const QList<SafetyCopies::Copy> copies = SafetyCopies(m_folder).list();
        QCOMPARE(copies.size(), 2);
        QCOMPARE(TestFiles::contents(copies.first().path + QStringLiteral("/Base.pkm")), TestFiles::contents(catalog()));
    }

    // The attachments are read from the catalog as it is copied, chunk by
    // chunk: a card that lies across two chunks names its file all the same.
    void attachmentOfACardAcrossChunks()
    {
        QList<TScheda> cards;
        for (int i = 0; i < 200; ++i)
            cards.append(SampleFolder::card({{TScheda::Titolo, QStringLiteral("Carta %1").arg(i)}}));
        // Cards 78 and 156 hold the 256 KiB and 512 KiB marks.
        cards[77].setText(TScheda::File03, QStringLiteral("certificato.pdf"));
        cards[155].setText(TScheda::File02, QStringLiteral("altro.pdf"));
        QVERIFY(TestFiles::writeRecords(catalog(), cards));
        QCOMPARE(make().outcome, Outcome::Made);
        const SafetyCopies::Copy copy = SafetyCopies(m_folder).list().first();
        QCOMPARE(copy.catalogs.first().cards, 200);
        // The catalog comes first, then photos in card position order (1, 2, 9), then attachments
        // in card order; with 200 cards the photo of position 9 now belongs to a card.
        QCOMPARE(copy.catalogs.first().files,
                 (QStringList{QStringLiteral("Base.pkm"), QStringLiteral("Foto_Carte/Base_Foto_A_1.jpg"),
                              QStringLiteral("Foto_Carte/Base_Foto_B_2.jpg"), QStringLiteral("Foto_Carte/Base_Foto_A_9.jpg"),
                              QStringLiteral("Documenti_Allegati/certificato.pdf"),
                              QStringLiteral("Documenti_Allegati/altro.pdf")}));
        QCOMPARE(TestFiles::contents(copy.path + QStringLiteral("/Documenti_Allegati/altro.pdf")), QByteArray("altro"));
    }

    // Copies made before the hash was named in their index (BLAKE2b) are
    // still checked and put back; the next copy stands on its own.
    void copiesOfTheFormerHashStillRestore()
    {
        const QByteArray good = TestFiles::contents(catalog());
        QCOMPARE(make().outcome, Outcome::Made);
        const SafetyCopies::Copy made = SafetyCopies(m_folder).list().first();
        const QString indexPath = made.path + QStringLiteral("/copia.json");
        QJsonObject index = QJsonDocument::fromJson(TestFiles::contents(indexPath)).object();
        // Dropping algoritmo and rewriting every hash as BLAKE2b-256 makes the index look like one
        // written before the algorithm was recorded.
        index.remove(QStringLiteral("algoritmo"));
        QJsonObject files = index.value(QStringLiteral("file")).toObject();
        for (auto it = files.begin(); it != files.end(); ++it) {
            QJsonObject record = it->toObject();
            const QByteArray bytes = TestFiles::contents(made.path + u'/' + it.key());
            record.insert(QStringLiteral("hash"), QString::fromLatin1(QCryptographicHash::hash(
                                                      bytes, QCryptographicHash::Blake2b_256).toHex()));
            *it = record;
        }
        index.insert(QStringLiteral("file"), files);
        QVERIFY(TestFiles::writeBytes(indexPath, QJsonDocument(index).toJson()));
        // With no algorithm named in the index, list takes the hashes to be BLAKE2b-256.
        QCOMPARE(SafetyCopies(m_folder).list().first().hashKind, FileHash::Kind::Blake2b256);

        QVERIFY(TestFiles::writeRecords(catalog(), {SampleFolder::card({{TScheda::Titolo, QStringLiteral("Dopo")}})}));
        const SafetyCopies::Restored restored =
            SafetyCopies(m_folder).restore(made.name, QStringLiteral("Base.pkm"), next());
        QCOMPARE(restored.outcome, SafetyCopies::Restored::Outcome::Restored);
        // Nothing is linked to a copy hashed with the other algorithm, so the copy kept holds its
        // own bytes.
        QCOMPARE(restored.keep.linked, 0);
        QCOMPARE(TestFiles::contents(catalog()), good);
        // Copies made from now on record XXH3-128.
        QCOMPARE(SafetyCopies(m_folder).list().first().hashKind, FileHash::Kind::Xxh3_128);
    }
};

QTEST_MAIN(TestSafetyCopies)
#include "tst_safetycopies.moc"
