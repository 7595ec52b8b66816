/*
 * Drives the restore screen TfrmRipristina end to end over a throwaway program folder. init writes
 * two catalogs with photos and an attachment, then takes two forced safety copies at fixed times,
 * so every test starts from the same four list rows. Each form gets the shared AppContext: its
 * dialogs are FakeDialogs, fed with queued answers and recording every message, and its
 * catalogChanged callback collects paths in m_changed. The form reads and restores on a
 * BackgroundTask, so each step that starts work is followed by settle before anything is checked
 * on disk, in the model, in the messages or in the list of copies.
 */
#include "base/backgroundtask.h"
#include "store/programfolder.h"
#include "store/safetycopies.h"
#include "store/safetycopymodel.h"
#include "store/tfrmripristina.h"
#include "support/controls.h"
#include "support/fakedialogs.h"
#include "support/samplefolder.h"
#include "support/scratchmount.h"
#include "support/testfiles.h"
#include "support/workgate.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::child;

namespace {

// Fixed copy times, the second later than the first, so the newest-first order and the times
// quoted in the expected messages are known in advance.
const QDateTime kFirst(QDate(2026, 3, 14), QTime(9, 5, 7));
const QDateTime kSecond(QDate(2026, 3, 15), QTime(18, 30, 0));

} // namespace

// "Ripristina": the safety copies listed by catalog, one catalog put back
// from a chosen copy after a question that names what is replaced, every
// outcome of the restore said in the collector's words.
class TestTfrmRipristina final : public QObject
{
    Q_OBJECT

private:
    // Recreated in every init, so each test works in a fresh folder; replacing the pointer deletes
    // the previous temporary directory.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    FakeDialogs m_dialogs;
    AppContext m_context;
    // Captured after init writes Base and before the copies are taken, so a successful restore
    // must give back exactly these bytes.
    QByteArray m_good; // Base.pkm as both copies hold it
    QStringList m_changed; // catalogs the screen said it changed

    ProgramFolder folder() const { return ProgramFolder(m_folder); }
    // Rebuilt from m_folder on each call, so it follows the folder of the current test.
    QString base() const { return folder().catalogPath(QStringLiteral("Base.pkm")); }

    static SafetyCopies::Result copyAt(const QString &programFolder, const QDateTime &when)
    {
        // Every copy in these tests is made with force set; init expects Made from both of its
        // calls even though nothing changes between them.
        SafetyCopies::Options force;
        force.force = true;
        return SafetyCopies(programFolder).make(when, force);
    }

    // Waits until the screen has nothing running (a restore is followed by
    // a new reading of the copies).
    static bool settle(TfrmRipristina &form)
    {
        // The loop goes round again when the task is still running after a finished signal, as
        // when a restore is followed by a fresh read of the copies. Each wait gives up after 20
        // seconds and settle returns false, so the caller's QVERIFY fails instead of hanging.
        QSignalSpy done(form.task(), &BackgroundTask::finished);
        while (form.task()->isRunning()) {
            if (!done.wait(20000))
                return false;
        }
        return true;
    }

    static SafetyCopyModel *model(TfrmRipristina &form)
    {
        // Found through the grdCopie view; qobject_cast yields null if the view holds any other
        // kind of model.
        return qobject_cast<SafetyCopyModel *>(child<QTableView>(&form, "grdCopie")->model());
    }

    static const RestoreChoices::Choice *selected(TfrmRipristina &form)
    {
        const QModelIndexList rows = child<QTableView>(&form, "grdCopie")->selectionModel()->selectedRows();
        // Null when nothing is selected, otherwise the choice behind the first selected row, which
        // is how the tests see which copy the form picked.
        return rows.isEmpty() ? nullptr : model(form)->choice(rows.first().row());
    }

