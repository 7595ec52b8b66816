/*
 * Runs end-to-end tests of the card editor inside ScreenFlow, over a temporary folder that holds a
 * three-record catalog and a front and a back JPEG for each record in Foto_Carte. init() builds
 * the folder and the flow; each test opens the catalog through the launcher and the open screen,
 * then clicks the editor's buttons by object name. A modal screen is driven from a zero-delay
 * single-shot timer queued just before the click that opens it, because that click returns only
 * when the modal loop ends; a scope guard in the timer closes the screen even when a check fails.
 * FakeDialogs supplies queued answers and file names, records messages and stands in for the print
 * dialog.
 */
#include "flowfixture.h"
#include "support/fakedialogs.h"
#include "app/screenflow.h"
#include "reports/tfrmstatistiche.h"
#include "app/tfrmavvio.h"
#include "editor/photoview.h"
#include "editor/tfrmcartoline.h"
#include "output/cardreportscreen.h"
#include "reports/reportengine.h"
#include "reports/reportpreview.h"
#include "store/tfrmapricatalogo.h"
#include "store/catalogaccessmessage.h"
#include "store/catalogfile.h"
#include "store/tscheda.h"
#include "support/photofixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTableView>
#include <QTimer>

#include <memory>

// The card editor inside the real screen flow: a catalog opened from the
// open-catalog screen, a record chosen on the find and for-sale screens,
// a new card saved after a shown one, a save whose catalog write fails, and
// the card on screen printed and previewed.
// The editor is driven through its controls' object names only.
class TestEditorFlow final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void doubleClickedResultOpensThatRecord_data();
    void doubleClickedResultOpensThatRecord();
    void doubleClickOverUnsavedChangesAsks_data();
    void doubleClickOverUnsavedChangesAsks();
    void mostValuableCardOpensInTheEditor_data();
    void mostValuableCardOpensInTheEditor();
    void newAfterShownCardAppends();
    void failedCatalogWriteWritesNoPhoto_data();
    void failedCatalogWriteWritesNoPhoto();
    void printsWhatTheEditorShows_data();
    void printsWhatTheEditorShows();

private:
    // Three cards whose names share "Mew"; the first and the last are for sale.
    static TScheda fixtureCard(int position);
    // Hues 40 apart for each position, with the back 180 further round and darker, so every
    // fixture photo has its own middle colour: position 1 has hue 40 at the front and 220 at the
    // back. A wrong photo in a slot is therefore caught.
    static QColor frontColour(int position) { return QColor::fromHsv(40 * position, 220, 230); }
    static QColor backColour(int position) { return QColor::fromHsv(40 * position + 180, 200, 120); }
    static bool writeJpeg(const QString &path, const QColor &colour);

    QString catalogPath() const { return m_dir->filePath(QStringLiteral("Base.pkm")); }
    QString photoPath(QChar side, int position) const
    {
        return m_dir->filePath(QStringLiteral("Foto_Carte/Base_Foto_%1_%2.jpg").arg(side).arg(position));
    }
    QByteArray bytes(const QString &path) const;

    void openCatalogInEditor();
    QWidget *editor() const;
    template<typename T> T *control(const QString &name) const
    {
        T *found = editor()->findChild<T *>(name);
        if (!found)
            qFatal("editor control missing: %s", qPrintable(name));
        return found;
    }
    void click(const QString &name) const { control<QAbstractButton>(name)->click(); }
    QString position() const { return control<QLabel>(QStringLiteral("lblPosizione"))->text().trimmed(); }
    // True when the slot's picture has this colour in its middle (JPEG is
    // lossy: a few levels either way).
    bool slotShows(const QString &slot, const QColor &colour) const;
    // The fields, position and both photos of the record at `position`.
    void verifyShowsRecord(int position) const;
    // Chooses the result line of "Mewtwo" on the modal screen that `button`
    // opens, with a double-click, as the user does.
    // Double-clicks Mewtwo's line on the find or for-sale screen; false when
    // the screen stayed open afterwards (then closed with "Chiudi").
    bool chooseMewtwoOn(const QString &button, bool runSearch);

    std::unique_ptr<QTemporaryDir> m_dir;
    FakeDialogs m_dialogs;
    std::unique_ptr<ScreenFlow> m_flow;
};

