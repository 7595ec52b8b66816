/*
 * Drives the catalog search screen through the shared SummaryScreenFixture. The screen opens on a
 * panel of filter boxes (panAvvio). Pressing Cerca, wrapped here by search, reads the catalog and
 * swaps to the results panel (panContainer), which holds the sorted summary lines, their count and
 * totals, a find box, and the print, close and double-click-to-open actions. Tests write the
 * catalog with CatalogFixture::write, show the screen with open, and check widgets by object name,
 * the positions collected in m_opened and the messages collected in m_dialogs. cleanup drops the
 * form so every test starts fresh.
 */
#include "summaryscreenfixture.h"
#include "support/catalogfixture.h"
#include "support/controls.h"
#include "support/fakedialogs.h"
#include "search/tfrmtrovacartoline.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using CatalogFixture::card;

class TestTfrmTrovaCartoline : public QObject, private SummaryScreenFixture<TfrmTrovaCartoline>
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensOnFilterPanel();
    void fontSizesArePixels();
    void enterMovesFocus_data();
    void enterMovesFocus();
    void emptyBoxesListEveryCard();
    void typedFiltersCombine();
    void missingCatalogListsNothing();
    void totalsFollowTheSearch_data();
    void totalsFollowTheSearch();
    void failureShowsPlainMessage();
    void identicalLinesOpenTheirOwnRecord_data();
    void identicalLinesOpenTheirOwnRecord();
    void doubleClickWithoutItemOnlyCloses();
    void findInList();
    void findInEmptyList();
    void chiudiEmptiesList();

private:
    void search();
};

void TestTfrmTrovaCartoline::init()
{
    initFixture();
}

void TestTfrmTrovaCartoline::cleanup()
{
    m_form.reset();
}

void TestTfrmTrovaCartoline::search()
{
    QTest::mouseClick(child<QPushButton>(u"btnCerca"_s), Qt::LeftButton);
}

void TestTfrmTrovaCartoline::opensOnFilterPanel()
{
    open(m_path);
    QCOMPARE(m_form->size(), QSize(862, 560));
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
    QVERIFY(!(m_form->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    QCOMPARE(m_form->windowTitle(), u" Trova carte Pokémon in archivio"_s);
    QVERIFY(child<QWidget>(u"panAvvio"_s)->isVisible());
    QVERIFY(!child<QWidget>(u"panContainer"_s)->isVisible());
    QVERIFY(!child<QLabel>(u"lblAttendere"_s)->isVisible());
    // Before any search the count reads 0 with no full stop; after a search the text ends with
    // one.
    QCOMPARE(child<QLabel>(u"lblTrovate"_s)->text(), u"Il presente riepilogo contiene 0 schede"_s);
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(u"txtTitolo"_s));
    QVERIFY(child<QWidget>(u"effCampo01"_s)->isVisible());
    // effCampo01 is the highlight around the focused box and is 4 pixels larger on each side, so
    // its 328 × 30 means a 320 × 22 box.
    QCOMPARE(child<QWidget>(u"effCampo01"_s)->geometry(),
             child<QLineEdit>(u"txtTitolo"_s)->geometry().adjusted(-4, -4, 4, 4));
    QCOMPARE(child<QWidget>(u"effCampo01"_s)->size(), QSize(328, 30));
}

// Sizes mean pixels here as on the card editor: a size in points would come
// out a third larger on a usual screen.
void TestTfrmTrovaCartoline::fontSizesArePixels()
{
    open(m_path);
    for (const char *name : {"txtTitolo", "txtTipologia", "txtEditore", "txtSerie", "txtDescrizione", "txtAnno",
                             "txtMittente", "txtCarta", "txtTesto", "txtNote"}) {
        const QFont font = child<QLineEdit>(QString::fromLatin1(name))->font();
        QCOMPARE(font.family(), u"Verdana"_s);
        QVERIFY(font.bold());
        // QFont::pixelSize returns -1 for a font sized in points, so this check fails unless each
        // size was set in pixels.
        QCOMPARE(font.pixelSize(), 12);
    }
    const QFont list = child<QListView>(u"lstRecords"_s)->font();
    QCOMPARE(list.family(), u"Courier New"_s);
    QCOMPARE(list.pixelSize(), 12);
}

void TestTfrmTrovaCartoline::enterMovesFocus_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("glowFrom");
    QTest::addColumn<QString>("glowTo");

    // The highlights are not numbered in box order: following Enter from Titolo they go 01, 02,
    // 09, 10, 05, 06, 07, 08, 03, 04, and Note wraps back to Titolo.
    QTest::newRow("txtTitolo") << u"txtTitolo"_s << u"txtTipologia"_s << u"effCampo01"_s << u"effCampo02"_s;
    QTest::newRow("txtTipologia") << u"txtTipologia"_s << u"txtEditore"_s << u"effCampo02"_s << u"effCampo09"_s;
    QTest::newRow("txtEditore") << u"txtEditore"_s << u"txtSerie"_s << u"effCampo09"_s << u"effCampo10"_s;
    QTest::newRow("txtSerie") << u"txtSerie"_s << u"txtDescrizione"_s << u"effCampo10"_s << u"effCampo05"_s;
    QTest::newRow("txtDescrizione") << u"txtDescrizione"_s << u"txtAnno"_s << u"effCampo05"_s << u"effCampo06"_s;
    QTest::newRow("txtAnno") << u"txtAnno"_s << u"txtMittente"_s << u"effCampo06"_s << u"effCampo07"_s;
    QTest::newRow("txtMittente") << u"txtMittente"_s << u"txtCarta"_s << u"effCampo07"_s << u"effCampo08"_s;
    QTest::newRow("txtCarta") << u"txtCarta"_s << u"txtTesto"_s << u"effCampo08"_s << u"effCampo03"_s;
    QTest::newRow("txtTesto") << u"txtTesto"_s << u"txtNote"_s << u"effCampo03"_s << u"effCampo04"_s;
    QTest::newRow("txtNote") << u"txtNote"_s << u"txtTitolo"_s << u"effCampo04"_s << u"effCampo01"_s;
}

