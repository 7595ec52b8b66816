/*
 * Drives the screen that lists the cards for sale through the shared SummaryScreenFixture. Each
 * test writes a catalog with CatalogFixture::write and shows the screen on it with open. It then
 * sends real mouse and key events and checks the listed lines, the totals label, the positions
 * collected in m_opened and the messages collected in m_dialogs. init prepares the fixture before
 * each test and cleanup drops the form, so no test sees another's screen.
 */
#include "summaryscreenfixture.h"
#include "support/catalogfixture.h"
#include "support/controls.h"
#include "support/fakedialogs.h"
#include "search/tfrminvendita.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using CatalogFixture::card;

class TestTfrmInVendita : public QObject, private SummaryScreenFixture<TfrmInVendita>
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listsCardsForSaleOnShow();
    void identicalLinesOpenTheirOwnRecord_data();
    void identicalLinesOpenTheirOwnRecord();
    void doubleClickWithoutSelectionOpensNothing();
    void editorKeepingItsCardLeavesTheListOpen();
    void nothingForSale();
    void totalsOfTheCardsForSale();
    void unreadableCatalogIsSilent();
    void keyboardOrder();
    void findInList();
};

void TestTfrmInVendita::init()
{
    initFixture();
}

void TestTfrmInVendita::cleanup()
{
    m_form.reset();
}

void TestTfrmInVendita::listsCardsForSaleOnShow()
{
    // Of the four marks given, only No leaves its card out: Sì, Si and an empty mark are all
    // listed, sorted by name.
    QVERIFY(CatalogFixture::write(m_path,
                                  {card(u"Zubat"_s, {}, {}, {}, u"Sì"_s), card(u"Abra"_s, {}, {}, {}, u"No"_s),
                                   card(u"Mew"_s, {}, {}, {}, QString()), card(u"Eevee"_s, {}, {}, {}, u"Si"_s)}));
    open(m_path);

    QCOMPARE(m_form->size(), QSize(862, 560));
    // The window has neither a close button nor minimise and maximise buttons, so it is left
    // through its own controls.
    QVERIFY(!(m_form->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    QCOMPARE(m_form->windowTitle(), u" Riepilogo carte Pokémon in vendita"_s);
    QCOMPARE(listed(), (QStringList{u"Eevee"_s, u"Mew"_s, u"Zubat"_s}));
    // Unlike the search screen, this one has no lblTrovate count label.
    QVERIFY(!m_form->findChild<QLabel *>(u"lblTrovate"_s));
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(u"txtTrova"_s));
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestTfrmInVendita::identicalLinesOpenTheirOwnRecord_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<qint64>("position");

    // The catalog written below holds positions 1, 2 and 3, and only 1 and 3 are for sale, so rows
    // 0 and 1 must open positions 1 and 3.
    QTest::newRow("first") << 0 << qint64(1);
    QTest::newRow("second") << 1 << qint64(3);
}

// Three cards with one and the same line; the middle one is not for sale
// and must never be the one opened.
void TestTfrmInVendita::identicalLinesOpenTheirOwnRecord()
{
    QFETCH(int, row);
    QFETCH(qint64, position);

    const TScheda forSale = card(u"Mew"_s, u"Promo"_s, u"2000"_s, u"10,00"_s, u"Sì"_s);
    // A copy that differs only in the for-sale flag gives an identical summary line, since that
    // flag is not one of the line's columns.
    TScheda notForSale = forSale;
    notForSale.setForSale(false);
    QVERIFY(CatalogFixture::write(m_path, {forSale, notForSale, forSale}));
    open(m_path);

    auto *list = child<QListView>(u"lstRecords"_s);
    QCOMPARE(list->model()->rowCount(), 2);
    const QRect item = list->visualRect(list->model()->index(row, 0));
    // The single click makes the item current and selected before the double-click, as a user's
    // click would.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());

    // Exactly one record is opened; then the screen hides and its list is emptied.
    QCOMPARE(m_opened, QList<qint64>{position});
    QVERIFY(!m_form->isVisible());
    QCOMPARE(list->model()->rowCount(), 0);
}

// The editor asked about its unsaved card and the user stayed with it: the
// list stays open for another choice, or for "Chiudi".
void TestTfrmInVendita::editorKeepingItsCardLeavesTheListOpen()
{
    QVERIFY(
        CatalogFixture::write(m_path, {card(u"Mew"_s, {}, {}, {}, u"Sì"_s), card(u"Eevee"_s, {}, {}, {}, u"Sì"_s)}));
    open(m_path);
    auto *list = child<QListView>(u"lstRecords"_s);
    // Sorted: Eevee, then Mew (position 1).
    const QRect item = list->visualRect(list->model()->index(1, 0));
    // With this set, the position is still handed over once, but the screen stays visible with
    // both rows.
    m_editorKeepsItsCard = true;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QCOMPARE(m_opened, QList<qint64>{1});
    QVERIFY(m_form->isVisible());
    QCOMPARE(list->model()->rowCount(), 2);

    m_editorKeepsItsCard = false;
    // The same item again, with the editor now letting go: the position is handed over a second
    // time and the screen closes.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QCOMPARE(m_opened, (QList<qint64>{1, 1}));
    QVERIFY(!m_form->isVisible());
}

// Tabbing into the list makes its first item current without selecting it:
// a double-click on the blank part of the list then chooses no card.
void TestTfrmInVendita::doubleClickWithoutSelectionOpensNothing()
{
    QVERIFY(CatalogFixture::write(m_path, {card(u"Mew"_s, {}, {}, {}, u"Sì"_s)}));
    open(m_path);
    auto *list = child<QListView>(u"lstRecords"_s);
    QTest::keyClick(child<QLineEdit>(u"txtTrova"_s), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), list);
    // Tab leaves a current index but no selection, which is the state the double-click below has
    // to ignore.
    QVERIFY(list->currentIndex().isValid());
    QVERIFY(!list->selectionModel()->hasSelection());

    // The point is near the bottom of the viewport, below the only row, so no item is hit. The
    // screen still closes, opening nothing and showing no message.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, list->viewport()->height() - 10));
    QVERIFY(m_opened.isEmpty());
    QVERIFY(!m_form->isVisible());
    QVERIFY(m_dialogs.messages.isEmpty());
}

