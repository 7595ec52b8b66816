/*
 * Exercises the card editor TfrmCartoline through its real widgets, found by object name, against
 * a catalog file in a fresh temporary folder for each test row. init builds the editor from an
 * AppContext that holds a FakeDialogs and a help callback. The FakeDialogs records every message
 * and file request and hands back queued answers and file names. The help callback records topics,
 * and cleanup destroys the editor. Helpers write catalogs with TestFiles, move the editor to a
 * position with startAt, and read records back with Catalog::readAt. Each test can then check what
 * the screen shows, what the user was asked, and what reached disk. Tests depend on init's order:
 * the editor opens the catalog path before it is shown, and most tests write the file only
 * afterwards.
 */
#include "store/catalogaccessmessage.h"
#include "store/catalogfile.h"
#include "support/catalogfixture.h"
#include "support/fakedialogs.h"
#include "support/testfiles.h"
#include "store/cardfields.h"
#include "editor/photoview.h"
#include "editor/tfrmcartoline.h"
#include "ui/fittedlabel.h"
#include "support/photofixture.h"
#include "search/historyrecorder.h"
#include "store/valuehistory.h"
#include "support/scratchmount.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QScopeGuard>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Information text shown when a move finds no records; navigation and
// missingCatalogReadsEmptyAndIsNotCreated compare it verbatim.
const QString kEmptyCatalog = u"L'archivio non contiene nessuna scheda."_s;
// Edit boxes in the order of TScheda's text fields: tests pair kBoxes.at(i) with TScheda::Field(i)
// up to TextFieldCount (index 9 is txtRarita, as TScheda::Rarita), and enterCycle expects Return
// to walk this order.
const QStringList kBoxes = {
    u"txtTitolo"_s,   u"txtTipologia"_s,    u"txtEditore"_s,      u"txtSerie"_s,        u"txtDescrizione"_s,
    u"txtAnno"_s,     u"txtValore"_s,       u"txtDimensioni"_s,   u"txtCarta"_s,        u"txtRarita"_s,
    u"txtMittente"_s, u"txtIndirizzoMit"_s, u"txtDestinatario"_s, u"txtIndirizzoDes"_s, u"txtTesto"_s,
    u"txtData"_s,     u"txtFrancobollo"_s,  u"txtTimbro"_s,       u"txtStato"_s,        u"txtLuogo"_s,
    u"txtNote"_s,
};

// A complete card, with a market value and its for-sale flag.
TScheda card(const QString &title, const QString &flag = u"No"_s)
{
    // Adds a market value and the for-sale flag to the fixture's complete fields; "3,50" is
    // already in the comma form the value box normalises to, and the flag is stored as given, so a
    // test can write a foreign flag such as "X".
    return CatalogFixture::card(CatalogFixture::complete(title)
                                + CatalogFixture::Fields{{TScheda::Valore, u"3,50"_s}, {TScheda::InVendita, flag}});
}

using PhotoFixture::sample;

} // namespace

// Each private slot is one test, and a slot ending in _data supplies the rows for the slot of the
// same name without that suffix.
class TestTfrmCartoline final : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first init.
    void initTestCase();
    // Runs before every row: new folder, cleared fakes, new editor on that folder's catalog.
    void init();
    // Runs after every row, even a failed one.
    void cleanup();

    void showingStartsANewCard();
    void navigation_data();
    void navigation();
    void missingCatalogReadsEmptyAndIsNotCreated();
    void accessFailure_data();
    void accessFailure();
    void positionOutsideTheCatalog_data();
    void positionOutsideTheCatalog();
    void positionLabelFitsLongNumbers_data();
    void positionLabelFitsLongNumbers();
    void boxesShowTheBeginning_data();
    void boxesShowTheBeginning();
    void foreignForSaleValueKeepsTheCheckBox();
    void recordFillsEveryControl();

    void longCatalogNameShowsItsBeginning();

    // Tests of the question asked before the card on screen is replaced while it has unsaved
    // changes.
    void unsavedChangesAreAskedAbout_data();
    void unsavedChangesAreAskedAbout();
    void answersToTheQuestion_data();
    void answersToTheQuestion();
    void savingFromTheQuestionComesFirst();
    void failedSaveFromTheQuestionStays();
    void cardChosenElsewhereAsks();
    void escapeNeitherClosesNorAsks();

    // Saving: append versus overwrite, the value history, required fields, text encoding and value
    // normalisation.
    void saveTwiceAppendsOnce();
    void saveKeepsTheValueHistory();
    void failedHistoryWriteLeavesTheCardSaved();
    void overwriteAfterFirst();
    void requiredFields_data();
    void requiredFields();
    void textWithoutWindows1252IsRefused();
    void saveNormalisesTheValueBeingTyped();

    // Photo slots: side "A" files belong to the front view imgFoto, side "B" files to the back
    // view imgFoto02.
    void missingFrontKeepsTheBackPhoto();
    void unreadablePhotoFileIsKept();
    void unchangedPhotoFileIsLeftAlone();
    void failedPhotoSaveKeepsThePictures();
    void photoButtons();

    // Keyboard handling, hover hints, toolbar signals and layout, help and closing.
    void valueTyping_data();
    void valueTyping();
    void valueKeptWhileTheBoxIsNotLeft_data();
    void valueKeptWhileTheBoxIsNotLeft();
    void enterCycle();
    void hints_data();
    void hints();
    void hintStaysOverEditBoxes();
    void toolbarSignals_data();
    void toolbarSignals();
    void toolbarGroupsFitThePanel();
    void guideAndClose();

private:
    // The catalog the editor opens in init; no file exists at this path until a test writes one.
    QString catalog() const { return m_dir->path() + u"/Base.pkm"_s; }
    QString photo(const char *side, int position) const
    {
        // Photo of the record at a 1-based position, e.g. photo("B", 1) gives
        // <folder>/Foto_Carte/Base_Foto_B_1.jpg; the Foto_Carte folder must exist before a test
        // saves a sample there.
        return m_dir->path() + u"/Foto_Carte/Base_Foto_"_s + QLatin1StringView(side) + u'_' + QString::number(position)
            + u".jpg"_s;
    }
    void writeCatalog(const QList<TScheda> &records);
    void startAt(const QString &from, const QList<TScheda> &records);
    // Lookups search all descendants of the editor and return null when no widget of that type has
    // the name.
    QLineEdit *box(const QString &name) const { return m_editor->findChild<QLineEdit *>(name); }
    QLabel *label(const QString &name) const { return m_editor->findChild<QLabel *>(name); }
    PhotoView *view(const QString &name) const { return m_editor->findChild<PhotoView *>(name); }
    // QAbstractButton::click emits the button's signals as a mouse click would, without moving the
    // pointer or the keyboard focus.
    void click(const QString &name) const { m_editor->findChild<QAbstractButton *>(name)->click(); }
    // The position label: the 1-based record number, or empty on a new card.
    QString position() const { return label(u"lblPosizione"_s)->text(); }
    TScheda stored(qint64 at) const
    {
        TScheda record;
        // Reads straight from the file, not from the editor; an unreadable record ends the whole
        // run with qFatal, not just this test.
        if (!Catalog::readAt(catalog(), at, &record))
            qFatal("record %lld not readable", at);
        return record;
    }
    void fillRequired();

    // Recreated by init, so every row starts with no catalog file and no photo folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Passed to the editor by pointer through AppContext; declared before m_editor, so it is
    // destroyed after the editor.
    FakeDialogs m_dialogs;
    std::unique_ptr<TfrmCartoline> m_editor;
    // Help topics the editor requested, appended by the callback given in init.
    QList<HelpTopic> m_guides;
};

void TestTfrmCartoline::initTestCase()
{
    // The value history is written on worker threads: they must share the
    // mount namespace that the read-only mounts of these tests are made in.
    QTemporaryDir dir;
    QString why;
    // Neither the returned mount nor the reason is kept; failedHistoryWriteLeavesTheCardSaved
    // makes its own read-only bind and skips when that fails.
    ScratchMount::readOnlyBind(dir.path(), &why);
}

void TestTfrmCartoline::init()
{
    // Replacing the pointer deletes the previous row's folder and everything in it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Clears answers, file names and messages a previous row may have left unused.
    m_dialogs.clear();
    m_guides.clear();
    // Folder path with a trailing slash, the fake dialogs, and a help callback that records the
    // topic instead of showing anything.
    AppContext context{m_dir->path() + u'/', &m_dialogs,
                       [this](QWidget *, HelpTopic topic) { m_guides.append(topic); }};
    m_editor = std::make_unique<TfrmCartoline>(context);
    // The catalog file need not exist yet: navigation reads a missing file as empty
    // (missingCatalogReadsEmptyAndIsNotCreated).
    m_editor->openCatalog(catalog(), u"Base"_s);
    m_editor->show();
    m_editor->activateWindow();
    // Focus, keyboard and hover tests need an active window; if it never activates, the row fails
    // here.
    QVERIFY(QTest::qWaitForWindowActive(m_editor.get()));
}

