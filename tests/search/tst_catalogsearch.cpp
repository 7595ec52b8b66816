/*
 * Tests CatalogSearch::find and forSale on catalogs written into a temporary folder for each test.
 * The tests cover what each search lists and in which order, how missing, unreachable and
 * read-only files and a trailing fragment are handled, which for-sale flags count, and the totals
 * of the listed lines. A read hook set for the whole run adds up the bytes RecordBatch reports as
 * read, so a repeat search can be shown to read nothing. Other tests change the file from another
 * process or through a safety-copy restore, then check that the next search sees the file as it
 * now is.
 */
#include "support/catalogfixture.h"
#include "support/catalogwriter.h"
#include "support/scratchmount.h"
#include "support/testfiles.h"
#include "search/catalogsearch.h"
#include "search/searchfilter.h"
#include "search/summaryline.h"
#include "store/catalogindex.h"
#include "store/programfolder.h"
#include "store/recordbatch.h"
#include "store/safetycopies.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

using namespace Qt::StringLiterals;
using CatalogFixture::card;

namespace {

// Added to by the read hook for the whole run; each test that checks it sets it to zero first.
std::atomic<qint64> g_bytesRead{0};

void countBytes(qint64 bytes)
{
    g_bytesRead += bytes;
}

// Returns the 1-based file position of each listed entry, in list order.
QList<qint64> positions(const CatalogSearch::Result &result)
{
    QList<qint64> out;
    for (const SummaryEntry &entry : result.entries)
        out.append(entry.position);
    return out;
}

SearchFilter nameFilter(const QString &name)
{
    SearchFilter filter;
    filter.add(TScheda::Titolo, name);
    return filter;
}

} // namespace

class TestCatalogSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void emptyFiltersListEveryRecord();
    void filtersCombineWithAnd();
    void missingFileListsNothingAndIsNotCreated();
    void readOnlyCatalogIsSearched();
    void unreachableFileFails();
    void trailingFragmentIgnored();
    void forSale_data();
    void forSale();
    void totalsOfTheListedCards();
    void changeByAnotherProcessShowsInTheNextSearch_data();
    void changeByAnotherProcessShowsInTheNextSearch();
    void repeatSearchReadsNothing();
    void searchAfterARestoreSeesTheRestoredCards();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestCatalogSearch::initTestCase()
{
    // The hook is installed once for the run and removed in cleanupTestCase().
    RecordBatch::setReadHook(countBytes);
}

void TestCatalogSearch::cleanupTestCase()
{
    RecordBatch::setReadHook(nullptr);
}

void TestCatalogSearch::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(u"Carte.pkm"_s);
}

void TestCatalogSearch::emptyFiltersListEveryRecord()
{
    const QList<TScheda> records{card(u"Raichu"_s), card(u"Abra"_s), card(u"Mew"_s), card(u"Abra"_s)};
    QVERIFY(CatalogFixture::write(m_path, records));

    SearchFilter filter;
    // Text made only of blanks takes no part, so this filter lists every card.
    filter.add(TScheda::Titolo, u"  "_s); // blanks only: takes no part
    const CatalogSearch::Result result = CatalogSearch::find(m_path, filter);
    QCOMPARE(result.outcome, CatalogSearch::Outcome::Done);
    QCOMPARE(result.entries.size(), records.size());
    // File order, each line with the position it came from.
    for (int i = 0; i < records.size(); ++i) {
        // Positions count from 1, and each line is what SummaryLine builds from that record, with
        // the duplicate name listed twice.
        QCOMPARE(result.entries.at(i).position, qint64(i + 1));
        QCOMPARE(result.entries.at(i).line, SummaryLine::build(records.at(i)));
    }
}

