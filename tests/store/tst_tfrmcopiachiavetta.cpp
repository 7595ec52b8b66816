/*
 * Drives the backup screen against a small program folder built once in initTestCase: forty
 * catalog cards and a front photo of 300000 bytes. Each test picks the destination by queueing a
 * path in FakeDialogs and clicking btnSfoglia. It then starts the copy with btnCopia and waits on
 * the form's BackgroundTask. The shared AppContext points at that folder and at the fake dialogs.
 * init clears the dialog record, so each test reads only its own messages.
 */
#include "base/backgroundtask.h"
#include "store/programfolder.h"
#include "store/tfrmcopiachiavetta.h"
#include "support/controls.h"
#include "support/fakedialogs.h"
#include "support/samplefolder.h"
#include "support/scratchmount.h"
#include "support/testfiles.h"
#include "support/workgate.h"

#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::child;

// "Copia su chiavetta": the verified backup of the program folder into a
// folder chosen through the dialog seam, stopped or failed without leaving
// half a copy behind.
class TestTfrmCopiaChiavetta final : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_folder;
    FakeDialogs m_dialogs;
    AppContext m_context;

    // Lists only top-level folders that match the backup name pattern. A count of zero after a
    // stop or a failure shows that the partial copy was removed.
    static QStringList backups(const QString &where)
    {
        return QDir(where).entryList({QStringLiteral("Velmira-*")}, QDir::Dirs);
    }

    // The spy is made before btnCopia is clicked, so a task that ends quickly is not missed.
    // Returns false if finished does not arrive within 20 seconds.
    bool copyTo(TfrmCopiaChiavetta &form, const QString &where)
    {
        m_dialogs.fileNames.enqueue(where);
        child<QPushButton>(&form, "btnSfoglia")->click();
        QSignalSpy done(form.task(), &BackgroundTask::finished);
        child<QPushButton>(&form, "btnCopia")->click();
        return done.wait(20000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_folder = m_dir.filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(m_folder));
        const ProgramFolder folder(m_folder);
        QList<TScheda> cards;
        for (int i = 0; i < 40; ++i)
            cards.append(SampleFolder::card({{TScheda::Titolo, QStringLiteral("Carta %1").arg(i)}}));
        QVERIFY(TestFiles::writeRecords(folder.catalogPath(QStringLiteral("Base.pkm")), cards));
        QVERIFY(folder.ensurePhotosFolder());
        QVERIFY(TestFiles::writeBytes(folder.frontPhotoPath(QStringLiteral("Base"), QStringLiteral("1")),
                                      QByteArray(300000, 'j')));
        m_context.programFolder = m_folder;
        m_context.dialogs = &m_dialogs;
    }

    void init() { m_dialogs.clear(); }

    void noFolderChosen()
    {
        TfrmCopiaChiavetta form(m_context);
        child<QPushButton>(&form, "btnCopia")->click();
        QVERIFY(!form.task()->isRunning());
        QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
    }

    void copiesAndVerifies()
    {
        QTemporaryDir stick;
        TfrmCopiaChiavetta form(m_context);
        QVERIFY(copyTo(form, stick.path()));
        // The first file request must have asked for a folder, not a file.
        QCOMPARE(m_dialogs.fileRequests.constFirst().folder, true);
        QCOMPARE(form.lastResult().outcome, FolderBackup::Result::Outcome::Verified);
        const QStringList made = backups(stick.path());
        QCOMPARE(made.size(), 1);
        QCOMPARE(TestFiles::contents(stick.filePath(made.first() + QStringLiteral("/Base.pkm"))),
                 TestFiles::contents(ProgramFolder(m_folder).catalogPath(QStringLiteral("Base.pkm"))));
        QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Information);
    }

    void stoppedHalfWayLeavesNoCopy()
    {
        QTemporaryDir stick;
        TfrmCopiaChiavetta form(m_context);
        // The gate holds the worker at its first progress report that has some work done. That way
        // the stop arrives while the copy is under way.
        WorkGate gate(form.task(), [](qint64 done, qint64) { return done > 0; });
        m_dialogs.fileNames.enqueue(stick.path());
        child<QPushButton>(&form, "btnSfoglia")->click();
        QSignalSpy done(form.task(), &BackgroundTask::finished);
        child<QPushButton>(&form, "btnCopia")->click();
        QVERIFY(gate.waitUntilHeld());
        QCOMPARE(backups(stick.path()).size(), 1); // under way
        // The stop is pressed while the worker is held. Opening the gate afterwards lets the
        // worker run on to its end with the request already made.
        child<QPushButton>(&form, "btnInterrompi")->click();
        gate.open();
        QVERIFY(done.wait(20000));
        QCOMPARE(form.lastResult().outcome, FolderBackup::Result::Outcome::Cancelled);
        QVERIFY(backups(stick.path()).isEmpty());
    }

    void fullStickSaysSoAndLeavesNoCopy()
    {
        QTemporaryDir stick;
        QString why;
        // A 64 KiB filesystem cannot hold the 300000-byte photo, so the copy must fail part way.
        // Where the mount cannot be made, the test is skipped with the reason returned in why.
        std::unique_ptr<ScratchMount> mount = ScratchMount::tmpfs(stick.path(), 64 * 1024, &why);
        if (!mount)
            QSKIP(qPrintable(why));
        // The guard runs after the form, which is declared later, is destroyed. It runs before the
        // temporary directory is removed, so the mount is gone before its mount point is deleted.
        auto unmount = qScopeGuard([&] { mount.reset(); });
        TfrmCopiaChiavetta form(m_context);
        QVERIFY(copyTo(form, stick.path()));
        QCOMPARE(form.lastResult().outcome, FolderBackup::Result::Outcome::CopyFailed);
        QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Error);
        QVERIFY(m_dialogs.lastMessage().startsWith(QStringLiteral("Attenzione: la copia non è riuscita (")));
        QVERIFY(backups(stick.path()).isEmpty());
    }
};

QTEST_MAIN(TestTfrmCopiaChiavetta)
#include "tst_tfrmcopiachiavetta.moc"