void TestTfrmCartoline::cleanup()
{
    // The editor is destroyed here, while m_dir and m_dialogs stay until the next init.
    m_editor.reset();
}

void TestTfrmCartoline::writeCatalog(const QList<TScheda> &records)
{
    // QVERIFY in a helper returns only from the helper, so the calling test goes on after a failed
    // write.
    QVERIFY(TestFiles::writeRecords(catalog(), records));
}

// The editor shows the card at `from` (empty: a new card) of a catalog that
// holds `records`. A position past the end is reached as when another
// program shortened the catalog after the card was shown.
void TestTfrmCartoline::startAt(const QString &from, const QList<TScheda> &records)
{
    // For a position, the catalog is first made long enough to show it, padded with cards named
    // "Carta N": from "9" with two records, cards "Carta 3" to "Carta 9" are appended.
    if (!from.isEmpty()) {
        QList<TScheda> longer = records;
        while (longer.size() < from.toInt())
            longer.append(card(u"Carta %1"_s.arg(longer.size() + 1)));
        writeCatalog(longer);
        // On a fresh editor nothing is unsaved, so the record is shown without any question.
        QCOMPARE(m_editor->openChosenRecord(from.toInt()), TfrmCartoline::Choice::Shown);
        QCOMPARE(position(), from);
    }
    // The file is then rewritten with only `records`; from "9" with two records the editor is left
    // at 9 of a two-record catalog.
    writeCatalog(records);
    // Drops the setup's messages, so tests count only the dialogs their own actions cause.
    m_dialogs.clear();
}

void TestTfrmCartoline::fillRequired()
{
    // Fills every box of the fixture's complete set for "Dragone", so a save passes the
    // required-field checks; requiredFields then blanks some of them.
    for (const auto &[field, text] : CatalogFixture::complete(u"Dragone"_s))
        box(CardFields::controlName(field))->setText(text);
}

void TestTfrmCartoline::showingStartsANewCard()
{
    // A card with an attachment name, which has no edit box, so clearing is checked through
    // currentCard as well as the boxes.
    TScheda attached = card(u"Uno"_s, u"Sì"_s);
    attached.setText(TScheda::File01, u"cert.pdf"_s);
    writeCatalog({attached});
    m_editor->openChosenRecord(1);
    QCOMPARE(box(u"txtTitolo"_s)->text(), u"Uno"_s);
    QCOMPARE(m_editor->currentCard().text(TScheda::File01), u"cert.pdf"_s);

    // Closing and opening the catalog again: the form is cleared.
    m_editor->hide();
    m_editor->openCatalog(catalog(), u"Base"_s);
    m_editor->show();

    for (const QString &name : kBoxes)
        QCOMPARE(box(name)->text(), name == u"txtValore"_s ? u"0,00"_s : QString());
    QVERIFY(!m_editor->findChild<QCheckBox *>(u"chkInVendita"_s)->isChecked());
    QCOMPARE(m_editor->currentCard().text(TScheda::File01), QString());
    QCOMPARE(position(), QString());
    // Each slot shows its own placeholder picture; the front one is 366x260, and the front and
    // back placeholders differ.
    QCOMPARE(view(u"imgFoto"_s)->picture(), view(u"imgBianco"_s)->picture());
    QCOMPARE(view(u"imgFoto02"_s)->picture(), view(u"imgBianco02"_s)->picture());
    QCOMPARE(view(u"imgFoto"_s)->picture().size(), QSize(366, 260));
    QVERIFY(view(u"imgFoto"_s)->picture() != view(u"imgFoto02"_s)->picture());
    // The title box takes focus, so typing can start at once.
    QCOMPARE(m_editor->focusWidget(), box(u"txtTitolo"_s));
    QCOMPARE(label(u"lblNome"_s)->text(), u"Base"_s);
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestTfrmCartoline::navigation_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("emptyMessage");

    // Rows: record count, starting position (empty for a new card), button, expected position, and
    // whether the empty-catalog notice appears.
    QTest::newRow("3: next from new card") << 3 << QString() << u"cmdAvanti"_s << u"1"_s << false;
    QTest::newRow("3: next at 1") << 3 << u"1"_s << u"cmdAvanti"_s << u"2"_s << false;
    QTest::newRow("3: next at 3") << 3 << u"3"_s << u"cmdAvanti"_s << u"3"_s << false;
    QTest::newRow("3: previous at 1") << 3 << u"1"_s << u"cmdIndietro"_s << u"1"_s << false;
    QTest::newRow("3: previous at 2") << 3 << u"2"_s << u"cmdIndietro"_s << u"1"_s << false;
    QTest::newRow("3: previous from new card") << 3 << QString() << u"cmdIndietro"_s << u"1"_s << false;
    QTest::newRow("3: first from 3") << 3 << u"3"_s << u"cmdPrimo"_s << u"1"_s << false;
    QTest::newRow("3: last from new card") << 3 << QString() << u"cmdUltimo"_s << u"3"_s << false;
    QTest::newRow("1: next from new card") << 1 << QString() << u"cmdAvanti"_s << u"1"_s << false;
    QTest::newRow("1: next at 1") << 1 << u"1"_s << u"cmdAvanti"_s << u"1"_s << false;
    QTest::newRow("1: last") << 1 << QString() << u"cmdUltimo"_s << u"1"_s << false;
    // With no records every move shows the empty-catalog notice and leaves a new card.
    QTest::newRow("0: first") << 0 << QString() << u"cmdPrimo"_s << QString() << true;
    QTest::newRow("0: last") << 0 << QString() << u"cmdUltimo"_s << QString() << true;
    QTest::newRow("0: next") << 0 << QString() << u"cmdAvanti"_s << QString() << true;
    QTest::newRow("0: previous from new card") << 0 << QString() << u"cmdIndietro"_s << QString() << true;
    // Starting at a stale position 1 of an empty catalog, previous stays at 1 without a notice or
    // a question.
    QTest::newRow("0: previous at 1") << 0 << u"1"_s << u"cmdIndietro"_s << u"1"_s << false;
}

void TestTfrmCartoline::navigation()
{
    QFETCH(int, records);
    QFETCH(QString, from);
    QFETCH(QString, button);
    QFETCH(QString, to);
    QFETCH(bool, emptyMessage);

    QList<TScheda> list;
    // Records named "Carta 1" to "Carta N", so a move is checked by the title it shows.
    for (int i = 1; i <= records; ++i)
        list.append(card(u"Carta %1"_s.arg(i)));
    startAt(from, list);
    // Unsaved text on the card, so any move that replaces the card must ask first.
    box(u"txtTitolo"_s)->setText(u"non salvato"_s);
    // Asked whether to save the typed text: No.
    m_dialogs.answers.enqueue(Dialogs::Answer::No);

    click(button);

    QCOMPARE(position(), to);
    // The question comes only before a move that replaces the card.
    const bool moved = to != from && !to.isEmpty();
    // Only the order of the dialog kinds is compared: "3: next at 1" expects one
    // QuestionWithCancel, "0: first" one Information and no question, because nothing replaces the
    // card.
    QList<Dialogs::Kind> kinds;
    for (const FakeDialogs::Message &message : std::as_const(m_dialogs.messages))
        kinds.append(message.kind);
    QList<Dialogs::Kind> expected;
    if (moved)
        expected.append(Dialogs::Kind::QuestionWithCancel);
    if (emptyMessage)
        expected.append(Dialogs::Kind::Information);
    QCOMPARE(kinds, expected);
    if (emptyMessage)
        QCOMPARE(m_dialogs.lastMessage(), kEmptyCatalog);
    // A move shows its record and drops the unsaved text; staying put keeps it.
    QCOMPARE(box(u"txtTitolo"_s)->text(), moved ? u"Carta "_s + to : u"non salvato"_s);
}

void TestTfrmCartoline::missingCatalogReadsEmptyAndIsNotCreated()
{
    // Navigating a catalog that does not exist reads as empty and must not create the file as a
    // side effect.
    QVERIFY(!QFileInfo::exists(catalog()));
    click(u"cmdPrimo"_s);
    QCOMPARE(m_dialogs.lastMessage(), kEmptyCatalog);
    QVERIFY(!QFileInfo::exists(catalog()));
}

void TestTfrmCartoline::accessFailure_data()
{
    // catalogIsFolder turns the catalog path into a directory, so no read or write can succeed;
    // otherwise the editor sits at 9 of a two-record catalog.
    QTest::addColumn<bool>("catalogIsFolder");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("button");

    QTest::newRow("first, catalog unreadable") << true << QString() << u"cmdPrimo"_s;
    QTest::newRow("last, catalog unreadable") << true << QString() << u"cmdUltimo"_s;
    QTest::newRow("next, catalog unreadable") << true << QString() << u"cmdAvanti"_s;
    QTest::newRow("save, catalog unreadable") << true << QString() << u"cmdSalva"_s;
    QTest::newRow("previous, position past the end") << false << u"9"_s << u"cmdIndietro"_s;
    QTest::newRow("save, position past the end") << false << u"9"_s << u"cmdSalva"_s;
}