void TestCatalogSearch::filtersCombineWithAnd()
{
    QVERIFY(CatalogFixture::write(m_path,
                                  {
                                      card(u"Pikachu"_s, u"Base"_s, u"1999"_s),     // 1: both
                                      card(u"Pikachu"_s, u"Giungla"_s, u"1999"_s),  // 2: name only
                                      card(u"Raichu"_s, u"Set Base"_s, u"2000"_s),  // 3: set only
                                      card(u"PIKACHU Illustratore"_s, u"BASE 2"_s), // 4: both, other case
                                  }));

    SearchFilter filter;
    // Both texts match case-insensitively anywhere in their field, and a card must match both:
    // card 2 fails the set and card 3 fails the name.
    filter.add(TScheda::Titolo, u"pika"_s);
    filter.add(TScheda::Tipologia, u"base"_s);
    const CatalogSearch::Result result = CatalogSearch::find(m_path, filter);
    QCOMPARE(result.outcome, CatalogSearch::Outcome::Done);
    QList<qint64> positions;
    for (const SummaryEntry &entry : result.entries)
        positions.append(entry.position);
    QCOMPARE(positions, (QList<qint64>{1, 4}));
}

void TestCatalogSearch::missingFileListsNothingAndIsNotCreated()
{
    QVERIFY(!QFile::exists(m_path));
    // A missing file in an existing folder counts as an empty catalog: the search is Done with no
    // lines, and neither find nor forSale creates the file.
    const CatalogSearch::Result found = CatalogSearch::find(m_path, SearchFilter());
    QCOMPARE(found.outcome, CatalogSearch::Outcome::Done);
    QVERIFY(found.entries.isEmpty());
    QVERIFY(!QFile::exists(m_path));

    const QString other = m_dir->filePath(u"Vendita.pkm"_s);
    QCOMPARE(CatalogSearch::forSale(other).outcome, CatalogSearch::Outcome::Done);
    QVERIFY(!QFile::exists(other));
}

// A catalog on a read-only medium or share is searched like any other.
void TestCatalogSearch::readOnlyCatalogIsSearched()
{
    QVERIFY(CatalogFixture::write(
        m_path, {card(u"Pikachu"_s, u"Base"_s), card(u"Mew"_s, u"Promo"_s, {}, {}, TScheda::forSaleYes())}));
    QString why;
    // The whole folder is remounted read-only; the test is skipped when the mount cannot be made.
    const std::unique_ptr<ScratchMount> readOnly = ScratchMount::readOnlyBind(m_dir->path(), &why);
    if (!readOnly)
        QSKIP(qPrintable(why));
    SearchFilter filter;
    // "bas" matches only the Base card at position 1, and forSale finds the card marked yes at
    // position 2.
    filter.add(TScheda::Tipologia, u"bas"_s);
    const CatalogSearch::Result found = CatalogSearch::find(m_path, filter);
    QCOMPARE(found.outcome, CatalogSearch::Outcome::Done);
    QCOMPARE(found.entries.size(), 1);
    QCOMPARE(found.entries.first().position, 1);
    const CatalogSearch::Result forSale = CatalogSearch::forSale(m_path);
    QCOMPARE(forSale.outcome, CatalogSearch::Outcome::Done);
    QCOMPARE(forSale.entries.size(), 1);
    QCOMPARE(forSale.entries.first().position, 2);
}

void TestCatalogSearch::unreachableFileFails()
{
    // Unlike a missing file, a missing folder or an empty path cannot be reached, so both searches
    // fail.
    const QString path = m_dir->filePath(u"manca/Carte.pkm"_s);
    QCOMPARE(CatalogSearch::find(path, SearchFilter()).outcome, CatalogSearch::Outcome::AccessFailed);
    QCOMPARE(CatalogSearch::forSale(path).outcome, CatalogSearch::Outcome::AccessFailed);
    QCOMPARE(CatalogSearch::find(QString(), SearchFilter()).outcome, CatalogSearch::Outcome::AccessFailed);
}