// Enter moves along the boxes and the yellow rectangle follows the focus;
// it never presses "Cerca".
void TestTfrmTrovaCartoline::enterMovesFocus()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, glowFrom);
    QFETCH(QString, glowTo);

    open(m_path);
    child<QLineEdit>(from)->setFocus();
    QVERIFY(child<QWidget>(glowFrom)->isVisible());
    QTest::keyClick(child<QLineEdit>(from), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(to));
    QVERIFY(!child<QWidget>(glowFrom)->isVisible());
    QVERIFY(child<QWidget>(glowTo)->isVisible());
    // The screen is still on the filter panel, so Enter did not run the search.
    QVERIFY(child<QWidget>(u"panAvvio"_s)->isVisible());
    QVERIFY(QFile::exists(m_path) == false);
}

void TestTfrmTrovaCartoline::emptyBoxesListEveryCard()
{
    // abra in lower case sorts before Mew because letters are compared folded.
    QVERIFY(CatalogFixture::write(m_path, {card(u"Raichu"_s), card(u"abra"_s), card(u"Mew"_s)}));
    open(m_path);
    search();

    QVERIFY(child<QWidget>(u"panContainer"_s)->isVisible());
    QVERIFY(!child<QWidget>(u"panAvvio"_s)->isVisible());
    QCOMPARE(listed(), (QStringList{u"abra"_s, u"Mew"_s, u"Raichu"_s}));
    QCOMPARE(child<QLabel>(u"lblTrovate"_s)->text(), u"Il presente riepilogo contiene 3 schede."_s);
    QCOMPARE(child<QLabel>(u"lblConta"_s)->text(), u"0"_s);
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(u"txtTrova"_s));
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestTfrmTrovaCartoline::typedFiltersCombine()
{
    QVERIFY(CatalogFixture::write(m_path,
                                  {card(u"Pikachu"_s, u"Base"_s), card(u"Pikachu"_s, u"Giungla"_s),
                                   card(u"Raichu"_s, u"Base"_s), card(u"PIKACHU"_s, u"Set base"_s)}));
    open(m_path);
    // Filters match anywhere in the field and ignore case, and every filled box must match.
    // Pikachu/Base and PIKACHU/Set base pass, Pikachu/Giungla fails on Tipologia, and Raichu/Base
    // fails on Titolo.
    QTest::keyClicks(child<QLineEdit>(u"txtTitolo"_s), u"pika"_s);
    QTest::keyClicks(child<QLineEdit>(u"txtTipologia"_s), u"BASE"_s);
    // A box holding only blanks counts as empty and filters nothing out.
    QTest::keyClicks(child<QLineEdit>(u"txtNote"_s), u"   "_s);
    search();

    // Pikachu and PIKACHU are equal once folded, so they keep file order.
    QCOMPARE(listed(), (QStringList{u"Pikachu"_s, u"PIKACHU"_s}));
    QCOMPARE(child<QLabel>(u"lblConta"_s)->text(), u"2"_s);
    QCOMPARE(child<QLabel>(u"lblTrovate"_s)->text(), u"Il presente riepilogo contiene 2 schede."_s);
}