namespace {
// Handed to CatalogFile::setSyncFunction, it makes every flush report failure, so a save goes down
// its error path without the disk failing.
bool failingSync(QFile &)
{
    return false;
}
} // namespace

TScheda TestEditorFlow::fixtureCard(int position)
{
    // All three titles start with the search text "mew", so a search lists every record and the
    // test must find the right line.
    static const char *const names[] = {"Mew", "Mewtu", "Mewtwo"};
    TScheda record;
    // Each text field first gets its field name and the position, so no two records share a field.
    // Title, year and value are then overwritten: position 2 has year 2000, value "2,50" and is
    // not for sale.
    for (int i = 0; i < TScheda::TextFieldCount; ++i) {
        const auto field = TScheda::Field(i);
        record.setText(field, QStringLiteral("%1 %2").arg(TScheda::fieldName(field)).arg(position));
    }
    record.setText(TScheda::Titolo, QString::fromLatin1(names[position - 1]));
    record.setText(TScheda::Anno, QString::number(1998 + position));
    record.setText(TScheda::Valore, QStringLiteral("%1,50").arg(position));
    record.setForSale(position != 2);
    return record;
}

bool TestEditorFlow::writeJpeg(const QString &path, const QColor &colour)
{
    // Quality 95 keeps the middle pixel within the few levels that slotShows allows.
    return PhotoFixture::sample(QSize(120, 168), colour).save(path, "jpg", 95);
}

QByteArray TestEditorFlow::bytes(const QString &path) const
{
    QFile file(path);
    // A file that cannot be opened reads as empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestEditorFlow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Foto_Carte")));
    for (int p = 1; p <= 3; ++p) {
        // Catalog::append is expected to return the new record's position counted from 1, here 1,
        // 2 and 3 in turn.
        QCOMPARE(Catalog::append(catalogPath(), fixtureCard(p)), qint64(p));
        // 'A' names the front photo and 'B' the back, as photoPath builds them.
        QVERIFY(writeJpeg(photoPath(u'A', p), frontColour(p)));
        QVERIFY(writeJpeg(photoPath(u'B', p), backColour(p)));
    }
    m_dialogs.clear();
    m_flow = FlowFixture::make(m_dir->path(), m_dialogs);
    m_flow->launcher()->show();
}

void TestEditorFlow::cleanup()
{
    // Cleared first, so a sync function one test installed does not reach the next test.
    CatalogFile::setSyncFunction(nullptr);
    m_flow.reset();
    m_dir.reset();
}

QWidget *TestEditorFlow::editor() const
{
    return m_flow->editor();
}