void TestCatalogSearch::trailingFragmentIgnored()
{
    QVERIFY(CatalogFixture::write(m_path, {card(u"Abra"_s), card(u"Mew"_s)}));
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::Append));
    // The 100 stray bytes after the last whole record are not counted as a card: there are still
    // two entries and no failure.
    file.write(QByteArray(100, 'x'));
    file.close();
    const CatalogSearch::Result result = CatalogSearch::find(m_path, SearchFilter());
    QCOMPARE(result.outcome, CatalogSearch::Outcome::Done);
    QCOMPARE(result.entries.size(), 2);
}

void TestCatalogSearch::forSale_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("listed");

    // Only the exact text "No" keeps a card out of the for-sale list; an empty flag, "Si", "no"
    // and "NO" are all listed.
    QTest::newRow("Sì") << u"Sì"_s << true;
    QTest::newRow("No") << u"No"_s << false;
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("foreign Si") << u"Si"_s << true;
    QTest::newRow("lower no") << u"no"_s << true;
    QTest::newRow("NO") << u"NO"_s << true;
}

void TestCatalogSearch::forSale()
{
    QFETCH(QString, flag);
    QFETCH(bool, listed);

    QVERIFY(CatalogFixture::write(m_path,
                                  {card(u"Abra"_s, {}, {}, {}, u"No"_s), card(u"Mew"_s, {}, {}, {}, flag),
                                   card(u"Zubat"_s, {}, {}, {}, u"Sì"_s)}));
    const CatalogSearch::Result result = CatalogSearch::forSale(m_path);
    QCOMPARE(result.outcome, CatalogSearch::Outcome::Done);
    QList<qint64> positions;
    for (const SummaryEntry &entry : result.entries)
        positions.append(entry.position);
    QCOMPARE(positions, listed ? (QList<qint64>{2, 3}) : (QList<qint64>{3}));
}

void TestCatalogSearch::changeByAnotherProcessShowsInTheNextSearch_data()
{
    QTest::addColumn<QStringList>("writer");
    QTest::addColumn<QList<qint64>>("found");
    QTest::addColumn<QList<qint64>>("forSale");

    // The other process's cards are named as asked and marked for sale.
    QTest::newRow("card renamed, same size and time")
        << QStringList{u"overwrite"_s, u"2"_s, u"Zeta"_s, u"keep-time"_s} << QList<qint64>{2} << QList<qint64>{2, 3};
    QTest::newRow("card renamed") << QStringList{u"overwrite"_s, u"1"_s, u"Zeta"_s} << QList<qint64>{1}
                                  << QList<qint64>{1, 3};
    QTest::newRow("cards appended") << QStringList{u"append"_s, u"Zeta"_s, u"2"_s} << QList<qint64>{4, 5}
                                    << QList<qint64>{3, 4, 5};
    QTest::newRow("catalog cut") << QStringList{u"truncate"_s, u"2"_s} << QList<qint64>{} << QList<qint64>{};
    QTest::newRow("catalog replaced") << QStringList{u"replace"_s, u"Zeta"_s, u"1"_s} << QList<qint64>{1}
                                      << QList<qint64>{1};
    QTest::newRow("catalog deleted") << QStringList{u"delete"_s} << QList<qint64>{} << QList<qint64>{};
}