void TestTfrmTrovaCartoline::totalsFollowTheSearch_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("totals");
    // Traced on the catalog below: 12,5 + 1000 = 1.012,50. 12.50, written with a point, is not
    // readable and is counted apart. Mew's empty value is a card worth nothing, not an unreadable
    // one. chu keeps Pikachu and Raichu, and zzz keeps none.
    QTest::newRow("every card") << QString()
                                << u"4 carte, valore totale 1.012,50 € (1 valore non leggibile escluso dal totale)"_s;
    QTest::newRow("the lines shown") << u"chu"_s << u"2 carte, valore totale 1.012,50 €"_s;
    QTest::newRow("no line") << u"zzz"_s << u"0 carte, valore totale 0,00 €"_s;
}

// Under the list, what the cards listed are worth together, the values read
// as the editor normalises them; the printed list ends with the same line.
void TestTfrmTrovaCartoline::totalsFollowTheSearch()
{
    QFETCH(QString, name);
    QFETCH(QString, totals);
    QVERIFY(CatalogFixture::write(m_path, {card(u"Pikachu"_s, u"Base"_s, u"1999"_s, u"12,5"_s),
                                           card(u"Abra"_s, u"Base"_s, u"1999"_s, u"12.50"_s),
                                           card(u"Raichu"_s, u"Base"_s, u"1999"_s, u"1000"_s),
                                           card(u"Mew"_s, u"Base"_s, u"1999"_s, QString())}));
    open(m_path);
    QTest::keyClicks(child<QLineEdit>(u"txtTitolo"_s), name);
    search();
    auto *line = child<QLabel>(u"lblTotali"_s);
    QCOMPARE(line->text(), totals);
    QVERIFY(line->isVisible());
    // Right under the list, clear of the lines below it.
    const QRect list = child<QListView>(u"lstRecords"_s)->geometry();
    QVERIFY(line->geometry().top() > list.bottom());
    QVERIFY(!line->geometry().intersects(child<QLabel>(u"lblRigo03"_s)->geometry()));

    const QString pdf = m_dir->filePath(u"riepilogo.pdf"_s);
    // The fake print dialog accepts and points the printer at a PDF file, so the printed page can
    // be read back as text.
    m_dialogs.onPrint = [pdf](QPrinter *printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return true;
    };
    child<QPushButton>(u"btnStampa"_s)->click();
    QVERIFY(m_dialogs.messages.isEmpty());
    QProcess text;
    // pdftotext with -layout keeps each printed line on one text line, so the totals can be
    // searched for whole. If the tool is missing, the test is skipped instead of failing.
    text.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    if (!text.waitForStarted())
        QSKIP("pdftotext is not installed");
    QVERIFY(text.waitForFinished());
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    // An empty list prints as it always has, without a totals line.
    QCOMPARE(printed.contains(totals), !name.startsWith(u'z'));
}

void TestTfrmTrovaCartoline::missingCatalogListsNothing()
{
    // No catalog is written, so m_path names a file that does not exist.
    open(m_path);
    search();
    // Searching only reads: the catalog is not made by looking for cards.
    QVERIFY(!QFile::exists(m_path));
    QVERIFY(child<QWidget>(u"panContainer"_s)->isVisible());
    // A missing file reads as an empty catalog with zero results and no message, while the missing
    // folder in failureShowsPlainMessage is an error.
    QCOMPARE(child<QLabel>(u"lblTrovate"_s)->text(), u"Il presente riepilogo contiene 0 schede."_s);
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestTfrmTrovaCartoline::failureShowsPlainMessage()
{
    // This test never creates the folder manca under the temporary directory, so the catalog
    // cannot be reached.
    open(m_dir->filePath(u"manca/Carte.pkm"_s));
    search();

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Plain);
    QCOMPARE(m_dialogs.lastMessage(),
             u"Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
             "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma."_s);
    // On failure the screen stays on the filter panel, with no waiting label left showing.
    QVERIFY(child<QWidget>(u"panAvvio"_s)->isVisible());
    QVERIFY(!child<QWidget>(u"panContainer"_s)->isVisible());
    QVERIFY(!child<QLabel>(u"lblAttendere"_s)->isVisible());
}