void TestEditorFlow::openCatalogInEditor()
{
    m_flow->launcher()->findChild<QAbstractButton *>(QStringLiteral("btnApp02"))->click();
    QWidget *open = m_flow->openCatalog();
    QVERIFY(open->isVisible());
    auto *list = open->findChild<QListWidget *>(QStringLiteral("lstFiles"));
    // Exactly one line of the list must match the catalog's file name.
    const QList<QListWidgetItem *> items = list->findItems(QStringLiteral("Base.pkm"), Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    items.constFirst()->setSelected(true);
    open->findChild<QAbstractButton *>(QStringLiteral("btnApri"))->click();
    QVERIFY(editor()->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(editor()));
    // No record is shown yet: the position label stays blank until a navigation button is clicked.
    QCOMPARE(position(), QString());
    QVERIFY(m_dialogs.messages.isEmpty());
}

bool TestEditorFlow::slotShows(const QString &slot, const QColor &colour) const
{
    const QImage picture = control<PhotoView>(slot)->picture();
    // A picture of any other size is not a fixture photo, so the check fails at once.
    if (picture.size() != QSize(120, 168))
        return false;
    // (60, 84) is the centre of the 120 x 168 picture; each channel may differ from the expected
    // colour by at most 6.
    const QColor seen = picture.pixelColor(60, 84);
    return std::abs(seen.red() - colour.red()) <= 6 && std::abs(seen.green() - colour.green()) <= 6
        && std::abs(seen.blue() - colour.blue()) <= 6;
}

void TestEditorFlow::verifyShowsRecord(int p) const
{
    const TScheda expected = fixtureCard(p);
    for (int i = 0; i < TScheda::TextFieldCount; ++i) {
        const auto field = TScheda::Field(i);
        QCOMPARE(control<QLineEdit>(QStringLiteral("txt") + TScheda::fieldName(field))->text(), expected.text(field));
    }
    QCOMPARE(control<QCheckBox>(QStringLiteral("chkInVendita"))->isChecked(), p != 2);
    QCOMPARE(position(), QString::number(p));
    QVERIFY2(slotShows(QStringLiteral("imgFoto"), frontColour(p)), "front photo of another record");
    QVERIFY2(slotShows(QStringLiteral("imgFoto02"), backColour(p)), "back photo of another record");
}

bool TestEditorFlow::chooseMewtwoOn(const QString &button, bool runSearch)
{
    bool chosen = false;
    // The timer fires inside the modal loop that click(button) below starts, so the active modal
    // widget is the screen just opened. The lambda captures by reference and sets chosen before
    // click() returns.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Never leave a modal screen open behind a failed check.
        auto closeAnyway = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        if (runSearch) {
            // Only the find screen needs a search run; the for-sale screen is expected to list its
            // records as it opens.
            dialog->findChild<QLineEdit *>(QStringLiteral("txtTitolo"))->setText(QStringLiteral("mew"));
            dialog->findChild<QAbstractButton *>(QStringLiteral("btnCerca"))->click();
        }
        auto *list = dialog->findChild<QListView *>(QStringLiteral("lstRecords"));
        QVERIFY(list);
        QVERIFY(list->isVisible());
        const QAbstractItemModel *model = list->model();
        int row = -1;
        // Only the third title starts with this text, since the second is a different shorter
        // name, so at most one row matches.
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->index(r, 0).data().toString().startsWith(QStringLiteral("Mewtwo")))
                row = r;
        }
        // At least two rows show that the list holds more than the wanted line, so choosing the
        // right one matters; the for-sale list holds positions 1 and 3.
        QVERIFY(model->rowCount() >= 2);
        QVERIFY(row >= 0);
        const QRect item = list->visualRect(model->index(row, 0));
        // A single click selects the line first, then the double-click chooses it, as a user
        // would.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
        // A closed screen means the choice went through; a screen still open, as after a Cancel
        // answer, leaves chosen false.
        chosen = !dialog->isVisible();
    });
    click(button);
    return chosen;
}

void TestEditorFlow::doubleClickedResultOpensThatRecord_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("runSearch");
    QTest::newRow("find") << QStringLiteral("cmdTrova") << true;
    QTest::newRow("for sale") << QStringLiteral("cmdCercaDisponibili") << false;
}

void TestEditorFlow::doubleClickedResultOpensThatRecord()
{
    QFETCH(QString, button);
    QFETCH(bool, runSearch);
    openCatalogInEditor();
    // Another card on screen first: everything shown must change over.
    click(QStringLiteral("cmdPrimo"));
    // Record 1 is shown first, so every field and both photos must change over to record 3.
    verifyShowsRecord(1);

    QVERIFY2(chooseMewtwoOn(button, runSearch), "the double-click did not close the screen");

    verifyShowsRecord(3);
    QVERIFY(m_dialogs.messages.isEmpty());
    QVERIFY(editor()->isVisible());
}