void TestTfrmCartoline::accessFailure()
{
    QFETCH(bool, catalogIsFolder);
    QFETCH(QString, from);
    QFETCH(QString, button);
    if (catalogIsFolder)
        QVERIFY(QDir().mkpath(catalog()));
    else
        startAt(from, {card(u"Uno"_s), card(u"Due"_s)});
    // The form is complete, so save gets past the required-field checks and reaches the catalog.
    fillRequired();

    click(button);

    // A single dialog, the access error: the failed read comes before any unsaved-changes
    // question, although fillRequired left changes.
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Error);
    QCOMPARE(m_dialogs.lastMessage(), CatalogAccessMessage::text());
    // The position label is unchanged: empty for the new-card rows, "9" for the stale ones.
    QCOMPARE(position(), from);
    if (!catalogIsFolder)
        QCOMPARE(Catalog::count(catalog()), 2);
}

void TestTfrmCartoline::positionOutsideTheCatalog_data()
{
    QTest::addColumn<qint64>("asked");
    // For a two-record catalog: zero, a negative number and 3, one past the end.
    QTest::newRow("0") << qint64(0);
    QTest::newRow("-1") << qint64(-1);
    QTest::newRow("past the end") << qint64(3);
}

void TestTfrmCartoline::positionOutsideTheCatalog()
{
    QFETCH(qint64, asked);
    startAt(u"1"_s, {card(u"Uno"_s), card(u"Due"_s)});
    box(u"txtNote"_s)->setText(u"non salvato"_s);

    // Refused before any question: the unsaved note gets no prompt, and the only message is the
    // access error.
    QVERIFY(m_editor->openChosenRecord(asked) != TfrmCartoline::Choice::Shown);

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Error);
    QCOMPARE(m_dialogs.lastMessage(), CatalogAccessMessage::text());
    QCOMPARE(position(), u"1"_s);
    // The editor's own position stays 1, and so does its label.
    QCOMPARE(m_editor->position(), std::optional<qint64>(1));
    QCOMPARE(box(u"txtNote"_s)->text(), u"non salvato"_s);
}

void TestTfrmCartoline::positionLabelFitsLongNumbers_data()
{
    QTest::addColumn<qint64>("records");
    // Digit counts around the steps: 99999 and 100000 straddle five and six digits, and 9999999
    // has seven.
    QTest::newRow("1") << qint64(1);
    QTest::newRow("99999") << qint64(99999);
    QTest::newRow("100000") << qint64(100000);
    QTest::newRow("9999999") << qint64(9999999);
}

void TestTfrmCartoline::positionLabelFitsLongNumbers()
{
    QFETCH(qint64, records);
    {
        // Blank records, the file sparse: only the size counts here.
        QFile file(catalog());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // resize pads the file, so records times RecordSize is exactly that many records for count
        // and "last" to see.
        QVERIFY(file.resize(records * TScheda::RecordSize));
    }
    QLabel *shown = label(u"lblPosizione"_s);
    // Size and font before any number is shown: the label may shrink its font to fit, but must
    // keep its size.
    const QSize size = shown->size();
    const QFont font = shown->font();

    click(u"cmdUltimo"_s);

    const QString text = QString::number(records);
    QCOMPARE(position(), text);
    QCOMPARE(shown->size(), size);
    // The number's advance fits the contents width at whatever pixel size the label chose; the
    // message reports both values on failure.
    QVERIFY2(QFontMetrics(shown->font()).horizontalAdvance(text) <= shown->contentsRect().width(),
             qPrintable(u"%1 px wide at %2 px"_s.arg(QFontMetrics(shown->font()).horizontalAdvance(text))
                            .arg(shown->font().pixelSize())));
    // Still readable; short numbers keep the label's own size.
    QVERIFY(shown->font().pixelSize() >= 8);
    // Up to four digits the label keeps its own pixel size; longer numbers may use a smaller one,
    // but not below 8 px, and the weight never changes.
    if (text.size() <= 4)
        QCOMPARE(shown->font().pixelSize(), font.pixelSize());
    QCOMPARE(shown->font().bold(), font.bold());

    // A new card gives the label its own size back.
    click(u"cmdNuovo"_s);
    QCOMPARE(position(), QString());
    // After "new", the label's pixel size is back to its original value, so the shrinking does not
    // persist.
    QCOMPARE(shown->font().pixelSize(), font.pixelSize());
}

void TestTfrmCartoline::boxesShowTheBeginning_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("next") << u"next"_s;
    QTest::newRow("chosen on another screen") << u"chosen"_s;
    QTest::newRow("catalog opened") << u"opened"_s;
}

void TestTfrmCartoline::boxesShowTheBeginning()
{
    QFETCH(QString, how);
    TScheda record;
    for (int i = 0; i < TScheda::TextFieldCount; ++i)
        record.setText(TScheda::Field(i), u"Mewtwo "_s + QString(TScheda::capacity(TScheda::Field(i)), u'X'));
    // The long record is card 2; card 1 is shown and typed into first.
    writeCatalog({card(u"Uno"_s), record});
    m_editor->openChosenRecord(1);
    // Typing leaves the cursor at the end of each box.
    for (const QString &name : kBoxes)
        QTest::keyClicks(box(name), u"1234"_s);
    m_dialogs.answers.enqueue(Dialogs::Answer::No); // the typing is not saved

    // Three ways of replacing the card: the next button, a choice made on another screen, and
    // reopening the catalog.
    if (how == u"next"_s) {
        click(u"cmdAvanti"_s);
    } else if (how == u"chosen"_s) {
        QCOMPARE(m_editor->openChosenRecord(2), TfrmCartoline::Choice::Shown);
    } else {
        m_editor->hide();
        m_editor->openCatalog(catalog(), u"Base"_s);
        m_editor->show();
    }

    for (int i = 0; i < TScheda::TextFieldCount; ++i) {
        QLineEdit *shown = box(kBoxes.at(i));
        // After reopening, the form is a new card, so only the cursor is checked.
        if (how != u"opened"_s)
            QCOMPARE(shown->text(), record.text(TScheda::Field(i)));
        // Cursor at 0: each box shows the start of its text, not the end that the typing left it
        // at.
        QVERIFY2(shown->cursorPosition() == 0, qPrintable(kBoxes.at(i)));
    }
}

void TestTfrmCartoline::foreignForSaleValueKeepsTheCheckBox()
{
    // Flags "Sì", "X" and "No": Due's "X" leaves the check box as Uno set it, which is why it is
    // still checked after the move.
    writeCatalog({card(u"Uno"_s, u"Sì"_s), card(u"Due"_s, u"X"_s), card(u"Tre"_s, u"No"_s)});
    auto *check = m_editor->findChild<QCheckBox *>(u"chkInVendita"_s);
    m_editor->openChosenRecord(1);
    QVERIFY(check->isChecked());
    click(u"cmdAvanti"_s);
    QCOMPARE(box(u"txtTitolo"_s)->text(), u"Due"_s);
    QVERIFY(check->isChecked());
    click(u"cmdAvanti"_s);
    QVERIFY(!check->isChecked());
    // Going back to Due from Tre shows it unchecked, so "X" changes nothing rather than meaning
    // yes.
    click(u"cmdIndietro"_s);
    QVERIFY(!check->isChecked());
}

void TestTfrmCartoline::recordFillsEveryControl()
{
    TScheda record;
    for (int i = 0; i < TScheda::FieldCount; ++i)
        record.setText(TScheda::Field(i), u" F%1 "_s.arg(i));
    // Rarita gets a non-ASCII word instead, to check that it round-trips.
    record.setText(TScheda::Rarita, u"Così"_s);
    record.setForSale(true);
    writeCatalog({card(u"Uno"_s), record});

    QCOMPARE(m_editor->openChosenRecord(2), TfrmCartoline::Choice::Shown);
    for (int i = 0; i < TScheda::TextFieldCount; ++i)
        QCOMPARE(box(kBoxes.at(i))->text(), i == TScheda::Rarita ? u"Così"_s : u"F%1"_s.arg(i));
    // File02 and Desc03 have no box and are read back through currentCard.
    for (const TScheda::Field field : {TScheda::File02, TScheda::Desc03})
        QCOMPARE(m_editor->currentCard().text(field), u"F%1"_s.arg(int(field)));
    QCOMPARE(position(), u"2"_s);
    // What other screens read back is the card on screen.
    QCOMPARE(m_editor->currentCard().text(TScheda::Rarita), u"Così"_s);
    QVERIFY(m_editor->currentCard().isForSale());
    QCOMPARE(m_editor->catalogPath(), catalog());
    QCOMPARE(m_editor->catalogName(), u"Base"_s);
}