void TestTfrmTrovaCartoline::identicalLinesOpenTheirOwnRecord_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<qint64>("position");

    // Sorted: Abra (2), Mew (1), Mew (3): the two Mew lines are identical.
    QTest::newRow("Abra") << 0 << qint64(2);
    QTest::newRow("first Mew") << 1 << qint64(1);
    QTest::newRow("second Mew") << 2 << qint64(3);
}

void TestTfrmTrovaCartoline::identicalLinesOpenTheirOwnRecord()
{
    QFETCH(int, row);
    QFETCH(qint64, position);

    // first and second differ only in Note, which the summary line leaves out, so their lines are
    // identical, as checked below.
    TScheda first = card(u"Mew"_s, u"Promo"_s, u"2000"_s, u"10,00"_s);
    first.setText(TScheda::Note, u"prima"_s);
    TScheda second = first;
    second.setText(TScheda::Note, u"seconda"_s);
    QVERIFY(CatalogFixture::write(m_path, {first, card(u"Abra"_s), second}));
    open(m_path);
    search();

    auto *list = child<QListView>(u"lstRecords"_s);
    QCOMPARE(list->model()->index(1, 0).data(), list->model()->index(2, 0).data());
    const QRect item = list->visualRect(list->model()->index(row, 0));
    // A real double-click: the first press makes the item current.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());

    QCOMPARE(m_opened, QList<qint64>{position});
    QVERIFY(!m_form->isVisible());
    // Opening a record accepts the dialog, and the list is emptied afterwards.
    QCOMPARE(m_form->result(), int(QDialog::Accepted));
    QCOMPARE(list->model()->rowCount(), 0);
}

void TestTfrmTrovaCartoline::doubleClickWithoutItemOnlyCloses()
{
    open(m_path);
    search();
    auto *list = child<QListView>(u"lstRecords"_s);
    // With no catalog the list is empty and (20, 20) hits no item, so the double-click closes the
    // screen without opening anything.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(m_opened.isEmpty());
    QVERIFY(!m_form->isVisible());
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestTfrmTrovaCartoline::findInList()
{
    // The sorted rows are Abra 0, Pikachu 1 and Raichu 2.
    QVERIFY(CatalogFixture::write(m_path, {card(u"Raichu"_s), card(u"Abra"_s), card(u"Pikachu"_s)}));
    open(m_path);
    search();
    auto *list = child<QListView>(u"lstRecords"_s);
    auto *find = child<QLineEdit>(u"txtTrova"_s);
    auto *button = child<QPushButton>(u"btnTrova"_s);

    // The text is in upper case on purpose: find ignores case and matches Pikachu and Raichu.
    QTest::keyClicks(find, u"CHU"_s);
    // Enter only moves the focus to "Trova".
    QTest::keyClick(find, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), button);
    // Nothing is current yet, so the first press finds the first match, row 1.
    QVERIFY(!list->currentIndex().isValid());

    QList<int> rows;
    for (int press = 0; press < 3; ++press) {
        QTest::mouseClick(button, Qt::LeftButton);
        rows.append(list->currentIndex().row());
        QVERIFY(list->selectionModel()->isSelected(list->currentIndex()));
    }
    // Each press moves to the next match, and the third wraps round past Abra back to row 1.
    QCOMPARE(rows, (QList<int>{1, 2, 1}));

    // A text that is nowhere leaves the selection where it is.
    find->clear();
    QTest::keyClicks(find, u"mew"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(list->currentIndex().row(), 1);
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestTfrmTrovaCartoline::findInEmptyList()
{
    open(m_path);
    // With no catalog, the search gives an empty list.
    search();
    QTest::mouseClick(child<QPushButton>(u"btnTrova"_s), Qt::LeftButton);
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastMessage(), u"Ricerca non applicabile: la lista non contiene nessuna voce."_s);
}

void TestTfrmTrovaCartoline::chiudiEmptiesList()
{
    QVERIFY(CatalogFixture::write(m_path, {card(u"Abra"_s)}));
    open(m_path);
    search();
    QCOMPARE(child<QListView>(u"lstRecords"_s)->model()->rowCount(), 1);
    QTest::mouseClick(child<QPushButton>(u"btnChiudi"_s), Qt::LeftButton);
    QVERIFY(!m_form->isVisible());
    QCOMPARE(child<QListView>(u"lstRecords"_s)->model()->rowCount(), 0);
    QVERIFY(m_opened.isEmpty());
}

QTEST_MAIN(TestTfrmTrovaCartoline)
#include "tst_tfrmtrovacartoline.moc"