// The totals line adds up the cards listed, those for sale, and no other.
void TestTfrmInVendita::totalsOfTheCardsForSale()
{
    QVERIFY(CatalogFixture::write(m_path, {card(u"Zubat"_s, {}, {}, u"10"_s, u"Sì"_s),
                                           card(u"Abra"_s, {}, {}, u"99,99"_s, u"No"_s),
                                           card(u"Eevee"_s, {}, {}, u"circa 5"_s, u"Sì"_s),
                                           card(u"Mew"_s, {}, {}, u"1234,567"_s, u"Sì"_s)}));
    open(m_path);
    // Traced: Abra is not for sale and is left out, and Zubat 10 plus Mew 1234,567 gives 1.244,57.
    // Eevee's "circa 5" cannot be read, so it is counted among the 3 cards and reported in the
    // note.
    QCOMPARE(child<QLabel>(u"lblTotali"_s)->text(),
             u"3 carte, valore totale 1.244,57 € (1 valore non leggibile escluso dal totale)"_s);
}

void TestTfrmInVendita::nothingForSale()
{
    QVERIFY(CatalogFixture::write(m_path, {card(u"Abra"_s, {}, {}, {}, u"No"_s)}));
    open(m_path);
    QVERIFY(listed().isEmpty());
    QCOMPARE(child<QLabel>(u"lblTotali"_s)->text(), u"0 carte, valore totale 0,00 €"_s);
    // Trova on an empty list answers with one message instead of searching.
    QTest::mouseClick(child<QPushButton>(u"btnTrova"_s), Qt::LeftButton);
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastMessage(), u"Ricerca non applicabile: la lista non contiene nessuna voce."_s);

    QTest::mouseClick(child<QPushButton>(u"btnChiudi"_s), Qt::LeftButton);
    QVERIFY(!m_form->isVisible());
    QVERIFY(m_opened.isEmpty());
}

void TestTfrmInVendita::unreadableCatalogIsSilent()
{
    // The path is inside a folder this test never creates. The screen still shows, empty and with
    // no message, whereas the search screen reports it when searching.
    open(m_dir->filePath(u"manca/Carte.pkm"_s));
    QVERIFY(m_form->isVisible());
    QVERIFY(listed().isEmpty());
    QVERIFY(m_dialogs.messages.isEmpty());
}

// Tab walks the controls in their order; Enter in the find box only moves
// to "Trova".
void TestTfrmInVendita::keyboardOrder()
{
    // No catalog is written, so the list is empty and a press of Trova would show the empty-list
    // message.
    open(m_path);
    const QStringList order{u"txtTrova"_s, u"lstRecords"_s, u"btnStampa"_s, u"btnTrova"_s, u"btnChiudi"_s};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order.at(i));
    }
    child<QLineEdit>(u"txtTrova"_s)->setFocus();
    QTest::keyClick(child<QLineEdit>(u"txtTrova"_s), Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(u"btnTrova"_s));
    // The absence of any message proves that Enter did not press Trova, which on this empty list
    // would have shown one.
    QVERIFY(m_dialogs.messages.isEmpty());
    // Escape does not close the screen: only "Chiudi" does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(m_form->isVisible());
}

void TestTfrmInVendita::findInList()
{
    QVERIFY(CatalogFixture::write(m_path,
                                  {card(u"Raichu"_s, {}, {}, {}, u"Sì"_s), card(u"Pikachu"_s, {}, {}, {}, u"Sì"_s),
                                   card(u"Pichu"_s, {}, {}, {}, u"No"_s)}));
    open(m_path);
    auto *list = child<QListView>(u"lstRecords"_s);
    // Both for-sale names contain chu. Pichu is not for sale, so it is not a row to find.
    QTest::keyClicks(child<QLineEdit>(u"txtTrova"_s), u"chu"_s);
    QList<int> rows;
    for (int press = 0; press < 3; ++press) {
        QTest::mouseClick(child<QPushButton>(u"btnTrova"_s), Qt::LeftButton);
        rows.append(list->currentIndex().row());
    }
    // The sorted rows are Pikachu (0) and Raichu (1), and the third press wraps back to the first
    // match.
    QCOMPARE(rows, (QList<int>{0, 1, 0}));
}

QTEST_MAIN(TestTfrmInVendita)
#include "tst_tfrminvendita.moc"