// A catalog name wider than the banner shows its beginning, cut with "…",
// and the whole name on hovering; a short one stays centred and whole.
void TestTfrmCartoline::longCatalogNameShowsItsBeginning()
{
    auto *banner = m_editor->findChild<FittedLabel *>(u"lblNome"_s);
    QVERIFY(banner);
    QVERIFY(!banner->isCut());
    QCOMPARE(banner->shownText(), u"Base"_s);
    QVERIFY(banner->alignment() & Qt::AlignHCenter);

    // Much wider than the banner, so it must be cut.
    const QString name = u"Collezione completa Charizard e Pikachu edizioni speciali giapponesi 1999-2023"_s;
    m_editor->hide();
    m_editor->openCatalog(m_dir->path() + u'/' + name + u".pkm"_s, name);
    m_editor->show();
    QCOMPARE(banner->text(), name);
    QVERIFY(banner->isCut());
    const QString shown = banner->shownText();
    // shownText ends with the ellipsis, and without it (chopped(1)) it is a prefix of the full
    // name; more than 20 characters must be kept.
    QVERIFY2(shown.endsWith(u'…') && name.startsWith(shown.chopped(1)), qPrintable(shown));
    QVERIFY(shown.size() > 20);
    QVERIFY(banner->fontMetrics().horizontalAdvance(shown) <= banner->contentsRect().width());

    // Drawn from the left edge of its room: the first yellow pixels are at
    // the start, not cut off beyond it.
    const QImage drawn = banner->grab().toImage();
    int first = drawn.width();
    for (int x = 0; x < drawn.width() && first == drawn.width(); ++x) {
        for (int y = 0; y < drawn.height(); ++y) {
            const QColor c = drawn.pixelColor(x, y);
            if (c.alpha() > 128 && c.red() > 200 && c.green() > 150 && c.blue() < 100) {
                first = x;
                break;
            }
        }
    }
    const int left = banner->contentsRect().left();
    // The text must start within 6 px of the contents rect's left edge.
    QVERIFY2(first >= left && first < left + 6,
             qPrintable(u"text starts at x = %1, its room at %2"_s.arg(first).arg(left)));

    // A synthetic tooltip event at the banner's centre, in local and global coordinates, makes it
    // show its tooltip without a real hover delay.
    QHelpEvent help(QEvent::ToolTip, banner->rect().center(), banner->mapToGlobal(banner->rect().center()));
    QApplication::sendEvent(banner, &help);
    QCOMPARE(QToolTip::text(), name);
    // Hidden, so the tooltip does not carry over into later tests.
    QToolTip::hideText();
}

void TestTfrmCartoline::unsavedChangesAreAskedAbout_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("asked");
    // Rows marked false change nothing that would be stored: text typed and erased, blanks that
    // trimming removes, the value box only visited, or a placeholder cleared to itself.
    QTest::newRow("nothing") << u"nothing"_s << false;
    QTest::newRow("typed, then typed back") << u"typed back"_s << false;
    QTest::newRow("blanks around a field") << u"blanks"_s << false;
    QTest::newRow("value box left as it was") << u"value left"_s << false;
    QTest::newRow("photo cleared that showed its placeholder") << u"placeholder again"_s << false;
    QTest::newRow("field") << u"field"_s << true;
    QTest::newRow("market value") << u"value"_s << true;
    QTest::newRow("for-sale box") << u"for sale"_s << true;
    QTest::newRow("front photo") << u"front"_s << true;
    QTest::newRow("back photo cleared") << u"back cleared"_s << true;
    QTest::newRow("attachment") << u"attachment"_s << true;
}

// Next from card 1: asked exactly when the form differs from the card as it
// is stored (fields, for-sale box, photos, attachments).
void TestTfrmCartoline::unsavedChangesAreAskedAbout()
{
    QFETCH(QString, change);
    QFETCH(bool, asked);
    writeCatalog({card(u"Uno"_s), card(u"Due"_s)});
    QVERIFY(QDir().mkpath(m_dir->path() + u"/Foto_Carte"_s));
    // Card 1 gets both photo files, so clearing the back is a real change.
    QVERIFY(sample({400, 300}, Qt::darkGreen).save(photo("B", 1)));
    QVERIFY(sample({400, 300}, Qt::darkRed).save(photo("A", 1)));
    QCOMPARE(m_editor->openChosenRecord(1), TfrmCartoline::Choice::Shown);
    // Clears the setup's messages before the row's change is made.
    m_dialogs.clear();

    if (change == u"typed back") {
        QTest::keyClicks(box(u"txtNote"_s), u"xy"_s);
        QTest::keyClick(box(u"txtNote"_s), Qt::Key_Backspace);
        QTest::keyClick(box(u"txtNote"_s), Qt::Key_Backspace);
    } else if (change == u"blanks") {
        // The same title with blanks around it; the comparison trims, so this is not a change.
        box(u"txtTitolo"_s)->setText(u"  Uno "_s);
    } else if (change == u"value left") {
        // Focus enters and leaves the value box, which normalises on leaving; "3,50" is already
        // normal, so the card still matches.
        box(u"txtValore"_s)->setFocus();
        box(u"txtNote"_s)->setFocus();
    } else if (change == u"placeholder again") {
        QFile::remove(photo("A", 1)); // shown: both placeholders
        // Shown again, so the front slot starts on its placeholder; clearing it then leaves the
        // same picture.
        QCOMPARE(m_editor->openChosenRecord(1), TfrmCartoline::Choice::Shown);
        click(u"btnCancFoto"_s);
    } else if (change == u"field") {
        QTest::keyClicks(box(u"txtNote"_s), u"prima edizione"_s);
    } else if (change == u"value") {
        box(u"txtValore"_s)->setText(u"4,00"_s);
    } else if (change == u"for sale") {
        m_editor->findChild<QCheckBox *>(u"chkInVendita"_s)->setChecked(true);
    } else if (change == u"front") {
        const QString picked = m_dir->path() + u"/nuova.jpg"_s;
        QVERIFY(sample({200, 150}, Qt::blue).save(picked));
        // The fake hands this name to the load button's file request.
        m_dialogs.fileNames.enqueue(picked);
        click(u"btnCaricaFoto"_s);
    } else if (change == u"back cleared") {
        click(u"btnCancFoto02"_s);
    } else if (change == u"attachment") {
        // A description typed on the attachments screen and handed back.
        QTimer::singleShot(0, m_editor.get(), [] {
            QWidget *screen = QApplication::activeModalWidget();
            QVERIFY(screen);
            auto closeAnyway = qScopeGuard([screen] { screen->close(); });
            screen->findChild<QLineEdit *>(u"txtDesc02"_s)->setText(u"ricevuta"_s);
            screen->findChild<QAbstractButton *>(u"btnApplica"_s)->click();
        });
        click(u"cmdFile"_s);
        QCOMPARE(m_editor->currentCard().text(TScheda::Desc02), u"ricevuta"_s);
    }
    // Only the question can be counted now; No is queued for it, so the move goes on without
    // saving.
    m_dialogs.messages.clear();
    m_dialogs.answers.enqueue(Dialogs::Answer::No);

    click(u"cmdAvanti"_s);

    if (asked) {
        QCOMPARE(m_dialogs.messages.size(), 1);
        QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::QuestionWithCancel);
        QCOMPARE(m_dialogs.lastMessage(),
                 u"Attenzione: le modifiche apportate alla scheda corrente non sono state salvate in archivio.\r\n\r\n"
                 "Si vogliono salvare le modifiche prima di proseguire?"_s);
    } else {
        QVERIFY(m_dialogs.messages.isEmpty());
    }
    // Asked or not, the move reaches card 2.
    QCOMPARE(position(), u"2"_s);
    QCOMPARE(box(u"txtTitolo"_s)->text(), u"Due"_s);
    // No was answered: the catalog is as it was.
    QCOMPARE(stored(1), card(u"Uno"_s));
}

void TestTfrmCartoline::answersToTheQuestion_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    using A = Dialogs::Answer;
    // Six buttons times three answers make 18 rows, named like "cmdAvanti, No"; the answer travels
    // as an int.
    for (const char *button : {"cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo", "cmdNuovo", "cmdEsci"}) {
        for (const auto &[name, answer] :
             {std::pair{"Sì", A::Yes}, std::pair{"No", A::No}, std::pair{"Annulla", A::Cancel}})
            QTest::addRow("%s, %s", button, name) << QString::fromLatin1(button) << int(answer);
    }
}

