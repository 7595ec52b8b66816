/*
 * Each test writes a two-card Base catalog into a fresh temporary program folder, may keep a
 * forced safety copy and damage the catalog, then runs StartupCheck against a shown launcher
 * widget until its background task finishes. The check answers through the FakeDialogs queue and
 * through the restore opener, which runCheck swaps for a recorder of catalog names, so no real
 * screen opens. Every damaged case compares the catalog bytes before and after, so the check must
 * only read. With the launcher hidden, the message waits until the launcher is shown and the
 * check's posted meta-calls are delivered.
 */
#include "app/startupcheck.h"
#include "base/backgroundtask.h"
#include "store/programfolder.h"
#include "store/safetycopies.h"
#include "support/fakedialogs.h"
#include "support/samplefolder.h"
#include "support/testfiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// The look over the catalogs after the password: a damaged catalog is said
// over the launcher and its restore offered when a copy holds it; a clean
// folder says nothing; nothing is changed.
class TestStartupCheck final : public QObject
{
    Q_OBJECT

private:
    // Recreated in init, so each test starts with an empty program folder that holds the catalog
    // and any safety copies.
    std::unique_ptr<QTemporaryDir> m_dir;
    FakeDialogs m_dialogs;
    AppContext m_context;
    std::unique_ptr<QWidget> m_launcher;
    QStringList m_opened; // catalogs the restore screen was opened on

    // Path of the Base catalog as ProgramFolder lays it out under the temporary folder; every test
    // writes, damages and compares the catalog through it.
    QString base() const { return ProgramFolder(m_dir->path()).catalogPath(QStringLiteral("Base.pkm")); }

    void runCheck(StartupCheck &check)
    {
        // Set before start so a restore offer is recorded rather than opening a screen; the
        // QCOMPARE checks that the offer is parented on the launcher given to the check.
        check.setRestoreOpener([this](QWidget *parent, const QString &catalog) {
            QCOMPARE(parent, m_launcher.get());
            m_opened.append(catalog);
        });
        // The spy exists before start, so a finished signal emitted early is still caught; the
        // 20-second wait fails the test if the check never ends.
        QSignalSpy done(check.task(), &BackgroundTask::finished);
        check.start();
        QVERIFY(done.wait(20000));
    }

    void keepACopy()
    {
        // The tests that offer a restore depend on a copy holding the catalog, so the outcome must
        // be Made; the fixed moment makes every run pass the same time.
        SafetyCopies::Options force;
        force.force = true;
        QCOMPARE(SafetyCopies(m_dir->path()).make(QDateTime(QDate(2026, 3, 14), QTime(9, 0)), force).outcome,
                 SafetyCopies::Result::Outcome::Made);
    }

    // A card saved half way: 100 bytes after the last whole card.
    void damage()
    {
        QFile file(base());
        QVERIFY(file.open(QIODevice::Append));
        // The 100 appended bytes reappear as the 100-byte final fragment in both damaged-catalog
        // messages.
        QCOMPARE(file.write(QByteArray(100, '\x7f')), 100);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_dialogs.clear();
        m_opened.clear();
        m_context.programFolder = m_dir->path();
        m_context.dialogs = &m_dialogs;
        // Shown, because the check speaks over the launcher only while it is visible (see
        // saidWhenBackAtTheLauncher).
        m_launcher = std::make_unique<QWidget>();
        m_launcher->show();
        // Two cards give a valid catalog that damage() and the field overwrites then corrupt.
        QVERIFY(TestFiles::writeRecords(base(), {SampleFolder::card({{TScheda::Titolo, QStringLiteral("Mew")}}),
                                                 SampleFolder::card({{TScheda::Titolo, QStringLiteral("Onix")}})}));
    }

    void cleanup() { m_launcher.reset(); }

    void cleanFolderSaysNothing()
    {
        keepACopy();
        StartupCheck check(m_context, m_launcher.get());
        runCheck(check);
        // A clean catalog with a copy at hand yields neither a message nor a restore offer.
        QVERIFY(m_dialogs.messages.isEmpty());
        QVERIFY(m_opened.isEmpty());
    }

