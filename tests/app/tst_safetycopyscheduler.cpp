/*
 * Tests when SafetyCopyScheduler makes safety copies, using a temporary program folder that holds
 * one catalog. At close, the first scheduler makes a copy, and a second scheduler over the same
 * folder finds nothing changed. failureSaidOnce makes the copies' root read-only with a bind
 * mount, runs copyNow on the background task, waits for it to finish, and then expects atClose to
 * show exactly one error. That test is skipped where the mount cannot be made.
 */
#include "app/safetycopyscheduler.h"
#include "base/backgroundtask.h"
#include "store/programfolder.h"
#include "support/fakedialogs.h"
#include "support/samplefolder.h"
#include "support/scratchmount.h"
#include "support/testfiles.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// When the safety copies are made: at close when something changed, off
// the screens' thread; a failure said once.
class TestSafetyCopyScheduler final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    FakeDialogs m_dialogs;
    // init rewrites m_context for each test, pointing it at a fresh folder and the cleared fake
    // dialogs.
    AppContext m_context;

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_dialogs.clear();
        m_context.programFolder = m_dir->path();
        m_context.dialogs = &m_dialogs;
        QVERIFY(TestFiles::writeRecords(ProgramFolder(m_dir->path()).catalogPath(QStringLiteral("Base.pkm")),
                                        {SampleFolder::card({{TScheda::Titolo, QStringLiteral("Mew")}})}));
    }

    void closeCopiesWhatChanged()
    {
        SafetyCopyScheduler scheduler(m_context);
        scheduler.atClose();
        QCOMPARE(scheduler.lastResult().outcome, SafetyCopies::Result::Outcome::Made);
        // The first close leaves exactly one copy in the list.
        QCOMPARE(SafetyCopies(m_dir->path()).list().size(), 1);
        // A brand-new scheduler still reports NothingChanged, so what has changed is judged from
        // outside the first scheduler object.
        SafetyCopyScheduler again(m_context);
        again.atClose();
        QCOMPARE(again.lastResult().outcome, SafetyCopies::Result::Outcome::NothingChanged);
        QCOMPARE(SafetyCopies(m_dir->path()).list().size(), 1);
        QVERIFY(m_dialogs.messages.isEmpty());
    }

    void failureSaidOnce()
    {
        const QString root = SafetyCopies(m_dir->path()).root();
        // The root must exist before it can be bind-mounted read-only.
        QVERIFY(QDir().mkpath(root));
        QString why;
        auto readOnly = ScratchMount::readOnlyBind(root, &why);
        if (!readOnly)
            QSKIP(qPrintable(why));
        SafetyCopyScheduler scheduler(m_context);
        // The spy is made before copyNow, so the finished signal cannot be missed.
        QSignalSpy done(scheduler.task(), &BackgroundTask::finished);
        scheduler.copyNow();
        // Waits up to 20 seconds for the background copy to end.
        QVERIFY(done.wait(20000));
        QCOMPARE(scheduler.lastResult().outcome, SafetyCopies::Result::Outcome::Failed);
        // After the failed copy, atClose must bring the message count to one, not two.
        scheduler.atClose();
        QCOMPARE(m_dialogs.messages.size(), 1);
        QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Error);
        // Only the start of the message is checked, up to the folder that could not be created.
        QVERIFY(m_dialogs.lastMessage().startsWith(
            QStringLiteral("Attenzione: non è stato possibile fare la copia di sicurezza degli archivi (impossibile "
                           "creare la cartella Copie_di_sicurezza")));
    }
};

QTEST_MAIN(TestSafetyCopyScheduler)
#include "tst_safetycopyscheduler.moc"