// Every way of replacing the card on screen asks: Sì saves and goes on, No
// goes on without saving, Annulla (or Esc) stays with the card as typed.
void TestTfrmCartoline::answersToTheQuestion()
{
    QFETCH(QString, button);
    QFETCH(int, answer);
    const auto given = Dialogs::Answer(answer);
    writeCatalog({card(u"Uno"_s), card(u"Due"_s), card(u"Tre"_s)});
    QCOMPARE(m_editor->openChosenRecord(2), TfrmCartoline::Choice::Shown);
    m_dialogs.clear();
    // Typed onto card 2, whose stored note is empty.
    QTest::keyClicks(box(u"txtNote"_s), u"graffio sul retro"_s);
    QSignalSpy closedSpy(m_editor.get(), &TfrmCartoline::closed);
    m_dialogs.answers.enqueue(given);

    click(button);

    // Whatever the answer, the first dialog is the question.
    QCOMPARE(m_dialogs.messages.constFirst().kind, Dialogs::Kind::QuestionWithCancel);
    const bool goesOn = given != Dialogs::Answer::Cancel;
    const QString note = stored(2).text(TScheda::Note);
    // Only Sì writes the note into record 2; the count stays 3 in every row, because saving a
    // shown card overwrites it.
    QCOMPARE(note, given == Dialogs::Answer::Yes ? u"graffio sul retro"_s : QString());
    QCOMPARE(Catalog::count(catalog()), 3);
    if (given == Dialogs::Answer::Yes) {
        // Sì adds the overwrite confirmation as a second message.
        QCOMPARE(m_dialogs.messages.size(), 2);
        QCOMPARE(m_dialogs.lastMessage(),
                 u"Le modifiche apportate alla scheda corrente sono state salvate in archivio."_s);
    } else {
        QCOMPARE(m_dialogs.messages.size(), 1);
    }

    if (!goesOn) {
        QCOMPARE(position(), u"2"_s);
        QCOMPARE(box(u"txtNote"_s)->text(), u"graffio sul retro"_s);
        QCOMPARE(closedSpy.count(), 0);
        QVERIFY(m_editor->isVisible());
        return;
    }
    // Where each button lands from card 2 of three: first and previous at 1, next and last at 3,
    // new at an empty position.
    const QHash<QString, QString> after = {{u"cmdPrimo"_s, u"1"_s},
                                           {u"cmdIndietro"_s, u"1"_s},
                                           {u"cmdAvanti"_s, u"3"_s},
                                           {u"cmdUltimo"_s, u"3"_s},
                                           {u"cmdNuovo"_s, QString()}};
    // Esci with Sì or No hides the editor and emits closed once.
    if (button == u"cmdEsci") {
        QCOMPARE(closedSpy.count(), 1);
        QVERIFY(!m_editor->isVisible());
    } else {
        QCOMPARE(position(), after.value(button));
        QCOMPARE(box(u"txtNote"_s)->text(), QString());
    }
}

// Sì on a new card appends it before moving: "last" is then that card.
void TestTfrmCartoline::savingFromTheQuestionComesFirst()
{
    writeCatalog({card(u"Uno"_s), card(u"Due"_s)});
    // A complete new card, then "last" with Sì: the card is appended as record 3 before the move
    // reads the last record, so "last" shows the new card, not "Due".
    fillRequired();
    m_dialogs.answers.enqueue(Dialogs::Answer::Yes);
    click(u"cmdUltimo"_s);
    QCOMPARE(Catalog::count(catalog()), 3);
    QCOMPARE(m_dialogs.messages.size(), 2);
    QCOMPARE(m_dialogs.lastMessage(), u"La scheda corrente è stata inserita in archivio."_s);
    QCOMPARE(position(), u"3"_s);
    QCOMPARE(box(u"txtTitolo"_s)->text(), u"Dragone"_s);
    // Shown as saved: nothing more to ask.
    click(u"cmdPrimo"_s);
    QCOMPARE(m_dialogs.messages.size(), 2);
    QCOMPARE(position(), u"1"_s);
}

// Sì with a required field missing: the save says what is missing and the
// card stays on screen, as typed.
void TestTfrmCartoline::failedSaveFromTheQuestionStays()
{
    writeCatalog({card(u"Uno"_s)});
    // Only the title is set, so the first required field to fail is the set, txtTipologia.
    box(u"txtTitolo"_s)->setText(u"Senza set"_s);
    m_dialogs.answers.enqueue(Dialogs::Answer::Yes);
    click(u"cmdAvanti"_s);
    QCOMPARE(m_dialogs.messages.size(), 2);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
    QCOMPARE(m_dialogs.lastMessage(),
             u"Attenzione: per salvare la scheda è necessario indicare il set a cui appartiene la carta."_s);
    // The new card stays new, as typed, and the file keeps its single record.
    QCOMPARE(position(), QString());
    QCOMPARE(box(u"txtTitolo"_s)->text(), u"Senza set"_s);
    QCOMPARE(Catalog::count(catalog()), 1);
}

// A card chosen on another screen (the find screen's list) replaces the
// one on screen only after the question; a card that cannot be read asks
// nothing.
void TestTfrmCartoline::cardChosenElsewhereAsks()
{
    writeCatalog({card(u"Uno"_s), card(u"Due"_s)});
    QCOMPARE(m_editor->openChosenRecord(1), TfrmCartoline::Choice::Shown);
    box(u"txtNote"_s)->setText(u"appunto"_s);
    m_dialogs.clear();

    m_dialogs.answers.enqueue(Dialogs::Answer::Cancel);
    // Annulla makes openChosenRecord return Kept, leaving card 1 and its note.
    QCOMPARE(m_editor->openChosenRecord(2), TfrmCartoline::Choice::Kept);
    QCOMPARE(position(), u"1"_s);
    QCOMPARE(box(u"txtNote"_s)->text(), u"appunto"_s);

    // No answer is queued: reading record 5 fails before any question, so only the error is added.
    QCOMPARE(m_editor->openChosenRecord(5), TfrmCartoline::Choice::Failed);
    QCOMPARE(m_dialogs.messages.size(), 2); // the question, then the access failure
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Error);
    QCOMPARE(box(u"txtNote"_s)->text(), u"appunto"_s);

    m_dialogs.answers.enqueue(Dialogs::Answer::No);
    QCOMPARE(m_editor->openChosenRecord(2), TfrmCartoline::Choice::Shown);
    QCOMPARE(m_dialogs.messages.size(), 3);
    QCOMPARE(position(), u"2"_s);
    // No drops the note; after the move nothing is left unsaved.
    QVERIFY(!m_editor->hasUnsavedChanges());
}

// Esc has never closed the editor; with unsaved changes it still does
// nothing, and asks nothing.
void TestTfrmCartoline::escapeNeitherClosesNorAsks()
{
    QTest::keyClicks(box(u"txtNote"_s), u"appunto"_s);
    QSignalSpy closedSpy(m_editor.get(), &TfrmCartoline::closed);
    // Esc is sent both to the focused box and to the editor itself.
    QTest::keyClick(box(u"txtNote"_s), Qt::Key_Escape);
    QTest::keyClick(m_editor.get(), Qt::Key_Escape);
    QCOMPARE(closedSpy.count(), 0);
    QVERIFY(m_editor->isVisible());
    QVERIFY(m_dialogs.messages.isEmpty());
    QCOMPARE(box(u"txtNote"_s)->text(), u"appunto"_s);
}

void TestTfrmCartoline::saveTwiceAppendsOnce()
{
    fillRequired();
    // The first save of a new card appends it as record 1 and writes both photo files; with
    // nothing loaded, the front file is the 366x260 placeholder.
    click(u"cmdSalva"_s);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Information);
    QCOMPARE(m_dialogs.lastMessage(), u"La scheda corrente è stata inserita in archivio."_s);
    QCOMPARE(position(), u"1"_s);
    QCOMPARE(Catalog::count(catalog()), 1);
    QVERIFY(QFileInfo::exists(photo("A", 1)));
    QVERIFY(QFileInfo::exists(photo("B", 1)));
    QCOMPARE(QImageReader(photo("A", 1)).size(), QSize(366, 260));

    box(u"txtNote"_s)->setText(u"seconda volta"_s);
    // Saving the same card again overwrites record 1, with a different confirmation.
    click(u"cmdSalva"_s);
    QCOMPARE(m_dialogs.lastMessage(), u"Le modifiche apportate alla scheda corrente sono state salvate in archivio."_s);
    QCOMPARE(position(), u"1"_s);
    QCOMPARE(Catalog::count(catalog()), 1);
    TScheda stored;
    QVERIFY(Catalog::readAt(catalog(), 1, &stored));
    QCOMPARE(stored.text(TScheda::Note), u"seconda volta"_s);
}