void TestEditorFlow::doubleClickOverUnsavedChangesAsks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("runSearch");
    QTest::addColumn<int>("answer");
    // Each answer runs on both screens, making four rows; the answer travels through the data as
    // an int.
    for (const auto &[name, answer] :
         {std::pair{"Annulla", Dialogs::Answer::Cancel}, std::pair{"No", Dialogs::Answer::No}}) {
        QTest::addRow("find, %s", name) << QStringLiteral("cmdTrova") << true << int(answer);
        QTest::addRow("for sale, %s", name) << QStringLiteral("cmdCercaDisponibili") << false << int(answer);
    }
}

// A line double-clicked while the card on screen has unsaved changes: the
// question first; Annulla keeps the card and the list open, No shows the
// chosen card.
void TestEditorFlow::doubleClickOverUnsavedChangesAsks()
{
    QFETCH(QString, button);
    QFETCH(bool, runSearch);
    QFETCH(int, answer);
    openCatalogInEditor();
    click(QStringLiteral("cmdPrimo"));
    // setText changes the card without typing, which is enough for the editor to ask before it
    // leaves the card.
    control<QLineEdit>(QStringLiteral("txtNote"))->setText(QStringLiteral("da salvare"));
    // The queued answer goes to the question that the double-click raises.
    m_dialogs.answers.enqueue(Dialogs::Answer(answer));

    const bool closed = chooseMewtwoOn(button, runSearch);

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::QuestionWithCancel);
    if (Dialogs::Answer(answer) == Dialogs::Answer::Cancel) {
        QVERIFY(!closed);
        QCOMPARE(position(), QStringLiteral("1"));
        QCOMPARE(control<QLineEdit>(QStringLiteral("txtNote"))->text(), QStringLiteral("da salvare"));
    } else {
        QVERIFY(closed);
        verifyShowsRecord(3);
    }
    // Neither answer writes anything: record 1 on disk is still the fixture card, without the new
    // note.
    TScheda first;
    QVERIFY(Catalog::readAt(catalogPath(), 1, &first));
    QCOMPARE(first, fixtureCard(1));
}

void TestEditorFlow::mostValuableCardOpensInTheEditor_data()
{
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<int>("answer");
    QTest::newRow("nothing to ask") << false << int(Dialogs::Answer::Ok);
    QTest::newRow("unsaved, Annulla") << true << int(Dialogs::Answer::Cancel);
    QTest::newRow("unsaved, No") << true << int(Dialogs::Answer::No);
}

// The statistics screen's most valuable card goes to the editor the way a
// line of the find screen does, with the question about unsaved changes.
void TestEditorFlow::mostValuableCardOpensInTheEditor()
{
    QFETCH(bool, unsaved);
    QFETCH(int, answer);
    openCatalogInEditor();
    click(QStringLiteral("cmdPrimo"));
    if (unsaved) {
        control<QLineEdit>(QStringLiteral("txtNote"))->setText(QStringLiteral("da salvare"));
        m_dialogs.answers.enqueue(Dialogs::Answer(answer));
    }
    bool closed = false;
    QTimer::singleShot(0, this, [&] {
        auto *screen = qobject_cast<TfrmStatistiche *>(QApplication::activeModalWidget());
        QVERIFY(screen);
        auto closeAnyway = qScopeGuard([screen] {
            if (screen->isVisible())
                screen->reject();
        });
        // Waits up to 10 seconds for the screen to finish reading the catalog before its table is
        // read.
        QVERIFY(QTest::qWaitFor([screen] { return !screen->isReading(); }, 10000));
        auto *table = screen->findChild<QTableView *>(QStringLiteral("tblCarte"));
        // Mewtwo, at 3,50, is worth most.
        QCOMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("Mewtwo"));
        // Row 0 is the most valuable card; column 1 holds its title.
        const QRect first = table->visualRect(table->model()->index(0, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, first.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, first.center());
        closed = !screen->isVisible();
    });
    click(QStringLiteral("cmdStatistiche"));

    // After Cancel the statistics screen stays open and the editor keeps record 1; the guard
    // closes the screen, and the test ends here.
    if (Dialogs::Answer(answer) == Dialogs::Answer::Cancel) {
        QVERIFY(!closed);
        QCOMPARE(position(), QStringLiteral("1"));
        QCOMPARE(m_dialogs.messages.size(), 1);
        return;
    }
    QVERIFY(closed);
    verifyShowsRecord(3);
    // A message is recorded only when there were unsaved changes to ask about.
    QCOMPARE(m_dialogs.messages.size(), unsaved ? 1 : 0);
}