    // Base is damaged after both copies: five cards and a fragment, a photo
    // more.
    void damageBase()
    {
        // Five records replace the three that both copies hold, so the restore question counts 5
        // cards against 3.
        QList<TScheda> five;
        for (int i = 0; i < 5; ++i)
            five.append(SampleFolder::card({{TScheda::Titolo, QStringLiteral("Rotta %1").arg(i)}}));
        QVERIFY(TestFiles::writeRecords(base(), five));
        QFile file(base());
        // The 100 bytes appended after the records are the fragment the comment above speaks of.
        QVERIFY(file.open(QIODevice::Append));
        QCOMPARE(file.write(QByteArray(100, '\x7f')), 100);
        file.close();
        // A front photo numbered 5 that no copy holds: it raises the present photo count to 3
        // against the copy's 2, and after a restore it must be gone.
        QVERIFY(TestFiles::writeBytes(folder().frontPhotoPath(QStringLiteral("Base"), QStringLiteral("5")), "nuova"));
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_folder = m_dir->filePath(QStringLiteral("prog"));
        QVERIFY(QDir().mkpath(m_folder));
        // Cleared so recorded messages and unused queued answers do not leak from one test into
        // the next.
        m_dialogs.clear();
        m_context.programFolder = m_folder;
        m_context.dialogs = &m_dialogs;
        m_changed.clear();
        // Every catalog path the form reports as changed lands here; a restore must report Base
        // alone, a refusal or failure nothing.
        m_context.catalogChanged = [this](const QString &catalogPath) { m_changed.append(catalogPath); };

        // Three cards, the first naming an attachment: these are the 3 cards and 1 attachment in
        // the Base list rows.
        QVERIFY(TestFiles::writeRecords(
            base(), {SampleFolder::card({{TScheda::Titolo, QStringLiteral("Pikachu")},
                                         {TScheda::File01, QStringLiteral("certificato.pdf")}}),
                     SampleFolder::card({{TScheda::Titolo, QStringLiteral("Mew")}}),
                     SampleFolder::card({{TScheda::Titolo, QStringLiteral("Eevee")}})}));
        // One card with no photos or attachments, hence the 1, 0 and 0 in the Altro rows.
        QVERIFY(TestFiles::writeRecords(folder().catalogPath(QStringLiteral("Altro.pkm")),
                                        {SampleFolder::card({{TScheda::Titolo, QStringLiteral("Onix")}})}));
        QVERIFY(folder().ensurePhotosFolder());
        QVERIFY(folder().ensureAttachmentsFolder());
        // A front photo for card 1 and a back photo for card 2 are the two photos counted for
        // Base; the attachment is the file the first card names.
        QVERIFY(TestFiles::writeBytes(folder().frontPhotoPath(QStringLiteral("Base"), QStringLiteral("1")), "fronte 1"));
        QVERIFY(TestFiles::writeBytes(folder().backPhotoPath(QStringLiteral("Base"), QStringLiteral("2")), "retro 2"));
        QVERIFY(TestFiles::writeBytes(folder().attachmentPath(QStringLiteral("certificato.pdf")), "PDF"));
        m_good = TestFiles::contents(base());
        // Two copies of two catalogs give the four rows the list tests expect.
        QCOMPARE(copyAt(m_folder, kFirst).outcome, SafetyCopies::Result::Outcome::Made);
        QCOMPARE(copyAt(m_folder, kSecond).outcome, SafetyCopies::Result::Outcome::Made);
    }

    void modelIsSound()
    {
        SafetyCopyModel model;
        // The tester rechecks the model's consistency on every change and reports through QtTest,
        // so setChoices and each filter change below are checked too.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setChoices(RestoreChoices::read(m_folder));
        // 2 copies × 2 catalogs = 4 rows; filtering on Altro.pkm keeps its 2, and an empty catalog
        // removes the filter.
        QCOMPARE(model.rowCount(), 4);
        model.setCatalog(QStringLiteral("Altro.pkm"));
        QCOMPARE(model.rowCount(), 2);
        model.setCatalog({});
        QCOMPARE(model.rowCount(), 4);
    }