// Each save brings the catalog's value history up to date, off the user
// interface thread; the day's last figures win.
void TestTfrmCartoline::saveKeepsTheValueHistory()
{
    auto *history = m_editor->findChild<HistoryRecorder *>(u"historyRecorder"_s);
    QVERIFY(history);
    // idle fires when the recorder's worker finishes; each wait allows up to ten seconds.
    QSignalSpy idle(history, &HistoryRecorder::idle);
    fillRequired();
    box(u"txtValore"_s)->setText(u"12,5"_s);
    click(u"cmdSalva"_s);
    QCOMPARE(m_dialogs.lastMessage(), u"La scheda corrente è stata inserita in archivio."_s);
    QVERIFY(idle.wait(10000));
    const QString path = ValueHistory::pathFor(catalog());
    // One entry for today: 1 card, 1250 total and 0 for sale, so "12,5" counts as 1250 in
    // hundredths and the card is not for sale.
    QCOMPARE(ValueHistory::read(path).entries, (QList<ValueHistory::Entry>{{QDate::currentDate(), 1, 1250, 0}}));

    box(u"txtValore"_s)->setText(u"20"_s);
    m_editor->findChild<QCheckBox *>(u"chkInVendita"_s)->setChecked(true);
    click(u"cmdSalva"_s);
    QVERIFY(idle.wait(10000));
    // On the same day the entry is replaced, not added: 20 for sale gives 2000 in both totals.
    QCOMPARE(ValueHistory::read(path).entries, (QList<ValueHistory::Entry>{{QDate::currentDate(), 1, 2000, 2000}}));
}

// A history that cannot be written changes nothing of the save: the card
// is in the catalog, the message is the usual one, the history's lines
// stay as they were.
void TestTfrmCartoline::failedHistoryWriteLeavesTheCardSaved()
{
    const QString path = ValueHistory::pathFor(catalog());
    // A header and one earlier line, which must stay byte for byte after the failed write.
    const QByteArray before = "Data;Carte;Valore totale;Valore in vendita\r\n01/03/2025;7;70,00;0,00\r\n";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(before);
    file.close();
    QString why;
    // The history file is bound read-only; where that cannot be done, the test is skipped with the
    // reason.
    const std::unique_ptr<ScratchMount> readOnly = ScratchMount::readOnlyBind(path, &why);
    if (!readOnly)
        QSKIP(qPrintable(why));
    auto *history = m_editor->findChild<HistoryRecorder *>(u"historyRecorder"_s);
    QSignalSpy idle(history, &HistoryRecorder::idle);
    fillRequired();
    // The save itself succeeds, as if there were no history.
    click(u"cmdSalva"_s);
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Information);
    QCOMPARE(m_dialogs.lastMessage(), u"La scheda corrente è stata inserita in archivio."_s);
    QCOMPARE(position(), u"1"_s);
    QCOMPARE(stored(1).text(TScheda::Titolo), u"Dragone"_s);
    QVERIFY(idle.wait(10000));
    // The recorder reports WriteFailed, and the file's bytes are unchanged.
    QCOMPARE(history->lastResult().outcome, HistoryUpdate::Result::Outcome::WriteFailed);
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
    // No extra message follows once the worker has finished.
    QCOMPARE(m_dialogs.messages.size(), 1);
    QVERIFY(!m_editor->hasUnsavedChanges());
}

void TestTfrmCartoline::overwriteAfterFirst()
{
    writeCatalog({card(u"Uno"_s), card(u"Due"_s), card(u"Tre"_s)});
    click(u"cmdPrimo"_s);
    // A non-ASCII title with blanks around it, plus the for-sale box, saved over record 1.
    box(u"txtTitolo"_s)->setText(u"  Così  "_s);
    m_editor->findChild<QCheckBox *>(u"chkInVendita"_s)->setChecked(true);
    click(u"cmdSalva"_s);

    QCOMPARE(Catalog::count(catalog()), 3);
    QCOMPARE(position(), u"1"_s);
    TScheda stored;
    QVERIFY(Catalog::readAt(catalog(), 1, &stored));
    // Raw bytes: the title is stored trimmed, a count byte of 4 for "Così" followed by one byte
    // per character.
    const QByteArray bytes = stored.toBytes();
    QCOMPARE(bytes.left(5),
             QByteArray("\x04"
                        "Cos\xEC"));
    // At InVendita's offset: a count of 2, then the two bytes of "Sì".
    QCOMPARE(bytes.mid(TScheda::offset(TScheda::InVendita), 3),
             QByteArray("\x02"
                        "S\xEC"));
    QVERIFY(Catalog::readAt(catalog(), 2, &stored));
    QCOMPARE(stored.text(TScheda::Titolo), u"Due"_s);
}

void TestTfrmCartoline::requiredFields_data()
{
    QTest::addColumn<QStringList>("emptied");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("message");

    // When two fields are blank, the first in check order is reported and focused: name before
    // set, number before year.
    QTest::newRow("name and set") << QStringList{u"txtTitolo"_s, u"txtTipologia"_s} << u"txtTitolo"_s
                                  << u"Attenzione: per salvare la scheda è necessario indicare il nome della carta."_s;
    QTest::newRow("set")
        << QStringList{u"txtTipologia"_s} << u"txtTipologia"_s
        << u"Attenzione: per salvare la scheda è necessario indicare il set a cui appartiene la carta."_s;
    QTest::newRow("type") << QStringList{u"txtEditore"_s} << u"txtEditore"_s
                          << u"Attenzione: per salvare la scheda è necessario indicare il tipo di carta."_s;
    QTest::newRow("number and year")
        << QStringList{u"txtSerie"_s, u"txtAnno"_s} << u"txtSerie"_s
        << u"Attenzione: per salvare la scheda è necessario indicare il numero della carta."_s;
    QTest::newRow("year") << QStringList{u"txtAnno"_s} << u"txtAnno"_s
                          << u"Attenzione: per salvare la scheda è necessario indicare l'anno di uscita della carta."_s;
}

void TestTfrmCartoline::requiredFields()
{
    QFETCH(QStringList, emptied);
    QFETCH(QString, focused);
    QFETCH(QString, message);
    fillRequired();
    // Spaces only; the check trims, so these count as empty.
    for (const QString &name : emptied)
        box(name)->setText(u"   "_s);

    click(u"cmdSalva"_s);

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
    QCOMPARE(m_dialogs.lastMessage(), message);
    QCOMPARE(m_editor->focusWidget(), box(focused));
    // Nothing is written: no catalog file appears, and the card stays new.
    QVERIFY(!QFileInfo::exists(catalog()));
    QCOMPARE(position(), QString());
}

void TestTfrmCartoline::textWithoutWindows1252IsRefused()
{
    writeCatalog({card(u"Uno"_s)});
    m_editor->openChosenRecord(1);
    // Catalog bytes before the attempt, read by an immediately invoked lambda; a file that cannot
    // be opened gives an empty array.
    const QByteArray before = [this] {
        QFile file(catalog());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Characters that Windows-1252 cannot encode.
    box(u"txtNote"_s)->setText(u"リザードン"_s);

    click(u"cmdSalva"_s);

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
    QVERIFY(m_dialogs.lastMessage().startsWith(u"Attenzione: il campo \"Note\" contiene caratteri"_s));
    QCOMPARE(m_editor->focusWidget(), box(u"txtNote"_s));
    QFile file(catalog());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Refused before any write: the catalog is byte-identical and no front photo is written for
    // record 1.
    QCOMPARE(file.readAll(), before);
    QVERIFY(!QFileInfo::exists(photo("A", 1)));
}

void TestTfrmCartoline::saveNormalisesTheValueBeingTyped()
{
    fillRequired();
    QLineEdit *value = box(u"txtValore"_s);
    value->setFocus();
    value->clear();
    QTest::keyClicks(value, u"12,5"_s);
    // click() leaves focus in the value box, so no focus-out normalised it; the save must do that
    // itself, storing "12,50".
    click(u"cmdSalva"_s);
    TScheda stored;
    QVERIFY(Catalog::readAt(catalog(), 1, &stored));
    QCOMPARE(stored.text(TScheda::Valore), u"12,50"_s);
}

void TestTfrmCartoline::missingFrontKeepsTheBackPhoto()
{
    writeCatalog({card(u"Uno"_s)});
    QVERIFY(QDir().mkpath(m_dir->path() + u"/Foto_Carte"_s));
    QVERIFY(sample({300, 420}, Qt::blue).save(photo("B", 1)));

    m_editor->openChosenRecord(1);
    // With no front file, the front shows its placeholder, while the back view keeps the file's
    // full 300x420 picture.
    QCOMPARE(view(u"imgFoto"_s)->picture(), view(u"imgBianco"_s)->picture());
    QCOMPARE(view(u"imgFoto02"_s)->fullPicture().size(), QSize(300, 420));

    // Saving writes the missing front and leaves the back photo as it was.
    QFile back(photo("B", 1));
    QVERIFY(back.open(QIODevice::ReadOnly));
    const QByteArray backBytes = back.readAll();
    back.close();
    click(u"cmdSalva"_s);
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), backBytes);
    // Only the missing front is written, as the placeholder.
    QCOMPARE(QImageReader(photo("A", 1)).size(), QSize(366, 260));
}