// Another workstation changes the catalog between two searches: the second
// shows the catalog as it is now, line by line.
void TestCatalogSearch::changeByAnotherProcessShowsInTheNextSearch()
{
    QFETCH(QStringList, writer);
    QFETCH(QList<qint64>, found);
    QFETCH(QList<qint64>, forSale);

    QVERIFY(CatalogFixture::write(m_path,
                                  {card(u"Abra"_s), card(u"Bulbasaur"_s, {}, {}, {}, TScheda::forSaleNo()),
                                   card(u"Charmander"_s, {}, {}, {}, TScheda::forSaleYes())}));
    QVERIFY(TestFiles::age(m_path));
    // These first searches index the file as it is before the other process writes to it.
    QVERIFY(CatalogSearch::find(m_path, nameFilter(u"zeta"_s)).entries.isEmpty());
    QCOMPARE(positions(CatalogSearch::forSale(m_path)), QList<qint64>{3});

    // The writer is a separate process, so no write made in this process tells the index about the
    // change.
    QVERIFY(CatalogWriter::run(QStringLiteral(VELMIRA_CATALOG_WRITER), m_path, writer));
    const CatalogSearch::Result result = CatalogSearch::find(m_path, nameFilter(u"zeta"_s));
    QCOMPARE(result.outcome, CatalogSearch::Outcome::Done);
    QCOMPARE(positions(result), found);
    // Each listed line must be built from the card now at its position in the file, not from what
    // was there before.
    for (const SummaryEntry &entry : result.entries) {
        TScheda record;
        QVERIFY(Catalog::readAt(m_path, entry.position, &record));
        QCOMPARE(entry.line, SummaryLine::build(record));
    }
    QCOMPARE(positions(CatalogSearch::forSale(m_path)), forSale);
}

// On a network folder every byte counts: a search of a catalog that has not
// changed reads none of it, nor does one after this program saved a card.
void TestCatalogSearch::repeatSearchReadsNothing()
{
    QVERIFY(CatalogFixture::write(m_path, {card(u"Abra"_s), card(u"Bulbasaur"_s), card(u"Charmander"_s)}));
    QVERIFY(TestFiles::age(m_path));
    g_bytesRead = 0;
    QCOMPARE(CatalogSearch::find(m_path, SearchFilter()).entries.size(), 3);
    // The first search reads the three records and nothing more.
    QCOMPARE(g_bytesRead.load(), 3 * TScheda::RecordSize);

    // From here on nothing may be read: neither the repeated searches nor those after this
    // program's own updateAt and append.
    g_bytesRead = 0;
    QCOMPARE(positions(CatalogSearch::find(m_path, nameFilter(u"a"_s))), (QList<qint64>{1, 2, 3}));
    QCOMPARE(positions(CatalogSearch::forSale(m_path)), QList<qint64>{});
    QVERIFY(Catalog::updateAt(m_path, 2, card(u"Zeta"_s, {}, {}, {}, TScheda::forSaleYes())));
    QCOMPARE(Catalog::append(m_path, card(u"Zeta due"_s)), 4);
    QCOMPARE(positions(CatalogSearch::find(m_path, nameFilter(u"zeta"_s))), (QList<qint64>{2, 4}));
    QCOMPARE(positions(CatalogSearch::forSale(m_path)), QList<qint64>{2});
    QCOMPARE(g_bytesRead.load(), 0);
}

// The totals added up during the search are those of the lines listed, as
// the lines themselves give them, whatever the values are.
void TestCatalogSearch::totalsOfTheListedCards()
{
    // Each card has one value: readable, unreadable, empty or very large. Every third card has a
    // different name and every odd index is marked No, so the three result sets below each hold a
    // different mix.
    const QStringList values = {u"12,5"_s, u"abc"_s, QString(), u"1,005"_s, u" 7 "_s, u"1.5"_s, u"999999999999"_s,
                                u",5"_s, u"1,2,3"_s, u"0"_s, u"\x80 5"_s};
    QList<TScheda> records;
    for (qsizetype i = 0; i < values.size(); ++i)
        records.append(card(i % 3 == 0 ? u"Zubat"_s : u"Abra"_s, u"Base"_s, u"1999"_s, values.at(i),
                            i % 2 == 0 ? u"Sì"_s : u"No"_s));
    QVERIFY(CatalogFixture::write(m_path, records));
    SearchFilter filter;
    filter.add(TScheda::Titolo, u"abra"_s);
    for (const CatalogSearch::Result &result : {CatalogSearch::find(m_path, SearchFilter()),
                                                CatalogSearch::find(m_path, filter), CatalogSearch::forSale(m_path)}) {
        // The totals kept during the search must equal those summed again from the listed lines.
        const SummaryTotals fromLines = SummaryTotals::of(result.entries);
        QCOMPARE(result.totals.cards, result.entries.size());
        QCOMPARE(result.totals.cents, fromLines.cents);
        QCOMPARE(result.totals.unreadable, fromLines.unreadable);
        QCOMPARE(result.totals.text(), fromLines.text());
    }
    // All eleven cards are counted; the expected text sums the readable values, the very large one
    // included, and leaves out four it cannot read.
    QCOMPARE(CatalogSearch::find(m_path, SearchFilter()).totals.text(),
             u"11 carte, valore totale 1.000.000.000.020,01 € (4 valori non leggibili esclusi dal totale)"_s);
}


