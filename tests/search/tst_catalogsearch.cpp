#include "support/catalogfixture.h"
#include "support/scratchmount.h"
#include "search/catalogsearch.h"
#include "search/searchfilter.h"
#include "search/summaryline.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using CatalogFixture::card;

class TestCatalogSearch : public QObject
{
    Q_OBJECT

private slots:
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

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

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
    filter.add(TScheda::Titolo, u"  "_s); // blanks only: takes no part
    const CatalogSearch::Result result = CatalogSearch::find(m_path, filter);
    QCOMPARE(result.outcome, CatalogSearch::Outcome::Done);
    QCOMPARE(result.entries.size(), records.size());
    // File order, each line with the position it came from.
    for (int i = 0; i < records.size(); ++i) {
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
    QVERIFY(CatalogFixture::write(m_path, {card(u"Pikachu"_s, u"Base"_s), card(u"Mew"_s, u"Promo"_s, {}, {},
                                                                             TScheda::forSaleYes())}));
    QString why;
    const std::unique_ptr<ScratchMount> readOnly = ScratchMount::readOnlyBind(m_dir->path(), &why);
    if (!readOnly)
        QSKIP(qPrintable(why));
    SearchFilter filter;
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

QTEST_GUILESS_MAIN(TestCatalogSearch)
// The totals added up during the search are those of the lines listed, as
// the lines themselves give them, whatever the values are.
void TestCatalogSearch::totalsOfTheListedCards()
{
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
        const SummaryTotals fromLines = SummaryTotals::of(result.entries);
        QCOMPARE(result.totals.cards, result.entries.size());
        QCOMPARE(result.totals.cents, fromLines.cents);
        QCOMPARE(result.totals.unreadable, fromLines.unreadable);
        QCOMPARE(result.totals.text(), fromLines.text());
    }
    QCOMPARE(CatalogSearch::find(m_path, SearchFilter()).totals.text(),
             u"11 carte, valore totale 1.000.000.000.020,01 € (4 valori non leggibili esclusi dal totale)"_s);
}

#include "tst_catalogsearch.moc"