void TestTfrmCartoline::unreadablePhotoFileIsKept()
{
    writeCatalog({card(u"Uno"_s)});
    QVERIFY(QDir().mkpath(m_dir->path() + u"/Foto_Carte"_s));
    QFile front(photo("A", 1));
    QVERIFY(front.open(QIODevice::WriteOnly));
    // Bytes that cannot be read as a picture.
    front.write("JFIF?");
    front.close();

    m_editor->openChosenRecord(1);
    QCOMPARE(view(u"imgFoto"_s)->picture(), view(u"imgBianco"_s)->picture());
    box(u"txtNote"_s)->setText(u"modificata"_s);
    click(u"cmdSalva"_s);

    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Information);
    QVERIFY(front.open(QIODevice::ReadOnly));
    // The slot was not changed by hand, so saving leaves the unreadable file's bytes as they were.
    QCOMPARE(front.readAll(), QByteArray("JFIF?"));
    front.close();
    // The missing back is written as usual.
    QCOMPARE(QImageReader(photo("B", 1)).size(), QSize(366, 260));

    // Clearing the slot by hand does replace the file.
    click(u"btnCancFoto"_s);
    click(u"cmdSalva"_s);
    QCOMPARE(QImageReader(photo("A", 1)).size(), QSize(366, 260));
}

void TestTfrmCartoline::unchangedPhotoFileIsLeftAlone()
{
    writeCatalog({card(u"Uno"_s)});
    QVERIFY(QDir().mkpath(m_dir->path() + u"/Foto_Carte"_s));
    QVERIFY(sample({200, 280}, Qt::darkYellow).save(photo("A", 1)));
    QVERIFY(sample({200, 280}, Qt::darkCyan).save(photo("B", 1)));
    QVERIFY(TestFiles::backdate(photo("A", 1)));
    // Taken after the backdate; an equal stamp after saving means the file was not rewritten.
    const QDateTime stamp = QFileInfo(photo("A", 1)).lastModified();

    m_editor->openChosenRecord(1);
    click(u"cmdSalva"_s);
    QCOMPARE(QFileInfo(photo("A", 1)).lastModified(), stamp);

    // A cleared slot is written: the placeholder replaces the photo.
    click(u"btnCancFoto"_s);
    // Clearing the front replaces its file with the 366x260 placeholder, and the back keeps its
    // 200x280 picture.
    click(u"cmdSalva"_s);
    QCOMPARE(QImageReader(photo("A", 1)).size(), QSize(366, 260));
    QCOMPARE(QImageReader(photo("B", 1)).size(), QSize(200, 280));
}

void TestTfrmCartoline::failedPhotoSaveKeepsThePictures()
{
    const QString picked = m_dir->path() + u"/scan.jpg"_s;
    QVERIFY(sample({640, 480}, Qt::red).save(picked));
    m_dialogs.fileNames.enqueue(picked);
    click(u"btnCaricaFoto"_s);
    // A loaded picture keeps its own 640x480 size and is not scaled to the placeholder's.
    QCOMPARE(view(u"imgFoto"_s)->picture().size(), QSize(640, 480));

    // A folder in the way of the front photo file.
    QVERIFY(QDir().mkpath(photo("A", 1)));
    fillRequired();
    click(u"cmdSalva"_s);

    // The record is appended anyway, and a single warning says the card was inserted but the
    // photos were not saved.
    QCOMPARE(Catalog::count(catalog()), 1);
    QCOMPARE(position(), u"1"_s);
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
    QVERIFY(m_dialogs.lastMessage().startsWith(
        u"La scheda corrente è stata inserita in archivio, ma non è stato possibile salvare le foto"_s));
    // The view and frontPicture both keep the loaded picture, so it is not lost.
    QCOMPARE(view(u"imgFoto"_s)->picture().size(), QSize(640, 480));
    QCOMPARE(m_editor->frontPicture().size(), QSize(640, 480));
    // The back could be written and was.
    QVERIFY(QFileInfo(photo("B", 1)).isFile());

    // Once the way is clear, saving again stores the kept picture.
    QVERIFY(QDir().rmdir(photo("A", 1)));
    // With the directory gone, saving again writes the kept 640x480 picture.
    click(u"cmdSalva"_s);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Information);
    QCOMPARE(QImageReader(photo("A", 1)).size(), QSize(640, 480));
}

void TestTfrmCartoline::photoButtons()
{
    // Cancelling the file dialog changes nothing; a file that is not a
    // picture leaves the slot's picture and is reported.
    const QString picked = m_dir->path() + u"/retro.bmp"_s;
    QVERIFY(sample({100, 140}, Qt::green).save(picked, "BMP"));
    m_dialogs.fileNames.enqueue(picked);
    click(u"btnCaricaFoto02"_s);
    QCOMPARE(view(u"imgFoto02"_s)->picture().size(), QSize(100, 140));
    // No name is queued, which stands for a cancelled dialog; the BMP picture stays.
    click(u"btnCaricaFoto02"_s);
    QCOMPARE(view(u"imgFoto02"_s)->picture().size(), QSize(100, 140));

    const QString notAPicture = m_dir->path() + u"/note.jpg"_s;
    QFile file(notAPicture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("testo");
    file.close();
    m_dialogs.fileNames.enqueue(notAPicture);
    // A file with a picture extension but text content: the picture stays and a warning is shown.
    click(u"btnCaricaFoto02"_s);
    QCOMPARE(view(u"imgFoto02"_s)->picture().size(), QSize(100, 140));
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
    m_dialogs.messages.clear();
    // Three requests so far, the cancelled one included.
    QCOMPARE(m_dialogs.fileRequests.size(), 3);
    QCOMPARE(m_dialogs.fileRequests.first().title, u"Selezionare un file di immagine in formato Jpeg o Bitmap."_s);

    // Saving a slot to a chosen file.
    const QString target = m_dir->path() + u"/Foto.jpg"_s;
    m_dialogs.fileNames.enqueue(target);
    click(u"btnSalvaFoto"_s);
    QCOMPARE(m_dialogs.fileRequests.last().suggestedName, u"Foto.jpg"_s);
    // The front slot was never loaded, so the chosen file gets its 366x260 placeholder, with no
    // message.
    QCOMPARE(QImageReader(target).size(), QSize(366, 260));
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestTfrmCartoline::valueTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("left");

    // shown is the text while typing, left the text after leaving the box: "12,345" rounds to
    // "12,35", "1,2,3" and an empty box become "0,00", and letters, the stop, minus and blanks are
    // not accepted.
    QTest::newRow("12,5") << u"12,5"_s << u"12,5"_s << u"12,50"_s;
    QTest::newRow("letters, stop and minus") << u"1a2.-5 "_s << u"125"_s << u"125,00"_s;
    QTest::newRow("12,345") << u"12,345"_s << u"12,345"_s << u"12,35"_s;
    QTest::newRow("1,2,3") << u"1,2,3"_s << u"1,2,3"_s << u"0,00"_s;
    QTest::newRow("nothing") << QString() << QString() << u"0,00"_s;
}

void TestTfrmCartoline::valueTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, left);
    QLineEdit *value = box(u"txtValore"_s);
    value->setFocus();
    value->clear();
    QTest::keyClicks(value, typed);
    QCOMPARE(value->text(), shown);

    QTest::keyClick(value, Qt::Key_Return);
    QCOMPARE(value->text(), left);
    // Return normalises and moves focus to the next box in kBoxes order, txtDimensioni after
    // txtValore.
    QCOMPARE(m_editor->focusWidget(), box(u"txtDimensioni"_s));

    // Leaving with Tab normalises too.
    value->setFocus();
    // setText bypasses the key filtering, so the box holds the same text as after typing.
    value->setText(shown);
    QTest::keyClick(value, Qt::Key_Tab);
    QCOMPARE(value->text(), left);
}

void TestTfrmCartoline::valueKeptWhileTheBoxIsNotLeft_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("after");

    // Losing focus to a popup or another window keeps the half-typed "12,"; a click elsewhere
    // normalises it to "12,00".
    QTest::newRow("context menu") << int(Qt::PopupFocusReason) << u"12,"_s;
    QTest::newRow("other window") << int(Qt::ActiveWindowFocusReason) << u"12,"_s;
    QTest::newRow("mouse click elsewhere") << int(Qt::MouseFocusReason) << u"12,00"_s;
}

void TestTfrmCartoline::valueKeptWhileTheBoxIsNotLeft()
{
    QFETCH(int, reason);
    QFETCH(QString, after);
    QLineEdit *value = box(u"txtValore"_s);
    value->setFocus();
    value->clear();
    QTest::keyClicks(value, u"12,"_s);

    // A synthetic FocusOut with the row's reason, sent to the box; the real focus widget does not
    // change.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::FocusReason(reason));
    QApplication::sendEvent(value, &focusOut);
    QCOMPARE(value->text(), after);
}