// A catalog put back from a safety copy replaces the file the index knows:
// the very next search lists the restored cards, not those the index held,
// even when the two files have the same size and the search follows at once.
void TestCatalogSearch::searchAfterARestoreSeesTheRestoredCards()
{
    // The catalog sits in a program folder so that SafetyCopies can copy and restore it.
    const ProgramFolder folder(m_dir->path());
    const QString path = folder.catalogPath(u"Base.pkm"_s);
    QVERIFY(CatalogFixture::write(path, {card(u"Abra"_s), card(u"Mew"_s), card(u"Abra"_s)}));
    QVERIFY(TestFiles::age(path));
    SafetyCopies::Options force;
    force.force = true;
    const SafetyCopies::Result copy =
        SafetyCopies(m_dir->path()).make(QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7)), force);
    QCOMPARE(copy.outcome, SafetyCopies::Result::Outcome::Made);

    // Indexed, then changed after the copy by this program's own writes,
    // which the index takes in place: it holds the changed cards and trusts
    // them without reading the file.
    QCOMPARE(positions(CatalogSearch::find(path, nameFilter(u"abra"_s))), (QList<qint64>{1, 3}));
    // Renames every card in place; the file keeps the same size.
    for (qint64 position = 1; position <= 3; ++position)
        QVERIFY(Catalog::updateAt(path, position, card(u"Onix %1"_s.arg(position))));
    QCOMPARE(positions(CatalogSearch::find(path, nameFilter(u"abra"_s))), QList<qint64>{});
    // The searches after these writes refreshed nothing: the index already held the new cards.
    QCOMPARE(CatalogIndex::lastRefresh(path), std::optional(CatalogIndex::Refresh::None));
    QCOMPARE(CatalogSearch::find(path, nameFilter(u"onix"_s)).entries.size(), 3);

    const SafetyCopies::Restored restored = SafetyCopies(m_dir->path())
                                                .restore(copy.copyName, u"Base.pkm"_s,
                                                         QDateTime(QDate(2026, 3, 15), QTime(18, 30, 0)));
    QCOMPARE(restored.outcome, SafetyCopies::Restored::Outcome::Restored);

    // Right after the restore, with a file of the same size, the search rereads the file in full
    // and finds the copy's cards at positions 1 and 3 again.
    const CatalogSearch::Result found = CatalogSearch::find(path, nameFilter(u"abra"_s));
    QCOMPARE(found.outcome, CatalogSearch::Outcome::Done);
    QCOMPARE(positions(found), (QList<qint64>{1, 3}));
    QCOMPARE(CatalogIndex::lastRefresh(path), std::optional(CatalogIndex::Refresh::Full));
    QCOMPARE(positions(CatalogSearch::find(path, nameFilter(u"onix"_s))), QList<qint64>{});
    QCOMPARE(positions(CatalogSearch::find(path, nameFilter(u"mew"_s))), QList<qint64>{2});
}

QTEST_GUILESS_MAIN(TestCatalogSearch)
#include "tst_catalogsearch.moc"
