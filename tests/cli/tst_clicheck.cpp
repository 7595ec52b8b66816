/*
 * Tests the check command, run in-process through runCli on the sample catalog. A sound catalog
 * gives one summary line and Success. A damaged folder gives one line per problem and Failure. A
 * named catalog that does not exist is reported on err. The damaging tests compare a
 * FolderSnapshot before and after to show that check changes nothing on disk.
 */
#include "clifixture.h"
#include "support/foldersnapshot.h"

#include <QTest>

using namespace CliFixture;

// velmira-cli check: each problem on a line of its own, in its words, and
// the exit code that says whether there were any.
class TestCliCheck final : public QObject
{
    Q_OBJECT

private:
    // Overwrites bytes in place at offset. It returns false when the open or seek fails or the
    // write is short.
    static bool patch(const QString &path, qint64 offset, const QByteArray &bytes)
    {
        QFile f(path);
        return f.open(QIODevice::ReadWrite) && f.seek(offset) && f.write(bytes) == bytes.size();
    }

private slots:
    void cleanCatalog()
    {
        QTemporaryDir dir;
        QVERIFY(writeSoundCatalog(dir.path()) && writeStore(dir.path()));
        QString out;
        QCOMPARE(runCli(dir.path(), {QStringLiteral("check")}, &out), int(CliApp::Success));
        QCOMPARE(out, QStringLiteral("Base.pkm: 3 schede, nessun problema.\n"));
    }

    void everyProblemInItsWords()
    {
        QTemporaryDir dir;
        QVERIFY(writeSoundCatalog(dir.path()) && writeStore(dir.path()));
        const ProgramFolder pf(dir.path());
        const QString path = pf.catalogPath(QStringLiteral("Base.pkm"));
        // Record 2 starts one RecordSize in. Byte 200 at the Titolo offset is reported as a length
        // of 200 beyond the 120-character capacity.
        QVERIFY(patch(path, TScheda::RecordSize + TScheda::offset(TScheda::Titolo), QByteArray(1, char(200))));
        // The string is split into three literals so the hex escapes stop where intended. The
        // bytes give Note a length of 3 followed by 'a', 0x8D and 'b', and 0x8D has no
        // Windows-1252 character.
        QVERIFY(patch(path, 2 * TScheda::RecordSize + TScheda::offset(TScheda::Note), QByteArray("\x03" "a\x8D" "b", 4)));
        QVERIFY(QFile::remove(pf.backPhotoPath(QStringLiteral("Base"), QStringLiteral("3"))));
        // A front photo for position 7, with only 3 records, is reported as beyond the last
        // record.
        QVERIFY(writeFile(pf.frontPhotoPath(QStringLiteral("Base"), QStringLiteral("7")), "x"));
        QVERIFY(QFile::remove(pf.attachmentPath(QStringLiteral("doc.pdf"))));
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        // 100 extra bytes leave a trailing fragment shorter than a whole record.
        f.write(QByteArray(100, 'x'));
        f.close();
        const FolderSnapshot before = FolderSnapshot::take(dir.path());

        QString out;
        QCOMPARE(runCli(dir.path(), {QStringLiteral("check"), QStringLiteral("Base")}, &out), int(CliApp::Failure));
        // The expected order is the trailing fragment first, then records by number with field
        // problems before a missing photo, then photos beyond the last record.
        QCOMPARE(out,
                 QStringLiteral(
                     "Base.pkm: 3 schede, 6 problemi:\n"
                     "  frammento finale di 100 byte dopo l'ultima scheda (non è una scheda intera)\n"
                     "  scheda 2, campo Nome carta (Titolo): lunghezza 200 oltre la capacità di 120 caratteri\n"
                     "  scheda 2, campo Nome 1° file allegato (File01): manca il file allegato \"doc.pdf\"\n"
                     "  scheda 3, campo Note (Note): byte 0x8D, senza carattere in Windows-1252\n"
                     "  scheda 3: manca la foto retro (Base_Foto_B_3.jpg)\n"
                     "  foto Base_Foto_A_7.jpg della posizione 7, oltre l'ultima scheda\n"));
        // check only reads: it repairs nothing, not even the fragment.
        QCOMPARE(FolderSnapshot::take(dir.path()), before);
    }

    void missingCatalogIsNotCreated()
    {
        QTemporaryDir dir;
        QVERIFY(writeSoundCatalog(dir.path()) && writeStore(dir.path()));
        const FolderSnapshot before = FolderSnapshot::take(dir.path());
        QString out, err;
        // Base is still checked and printed on out, the missing name goes to err, and the exit
        // code is Failure.
        QCOMPARE(
            runCli(dir.path(), {QStringLiteral("check"), QStringLiteral("Base"), QStringLiteral("Altro")}, &out, &err),
            int(CliApp::Failure));
        QCOMPARE(err, QStringLiteral("Attenzione: l'archivio \"Altro\" non esiste nella cartella del programma.\n"));
        QVERIFY(out.contains(QStringLiteral("nessun problema")));
        // Nothing is created for the missing "Altro".
        QCOMPARE(FolderSnapshot::take(dir.path()), before);
    }
};

QTEST_GUILESS_MAIN(TestCliCheck)
#include "tst_clicheck.moc"