void TestTfrmCartoline::enterCycle()
{
    for (qsizetype i = 0; i < kBoxes.size(); ++i) {
        QLineEdit *from = box(kBoxes.at(i));
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        // (i + 1) % size wraps, so Return in txtNote, the last box, goes back to txtTitolo.
        QCOMPARE(m_editor->focusWidget()->objectName(), kBoxes.at((i + 1) % kBoxes.size()));
    }
    // Other keys type as usual.
    QTest::keyClicks(box(u"txtTitolo"_s), u"Ab 1"_s);
    QCOMPARE(box(u"txtTitolo"_s)->text(), u"Ab 1"_s);
}

void TestTfrmCartoline::hints_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");

    const QList<std::pair<const char16_t *, const char16_t *>> hints = {
        {u"cmdNuovo", u"Prepara la schermata per l'inserimento di una nuova scheda."},
        {u"cmdSalva", u"Salva la scheda in archivio."},
        {u"cmdTrova", u"Trova schede in archivio."},
        {u"cmdCercaDisponibili", u"Visualizza il riepilogo delle carte Pokémon in vendita."},
        {u"cmdFile", u"Allega file alla scheda corrente."},
        {u"cmdAnteprima", u"Visualizza l'anteprima di stampa della scheda corrente."},
        {u"cmdStampa", u"Stampa la scheda corrente."},
        {u"cmdPrimo", u"Visualizza la prima scheda in archivio."},
        {u"cmdIndietro", u"Visualizza la scheda precedente in archivio."},
        {u"cmdAvanti", u"Visualizza la scheda successiva in archivio."},
        {u"cmdUltimo", u"Visualizza l'ultima scheda in archivio."},
        {u"cmdEsporta", u"Esporta l'archivio in un file di Excel."},
        {u"cmdSlideShow", u"Esegui lo slide show delle carte Pokémon in archivio."},
        {u"cmdImporta", u"Importa in archivio le carte di un file CSV di un altro programma."},
        {u"cmdStatistiche", u"Visualizza le statistiche dell'archivio: valore, ripartizione e andamento."},
        {u"cmdGuida", u"Visualizza la pagina della guida sensibile al contesto."},
        {u"cmdEsci", u"Esci da questa schermata."},
        {u"chkInVendita", u"Spunta questa casella per annotare che la carta Pokémon è in vendita."},
        {u"btnCaricaFoto", u"Carica una foto esistente."},
        {u"btnAcquisisciFoto02", u"Acquisisci la foto da WebCam."},
        {u"btnSalvaFoto", u"Salva la foto su disco."},
        {u"btnCancFoto02", u"Cancella la foto."},
        {u"btnZoomFoto", u"Visualizza la foto nelle sue dimensioni reali."},
    };
    // The control names are plain ASCII, so the Latin-1 conversion turns them into row names
    // unchanged.
    for (const auto &[control, hint] : hints)
        QTest::newRow(QString::fromUtf16(control).toLatin1().constData())
            << QString::fromUtf16(control) << QString::fromUtf16(hint);
}

void TestTfrmCartoline::hints()
{
    QFETCH(QString, control);
    QFETCH(QString, hint);
    auto *info = label(u"panInfo"_s);
    // Before any hover, the info line shows the new-card text.
    QCOMPARE(info->text(), u"Pronto per archiviare una nuova scheda..."_s);

    auto *widget = m_editor->findChild<QWidget *>(control);
    QVERIFY(widget);
    // Hovering over the control's centre shows its hint; a second small move over the same control
    // keeps it.
    QTest::mouseMove(widget, QPoint(widget->width() / 2, widget->height() / 2));
    QCOMPARE(info->text(), hint);
    QTest::mouseMove(widget, QPoint(widget->width() / 2 + 2, widget->height() / 2 + 1));
    QCOMPARE(info->text(), hint);

    // The background clears the line; clearing the form does not bring the
    // first text back.
    auto *background = m_editor->findChild<QWidget *>(u"shpSezione01"_s);
    // A point near the top of the background section clears the line.
    QTest::mouseMove(background, QPoint(background->width() / 2, 3));
    QCOMPARE(info->text(), QString());
    click(u"cmdNuovo"_s);
    QCOMPARE(info->text(), QString());
}

void TestTfrmCartoline::hintStaysOverEditBoxes()
{
    auto *info = label(u"panInfo"_s);
    auto *save = m_editor->findChild<QWidget *>(u"cmdSalva"_s);
    QTest::mouseMove(save, QPoint(10, 10));
    QCOMPARE(info->text(), u"Salva la scheda in archivio."_s);
    QLineEdit *title = box(u"txtTitolo"_s);
    // Moving over an edit box neither replaces nor clears the last hint.
    QTest::mouseMove(title, QPoint(20, 10));
    QTest::mouseMove(title, QPoint(24, 12));
    QCOMPARE(info->text(), u"Salva la scheda in archivio."_s);
}

void TestTfrmCartoline::toolbarSignals_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("signal");

    // Signals in SIGNAL() string form, so one spy constructor serves every row.
    QTest::newRow("cmdTrova") << u"cmdTrova"_s << QByteArray(SIGNAL(findRequested()));
    QTest::newRow("cmdCercaDisponibili") << u"cmdCercaDisponibili"_s << QByteArray(SIGNAL(forSaleRequested()));
    QTest::newRow("cmdStampa") << u"cmdStampa"_s << QByteArray(SIGNAL(printRequested()));
    QTest::newRow("cmdAnteprima") << u"cmdAnteprima"_s << QByteArray(SIGNAL(previewRequested()));
    QTest::newRow("cmdEsporta") << u"cmdEsporta"_s << QByteArray(SIGNAL(exportRequested()));
    QTest::newRow("cmdSlideShow") << u"cmdSlideShow"_s << QByteArray(SIGNAL(slideshowRequested()));
    QTest::newRow("cmdImporta") << u"cmdImporta"_s << QByteArray(SIGNAL(importRequested()));
    QTest::newRow("cmdStatistiche") << u"cmdStatistiche"_s << QByteArray(SIGNAL(statisticsRequested()));
    QTest::newRow("cmdEsci") << u"cmdEsci"_s << QByteArray(SIGNAL(closed()));
}

void TestTfrmCartoline::toolbarSignals()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, signal);
    QSignalSpy spy(m_editor.get(), signal.constData());
    QSignalSpy closedSpy(m_editor.get(), &TfrmCartoline::closed);
    click(button);
    QCOMPARE(spy.count(), 1);
    // Only Esci may emit closed.
    if (button != u"cmdEsci"_s)
        QCOMPARE(closedSpy.count(), 0);
}

// The six groups, the fifth grown by the import and statistics buttons, lie side by
// side inside the panel, each button inside its group.
void TestTfrmCartoline::toolbarGroupsFitThePanel()
{
    const QWidget *panel = m_editor->findChild<QWidget *>(u"shpContainer"_s);
    int right = 0;
    // shpPulsanti01 to 06 in order: each starts right of the previous right edge, lies inside the
    // container, and holds its direct-child buttons within its own rect.
    for (int i = 1; i <= 6; ++i) {
        const auto *group = m_editor->findChild<QWidget *>(u"shpPulsanti0%1"_s.arg(i));
        QVERIFY(group);
        const QRect place = group->geometry();
        QVERIFY2(place.left() > right, qPrintable(group->objectName()));
        QVERIFY(panel->rect().contains(place));
        right = place.right();
        for (const QWidget *button : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(group->rect().contains(button->geometry()), qPrintable(button->objectName()));
    }
    QCOMPARE(m_editor->findChild<QWidget *>(u"cmdStatistiche"_s)->parentWidget()->objectName(), u"shpPulsanti05"_s);
    // The last group ends no further right than shpSezione01's right edge.
    QVERIFY(right < m_editor->findChild<QWidget *>(u"shpSezione01"_s)->geometry().right() + 1);
}

void TestTfrmCartoline::guideAndClose()
{
    click(u"cmdGuida"_s);
    // Exactly one help request, for the editor topic, recorded by the callback given in init.
    QCOMPARE(m_guides, QList<HelpTopic>{HelpTopic::Editor});

    QSignalSpy closedSpy(m_editor.get(), &TfrmCartoline::closed);
    m_editor->close();
    // Closing the window with nothing unsaved emits closed once and asks nothing.
    QCOMPARE(closedSpy.count(), 1);
    QVERIFY(!m_editor->isVisible());
    QVERIFY(m_dialogs.messages.isEmpty());
}

// QTEST_MAIN creates the application and runs every slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestTfrmCartoline)
#include "tst_tfrmcartoline.moc"