void TestEditorFlow::newAfterShownCardAppends()
{
    openCatalogInEditor();
    click(QStringLiteral("cmdPrimo"));
    // cmdAvanti moves from record 1 to record 2.
    click(QStringLiteral("cmdAvanti"));
    verifyShowsRecord(2);
    // Snapshots of the catalog and of record 2's photos, to show the save below leaves them
    // untouched.
    const QByteArray catalogBefore = bytes(catalogPath());
    const QByteArray frontBefore = bytes(photoPath(u'A', 2));
    const QByteArray backBefore = bytes(photoPath(u'B', 2));

    // cmdNuovo clears the fields and the position, starting a card that is not yet in the catalog.
    click(QStringLiteral("cmdNuovo"));
    QCOMPARE(position(), QString());
    QCOMPARE(control<QLineEdit>(QStringLiteral("txtTitolo"))->text(), QString());
    const QList<QPair<TScheda::Field, QString>> typed = {
        {TScheda::Titolo, QStringLiteral("Pikachu")},     {TScheda::Tipologia, QStringLiteral("Base")},
        {TScheda::Editore, QStringLiteral("Allenatore")}, {TScheda::Serie, QStringLiteral("58/102")},
        {TScheda::Anno, QStringLiteral("1999")},
    };
    for (const auto &[field, text] : typed)
        QTest::keyClicks(control<QLineEdit>(QStringLiteral("txt") + TScheda::fieldName(field)), text);
    // The file name is queued for the open dialog that btnCaricaFoto shows.
    m_dialogs.fileNames.enqueue(m_dir->filePath(QStringLiteral("nuova.jpg")));
    QVERIFY(writeJpeg(m_dir->filePath(QStringLiteral("nuova.jpg")), Qt::darkGreen));
    click(QStringLiteral("btnCaricaFoto"));

    click(QStringLiteral("cmdSalva"));

    QCOMPARE(m_dialogs.lastMessage(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    // Appended as the fourth record, not written over record 2, which was shown before cmdNuovo.
    QCOMPARE(position(), QStringLiteral("4"));
    // Appended; the card shown before is untouched, photos included.
    const QByteArray catalogAfter = bytes(catalogPath());
    // The catalog is a run of fixed-size records, so four records take exactly four RecordSize
    // blocks, and the first three must be byte for byte as before.
    QCOMPARE(catalogAfter.size(), 4 * TScheda::RecordSize);
    QVERIFY(catalogAfter.startsWith(catalogBefore));
    TScheda added;
    QVERIFY(Catalog::readAt(catalogPath(), 4, &added));
    for (const auto &[field, text] : typed)
        QCOMPARE(added.text(field), text);
    QCOMPARE(bytes(photoPath(u'A', 2)), frontBefore);
    QCOMPARE(bytes(photoPath(u'B', 2)), backBefore);
    // A back photo file is written for position 4 too, although only a front picture was loaded.
    QVERIFY(QFileInfo::exists(photoPath(u'A', 4)));
    QVERIFY(QFileInfo::exists(photoPath(u'B', 4)));
}

void TestEditorFlow::failedCatalogWriteWritesNoPhoto_data()
{
    QTest::addColumn<bool>("newCard");
    QTest::addColumn<bool>("catalogIsAFolder");
    QTest::newRow("new card, flush to disk fails") << true << false;
    QTest::newRow("shown card, flush to disk fails") << false << false;
    // The third row turns the catalog path into a folder, so the write fails when the file is
    // opened, not only at the flush.
    QTest::newRow("new card, catalog replaced by a folder") << true << true;
}

void TestEditorFlow::failedCatalogWriteWritesNoPhoto()
{
    QFETCH(bool, newCard);
    QFETCH(bool, catalogIsAFolder);
    openCatalogInEditor();
    // A new card is typed into the empty editor, since no record has been shown yet.
    if (newCard) {
        const QList<QPair<QString, QString>> typed = {
            {QStringLiteral("txtTitolo"), QStringLiteral("Pikachu")},
            {QStringLiteral("txtTipologia"), QStringLiteral("Base")},
            {QStringLiteral("txtEditore"), QStringLiteral("Allenatore")},
            {QStringLiteral("txtSerie"), QStringLiteral("58")},
            {QStringLiteral("txtAnno"), QStringLiteral("1999")},
        };
        for (const auto &[name, text] : typed)
            QTest::keyClicks(control<QLineEdit>(name), text);
    } else {
        click(QStringLiteral("cmdUltimo"));
        verifyShowsRecord(3);
        // The shown card is record 3, changed only in its note.
        control<QLineEdit>(QStringLiteral("txtNote"))->setText(QStringLiteral("cambiata"));
    }
    // New pictures in both slots: a save that went through would write them.
    QVERIFY(writeJpeg(m_dir->filePath(QStringLiteral("fronte.jpg")), Qt::darkGreen));
    QVERIFY(writeJpeg(m_dir->filePath(QStringLiteral("retro.jpg")), Qt::darkMagenta));
    m_dialogs.fileNames.enqueue(m_dir->filePath(QStringLiteral("fronte.jpg")));
    click(QStringLiteral("btnCaricaFoto"));
    m_dialogs.fileNames.enqueue(m_dir->filePath(QStringLiteral("retro.jpg")));
    click(QStringLiteral("btnCaricaFoto02"));
    QVERIFY(slotShows(QStringLiteral("imgFoto"), Qt::darkGreen));

    const QByteArray catalogBefore = bytes(catalogPath());
    const QStringList photosBefore = QDir(m_dir->filePath(QStringLiteral("Foto_Carte"))).entryList(QDir::Files);
    QList<QByteArray> photoBytesBefore;
    for (const QString &name : photosBefore)
        photoBytesBefore.append(bytes(m_dir->filePath(QStringLiteral("Foto_Carte/")) + name));
    if (catalogIsAFolder) {
        // The real catalog is moved aside to Base.bak and a folder takes its name.
        QVERIFY(QFile::rename(catalogPath(), m_dir->filePath(QStringLiteral("Base.bak"))));
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Base.pkm")));
    } else {
        // Only the flush fails in this case; the write itself goes ahead.
        CatalogFile::setSyncFunction(failingSync);
    }
    // Cleared so that only the save's own message is counted.
    m_dialogs.clear();

    click(QStringLiteral("cmdSalva"));

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Error);
    QCOMPARE(m_dialogs.lastMessage(), CatalogAccessMessage::text());
    // A new card still has no position, and the shown card stays at 3.
    QCOMPARE(position(), newCard ? QString() : QStringLiteral("3"));
    // No photo file written or replaced, and the catalog as it was.
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("Foto_Carte"))).entryList(QDir::Files), photosBefore);
    for (qsizetype i = 0; i < photosBefore.size(); ++i)
        QCOMPARE(bytes(m_dir->filePath(QStringLiteral("Foto_Carte/")) + photosBefore.at(i)), photoBytesBefore.at(i));
    // The bytes must be unchanged only for a new card. For the shown card only the size is
    // checked, so the catalog still holds three records whatever reached the file.
    if (!catalogIsAFolder && newCard)
        QCOMPARE(bytes(catalogPath()), catalogBefore);
    if (!catalogIsAFolder)
        QCOMPARE(bytes(catalogPath()).size(), catalogBefore.size());
    // The pictures stay on screen for another try.
    QVERIFY(slotShows(QStringLiteral("imgFoto"), Qt::darkGreen));
}