    // Every catalog of every copy, newest copy first; the catalog asked for
    // shown alone with its newest copy chosen, or all when no copy has it.
    void listsTheCopies_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("status");
        // Each line is copy time, catalog name without extension, cards, photos and attachments,
        // joined with '|' as the test joins the cells. Newest copy first; within a copy, Altro
        // comes before Base.
        const QStringList all{QStringLiteral("15/03/2026 18:30:00|Altro|1|0|0"),
                              QStringLiteral("15/03/2026 18:30:00|Base|3|2|1"),
                              QStringLiteral("14/03/2026 09:05:07|Altro|1|0|0"),
                              QStringLiteral("14/03/2026 09:05:07|Base|3|2|1")};
        const QString choose = QStringLiteral(
            "Scegliere nell'elenco la copia da cui ripristinare l'archivio, poi premere Ripristina.");
        QTest::newRow("none asked") << QString() << all << QStringLiteral("Tutti gli archivi") << choose;
        // Rows 1 and 3 of the full list are Base in the newer and the older copy.
        QTest::newRow("Base") << QStringLiteral("Base.pkm") << QStringList{all.at(1), all.at(3)}
                              << QStringLiteral("Base") << choose;
        // A catalog no copy holds falls back to the full list, and the status line explains why.
        QTest::newRow("no copy of it")
            << QStringLiteral("Nuovo.pkm") << all << QStringLiteral("Tutti gli archivi")
            << QStringLiteral("Nessuna copia di sicurezza contiene l'archivio Nuovo: l'elenco mostra le copie degli "
                              "altri archivi.");
    }

    void listsTheCopies()
    {
        QFETCH(QString, asked);
        QFETCH(QStringList, lines);
        QFETCH(QString, shown);
        QFETCH(QString, status);
        // The form starts reading the copies as soon as it is built, so it must settle before the
        // model is read.
        TfrmRipristina form(m_context, asked);
        QVERIFY(settle(form));
        SafetyCopyModel *copies = model(form);
        QStringList seen;
        // Each row is flattened into its column texts joined by '|', so the whole table is
        // compared in one QCOMPARE against the expected lines.
        for (int r = 0; r < copies->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < SafetyCopyModel::ColumnCount; ++c)
                cells.append(copies->index(r, c).data().toString());
            seen.append(cells.join(u'|'));
        }
        QCOMPARE(seen, lines);
        QCOMPARE(child<QComboBox>(&form, "cboArchivio")->currentText(), shown);
        QCOMPARE(child<QComboBox>(&form, "cboArchivio")->count(), 3);
        QCOMPARE(child<QLabel>(&form, "lblStato")->text(), status);
        QVERIFY(selected(form));
        // In all three cases the newest copy is the one chosen first.
        QCOMPARE(selected(form)->when, QDateTime(kSecond));
        QVERIFY(child<QPushButton>(&form, "btnRipristina")->isEnabled());
    }

    void noCopiesYet()
    {
        // With the copies root removed there is nothing to list: no rows, Ripristina disabled and
        // a status line saying there are no copies yet.
        QVERIFY(QDir(SafetyCopies(m_folder).root()).removeRecursively());
        TfrmRipristina form(m_context, QStringLiteral("Base.pkm"));
        QVERIFY(settle(form));
        QCOMPARE(model(form)->rowCount(), 0);
        QVERIFY(!child<QPushButton>(&form, "btnRipristina")->isEnabled());
        QVERIFY(child<QLabel>(&form, "lblStato")->text().startsWith(
            QStringLiteral("Non ci sono ancora copie di sicurezza")));
    }

    // The question names the catalog, the copy, the cards and photos now and
    // in the copy; Yes puts the copy back and keeps the damaged one, No
    // changes nothing.
    void restoreAfterTheQuestion_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void restoreAfterTheQuestion()
    {
        QFETCH(bool, yes);
        // Damaged before the form opens, so the question reports the present catalog as 5 cards
        // and 3 photos.
        damageBase();
        const QByteArray damaged = TestFiles::contents(base());
        TfrmRipristina form(m_context, QStringLiteral("Base.pkm"));
        QVERIFY(settle(form));
        // The spy is set before the click so that the restored signal is counted.
        QSignalSpy restored(&form, &TfrmRipristina::restored);
        // The older copy.
        child<QTableView>(&form, "grdCopie")->selectRow(1);
        // The one queued answer is consumed by the question that the click raises.
        m_dialogs.answers.enqueue(yes ? Dialogs::Answer::Yes : Dialogs::Answer::No);
        child<QPushButton>(&form, "btnRipristina")->click();
        // Covers both the restore and the reread of the copies that follows it.
        QVERIFY(settle(form));

        QCOMPARE(m_dialogs.messages.first().kind, Dialogs::Kind::Question);
        // Row 1 is the older copy, so its time is quoted; the present counts are 5 cards and 3
        // photos, the copy's 3 and 2, and 1 attachment.
        QCOMPARE(m_dialogs.messages.first().text,
                 QStringLiteral("Si sta per ripristinare l'archivio Base com'era nella copia di sicurezza del "
                                "14/03/2026 alle 09:05:07.\r\n\r\nL'archivio attuale, con 5 schede e 3 foto, sarà "
                                "sostituito da quello della copia, con 3 schede e 2 foto. Gli allegati nominati dalle "
                                "sue schede (1) sostituiranno i file con lo stesso nome nella cartella "
                                "Documenti_Allegati.\r\n\r\nPrima del ripristino tutti gli archivi, come sono ora, "
                                "vengono conservati in una nuova copia di sicurezza.\r\n\r\nSi conferma il ripristino "
                                "dell'archivio?"));
        // Listed after the work has settled: No leaves the two copies, Yes adds the copy that
        // keeps the present state.
        const QList<SafetyCopies::Copy> copies = SafetyCopies(m_folder).list();
        if (!yes) {
            // On No the question is the only message and nothing on disk, in signals or in
            // m_changed moves.
            QCOMPARE(m_dialogs.messages.size(), 1);
            QCOMPARE(TestFiles::contents(base()), damaged);
            QCOMPARE(copies.size(), 2);
            QCOMPARE(restored.count(), 0);
            QVERIFY(m_changed.isEmpty());
            return;
        }
        QCOMPARE(form.lastRestored().outcome, SafetyCopies::Restored::Outcome::Restored);
        QCOMPARE(TestFiles::contents(base()), m_good);
        // The extra photo is removed, not kept beside the copy's photos.
        QVERIFY(!QFile::exists(folder().frontPhotoPath(QStringLiteral("Base"), QStringLiteral("5"))));
        QCOMPARE(copies.size(), 3);
        // The newest copy holds the damaged bytes: the present state was kept before Base was
        // replaced.
        QCOMPARE(TestFiles::contents(copies.first().path + QStringLiteral("/Base.pkm")), damaged);
        QCOMPARE(restored.count(), 1);
        // The value history is told, as after an import.
        QCOMPARE(m_changed, QStringList{base()});
        QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Information);
        // The kept copy is timed when the restore runs, so its time is read from the list rather
        // than fixed.
        const QString kept = copies.first().when.toString(QStringLiteral("dd/MM/yyyy 'alle' HH:mm:ss"));
        QCOMPARE(m_dialogs.lastMessage(),
                 QStringLiteral("L'archivio Base è stato ripristinato com'era nella copia di sicurezza del 14/03/2026 "
                                "alle 09:05:07: contiene 3 schede.\r\n\r\nLa versione sostituita è conservata nella "
                                "copia di sicurezza del ")
                     + kept + u'.');
        // The list read again shows the copy kept, the restored one chosen.
        QCOMPARE(model(form)->rowCount(), 3);
        QVERIFY(selected(form));
        // After the reread there are three copies of Base, and the one restored from, not the
        // newest, stays chosen.
        QCOMPARE(selected(form)->when, QDateTime(kFirst));
    }

    // A catalog deleted by mistake comes back from its copy.
    void deletedCatalogComesBack()
    {
        // Base is gone from the program folder but both copies still hold it, so it is still
        // offered.
        QVERIFY(QFile::remove(base()));
        TfrmRipristina form(m_context, QStringLiteral("Base.pkm"));
        QVERIFY(settle(form));
        // No answer is queued here, yet the test expects the restore to go ahead.
        child<QPushButton>(&form, "btnRipristina")->click();
        QVERIFY(settle(form));
        // Only the sentence for a missing catalog is checked, with the counts taken from the copy.
        QVERIFY(m_dialogs.messages.first().text.contains(
            QStringLiteral("L'archivio non è più nella cartella del programma: sarà ricreato dalla copia, con 3 schede "
                           "e 2 foto.")));
        QCOMPARE(form.lastRestored().outcome, SafetyCopies::Restored::Outcome::Restored);
        QCOMPARE(TestFiles::contents(base()), m_good);
    }

    // What stops a restore before anything is replaced, in Italian, with the
    // catalog as it was.
    void failuresAreSaid_data()
    {
        // The kind is stored as an int because the test compares int(lastKind()).
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("start");
        // A photo inside the chosen copy is overwritten after the list was read; the file is named
        // with native separators.
        QTest::newRow("copy damaged") << QStringLiteral("damaged") << int(Dialogs::Kind::Error)
                                      << QStringLiteral("Attenzione: la copia di sicurezza del 15/03/2026 alle 18:30:00 "
                                                        "è danneggiata: il file ")
                                             + QDir::toNativeSeparators(QStringLiteral("Foto_Carte/Base_Foto_A_1.jpg"))
                                             + QStringLiteral(" non è più quello copiato.\r\n\r\nL'archivio Base non è "
                                                              "stato cambiato; scegliere un'altra copia.");
        // The chosen copy's folder is deleted after the list was read, so the count of copies
        // drops by one.
        QTest::newRow("copy gone") << QStringLiteral("gone") << int(Dialogs::Kind::Warning)
                                   << QStringLiteral("Attenzione: la copia di sicurezza del 15/03/2026 alle 18:30:00 non "
                                                     "contiene più l'archivio Base (forse è stata eliminata nel "
                                                     "frattempo).\r\n\r\nL'archivio non è stato cambiato.");
        // Only the beginning up to the catalog name is fixed; the text after it is not checked.
        QTest::newRow("no room to keep the present state")
            << QStringLiteral("full") << int(Dialogs::Kind::Error)
            << QStringLiteral("Attenzione: non è stato possibile conservare gli archivi come sono ora in una nuova "
                              "copia di sicurezza (Base.pkm: ");
    }

    void failuresAreSaid()
    {
        QFETCH(QString, fault);
        QFETCH(int, kind);
        QFETCH(QString, start);
        std::unique_ptr<ScratchMount> disk;
        const QString root = SafetyCopies(m_folder).root();
        if (fault == u"full") {
            // The copies on a small disk of their own, the catalog grown
            // beyond what is left on it.
            QTemporaryDir moved;
            // The existing copies are moved out so that an empty root can take the small mount.
            QVERIFY(QDir().rename(root, moved.filePath(QStringLiteral("copie"))));
            QVERIFY(QDir().mkpath(root));
            QString why;
            // A 96 × 1024 = 98,304 byte tmpfs over the copies root; the test is skipped with the
            // reason given when it cannot be mounted.
            disk = ScratchMount::tmpfs(root, 96 * 1024, &why);
            if (!disk)
                QSKIP(qPrintable(why));
            // One fresh copy on the small disk gives the form a copy to choose.
            QCOMPARE(copyAt(m_folder, kSecond).outcome, SafetyCopies::Result::Outcome::Made);
            QList<TScheda> many;
            for (int i = 0; i < 40; ++i)
                many.append(SampleFolder::card({{TScheda::Titolo, QStringLiteral("Carta %1").arg(i)}}));
            // At the 3376 bytes per record that the TScheda layout test checks, 40 cards come to
            // 135,040 bytes, more than the whole 98,304-byte mount.
            QVERIFY(TestFiles::writeRecords(base(), many));
        } else {
            damageBase();
        }
        // Unmounts on every way out of the test, including an early return from a failed check.
        auto unmount = qScopeGuard([&] { disk.reset(); });
        const QByteArray before = TestFiles::contents(base());
        // Counted before, to show afterwards that no copy was added, or that exactly the deleted
        // one is missing.
        const int copies = int(SafetyCopies(m_folder).list().size());

        TfrmRipristina form(m_context, QStringLiteral("Base.pkm"));
        QVERIFY(settle(form));
        const RestoreChoices::Choice *choice = selected(form);
        QVERIFY(choice);
        // The chosen copy's folder; faults are injected after the form has listed, so its list is
        // out of date when Ripristina is clicked.
        const QString copy = root + u'/' + choice->copyName;
        if (fault == u"damaged")
            QVERIFY(TestFiles::writeBytes(copy + QStringLiteral("/Foto_Carte/Base_Foto_A_1.jpg"), "rovinata"));
        if (fault == u"gone")
            QVERIFY(QDir(copy).removeRecursively());
        child<QPushButton>(&form, "btnRipristina")->click();
        QVERIFY(settle(form));
        QCOMPARE(int(m_dialogs.lastKind()), kind);
        QVERIFY2(m_dialogs.lastMessage().startsWith(start), qPrintable(m_dialogs.lastMessage()));
        // In every case the catalog keeps its bytes and no change is reported.
        QCOMPARE(TestFiles::contents(base()), before);
        QVERIFY(m_changed.isEmpty());
        QCOMPARE(int(SafetyCopies(m_folder).list().size()), copies - (fault == u"gone" ? 1 : 0));
    }

    // Stopped (or the window closed) while the copy is checked: nothing
    // replaced, nothing kept.
    void stoppedBeforeReplacing_data()
    {
        QTest::addColumn<bool>("closing");
        QTest::newRow("Interrompi") << false;
        QTest::newRow("window closed") << true;
    }

    void stoppedBeforeReplacing()
    {
        QFETCH(bool, closing);
        damageBase();
        const QByteArray before = TestFiles::contents(base());
        TfrmRipristina form(m_context, QStringLiteral("Base.pkm"));
        QVERIFY(settle(form));
        // The gate holds the background work until opened, so the stop or close arrives while the
        // copy is being checked.
        WorkGate gate(form.task());
        QSignalSpy done(form.task(), &BackgroundTask::finished);
        QSignalSpy closed(&form, &QDialog::rejected);
        child<QPushButton>(&form, "btnRipristina")->click();
        QVERIFY(gate.waitUntilHeld());
        // The progress bar shows while the restore runs.
        QVERIFY(child<QProgressBar>(&form, "prgRipristina")->isVisibleTo(&form));
        if (closing)
            form.reject();
        else
            child<QPushButton>(&form, "btnInterrompi")->click();
        // Closing while work runs is put off until the work has ended.
        QCOMPARE(closed.count(), 0); // not before the work has ended
        gate.open();
        // The spy was set before the click, so this wait sees the end of the restore.
        QVERIFY(done.wait(20000));
        QCOMPARE(form.lastRestored().outcome, SafetyCopies::Restored::Outcome::Cancelled);
        QCOMPARE(m_dialogs.lastMessage(), QStringLiteral("Ripristino interrotto: l'archivio Base non è stato cambiato."));
        // Once the work has ended the close goes through, and only in the closing case.
        QCOMPARE(closed.count(), closing ? 1 : 0);
        QVERIFY(settle(form));
        QCOMPARE(TestFiles::contents(base()), before);
        // Still two copies: a stopped restore does not keep the present state.
        QCOMPARE(SafetyCopies(m_folder).list().size(), 2);
    }
};

// QTEST_MAIN makes a widget application, which the form needs.
QTEST_MAIN(TestTfrmRipristina)
#include "tst_tfrmripristina.moc"