    void damagedCatalogWithACopyIsOffered_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void damagedCatalogWithACopyIsOffered()
    {
        QFETCH(bool, yes);
        keepACopy();
        damage();
        // The snapshot is taken after the damage, so the final compare proves that neither answer
        // changed the damaged bytes.
        const QByteArray before = TestFiles::contents(base());
        // One answer for the single question; Yes must call the opener once for Base.pkm, and No
        // must not call it.
        m_dialogs.answers.enqueue(yes ? Dialogs::Answer::Yes : Dialogs::Answer::No);
        StartupCheck check(m_context, m_launcher.get());
        runCheck(check);
        QCOMPARE(m_dialogs.messages.size(), 1);
        QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Question);
        QCOMPARE(m_dialogs.lastMessage(),
                 QStringLiteral("Attenzione: l'archivio Base risulta danneggiato:\r\n\r\n- frammento finale di 100 "
                                "byte dopo l'ultima scheda (non è una scheda intera)\r\n\r\nL'archivio non è stato "
                                "modificato. Si vuole aprire la finestra Ripristina per rimetterlo com'era in una "
                                "copia di sicurezza?"));
        QCOMPARE(m_opened, yes ? QStringList{QStringLiteral("Base.pkm")} : QStringList());
        QCOMPARE(TestFiles::contents(base()), before);
    }

    void damagedCatalogWithoutACopy()
    {
        damage();
        // Many problems are summed up after the first five.
        QFile file(base());
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Writes the byte 255 at the start of six fields of card 1, read as lengths beyond each
        // capacity; with the fragment that is seven problems, of which five are listed and the
        // other 2 summed up.
        for (const TScheda::Field f : {TScheda::Anno, TScheda::Valore, TScheda::Titolo, TScheda::Tipologia,
                                       TScheda::Serie, TScheda::Dimensioni}) {
            QVERIFY(file.seek(TScheda::offset(f)));
            QCOMPARE(file.write(QByteArray(1, char(255))), 1);
        }
        file.close();
        const QByteArray before = TestFiles::contents(base());
        StartupCheck check(m_context, m_launcher.get());
        runCheck(check);
        QCOMPARE(m_dialogs.messages.size(), 1);
        // With no copy there is nothing to restore, so the check only warns and the opener stays
        // unused.
        QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
        QCOMPARE(m_dialogs.lastMessage(),
                 QStringLiteral("Attenzione: l'archivio Base risulta danneggiato:\r\n\r\n"
                                "- frammento finale di 100 byte dopo l'ultima scheda (non è una scheda intera)\r\n"
                                "- scheda 1, campo \"Nome carta\": lunghezza 255 oltre la capacità di 120 caratteri\r\n"
                                "- scheda 1, campo \"Set\": lunghezza 255 oltre la capacità di 50 caratteri\r\n"
                                "- scheda 1, campo \"Numero carta\": lunghezza 255 oltre la capacità di 50 caratteri\r\n"
                                "- scheda 1, campo \"Anno di uscita\": lunghezza 255 oltre la capacità di 4 caratteri\r\n"
                                "- e altri 2 problemi\r\n\r\n"
                                "Non esiste una copia di sicurezza di questo archivio, che non è stato modificato. Per "
                                "un esame completo usare da un terminale il comando velmira-cli check \"Base\"."));
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(TestFiles::contents(base()), before);
    }

    // Found while the collector is in another screen: said when the
    // launcher is shown again, not over that screen.
    void saidWhenBackAtTheLauncher()
    {
        keepACopy();
        damage();
        // Hidden before the check starts, so when the task finishes there is no visible launcher
        // to speak over.
        m_launcher->hide();
        StartupCheck check(m_context, m_launcher.get());
        runCheck(check);
        QVERIFY(m_dialogs.messages.isEmpty());
        m_launcher->show();
        // The report reaches the dialogs only once the check's posted meta-calls are delivered
        // here, after the launcher is visible again.
        QCoreApplication::sendPostedEvents(&check, QEvent::MetaCall);
        QCOMPARE(m_dialogs.messages.size(), 1);
        QCOMPARE(m_opened, QStringList{QStringLiteral("Base.pkm")});
        // Once only.
        m_launcher->hide();
        // A second hide and show, with its own flush, must add no message, so the pending report
        // is spent by its first delivery.
        m_launcher->show();
        QCoreApplication::sendPostedEvents(&check, QEvent::MetaCall);
        QCOMPARE(m_dialogs.messages.size(), 1);
    }
};

QTEST_MAIN(TestStartupCheck)
#include "tst_startupcheck.moc"