void TestEditorFlow::printsWhatTheEditorShows_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("print") << QStringLiteral("cmdStampa");
    QTest::newRow("preview") << QStringLiteral("cmdAnteprima");
}

// The card as the editor shows it, typed changes and a new photo included,
// none of them saved: that is what the print and preview screens lay out.
void TestEditorFlow::printsWhatTheEditorShows()
{
    QFETCH(QString, button);
    openCatalogInEditor();
    click(QStringLiteral("cmdUltimo"));
    verifyShowsRecord(3);
    // Spaces around the title stay in the box, but the printed layout is expected to show the
    // title trimmed.
    control<QLineEdit>(QStringLiteral("txtTitolo"))->setText(QStringLiteral("  Mewtwo rinominato  "));
    control<QLineEdit>(QStringLiteral("txtNote"))->setText(QStringLiteral("Nota non salvata"));
    QVERIFY(writeJpeg(m_dir->filePath(QStringLiteral("nuova.jpg")), Qt::darkGreen));
    m_dialogs.fileNames.enqueue(m_dir->filePath(QStringLiteral("nuova.jpg")));
    click(QStringLiteral("btnCaricaFoto"));
    const QByteArray catalogBefore = bytes(catalogPath());
    // The print dialog is answered with a PDF file in the temporary folder, so nothing reaches a
    // real printer.
    m_dialogs.onPrint = [this](QPrinter *printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_dir->filePath(QStringLiteral("scheda.pdf")));
        return true;
    };

    PreparedReport prepared;
    // The prepared report is read from the screen after btnStampa, still inside the modal loop and
    // before the guard closes the screen.
    QTimer::singleShot(0, this, [&] {
        auto *screen = qobject_cast<CardReportScreen *>(QApplication::activeModalWidget());
        QVERIFY(screen);
        auto closeAnyway = qScopeGuard([screen] {
            if (screen->isVisible())
                screen->reject();
        });
        // The preview window is closed as soon as it opens.
        if (button == u"cmdAnteprima") {
            // This nested timer fires inside the preview's own modal loop, opened by the btnStampa
            // click below, and closes it.
            QTimer::singleShot(0, this, [] {
                if (auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget()))
                    preview->reject();
            });
        }
        screen->findChild<QPushButton *>(QStringLiteral("btnStampa"))->click();
        prepared = screen->report()->report().prepared();
    });
    click(button);

    QVERIFY(m_dialogs.messages.isEmpty());
    QCOMPARE(prepared.pages.size(), 1);
    const auto lines = [&](const QString &name) { return prepared.itemsNamed(name).constFirst()->object.lines; };
    QCOMPARE(lines(QStringLiteral("txtTitolo")), QStringList{QStringLiteral("Mewtwo rinominato")});
    QCOMPARE(lines(QStringLiteral("txtNome")), QStringList{QStringLiteral("Base")});
    QCOMPARE(lines(QStringLiteral("txtNote")), QStringList{QStringLiteral("Nota non salvata")});
    // Position 3's value from the fixture is "3,50".
    QCOMPARE(lines(QStringLiteral("txtValore")), QStringList{QStringLiteral("3,50")});
    const QImage photo = prepared.itemsNamed(QStringLiteral("imgLogo")).constFirst()->object.picture;
    QCOMPARE(photo.size(), QSize(120, 168));
    const QColor middle = photo.pixelColor(60, 84);
    // Dark green has no red and a green of about 128, so the middle pixel shows the newly loaded
    // photo and not record 3's own front.
    QVERIFY(std::abs(middle.green() - QColor(Qt::darkGreen).green()) <= 6 && middle.red() <= 6);
    // Printing saves nothing.
    QCOMPARE(bytes(catalogPath()), catalogBefore);
    // The box keeps its untrimmed text: the trimming happened only in the report.
    QCOMPARE(control<QLineEdit>(QStringLiteral("txtTitolo"))->text(), QStringLiteral("  Mewtwo rinominato  "));
}

QTEST_MAIN(TestEditorFlow)
#include "tst_editorflow.moc"
