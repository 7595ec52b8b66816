/*
 * Tests CardBrowser, which moves through a catalog file of fixed-size card records by position and
 * saves cards together with their two photos. Before each test and each data row, init gives a
 * fresh temporary folder and a browser opened on Base.pkm there, without creating that file.
 * Helpers write catalogs of cards titled "Carta n", put the browser at a chosen position and read
 * titles back, so a position can be checked by its title. Moves go through a peek call followed by
 * take, and the table-driven tests check each move's or save's outcome, the position afterwards
 * and what the file then holds.
 */
#include "editor/cardbrowser.h"
#include "store/catalogfile.h"
#include "support/photofixture.h"
#include "support/sheetfixture.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using Step = CardBrowser::Step;
using Saved = CardBrowser::Saved;

namespace {

// Only the title is set, and it carries the number: card(2) is titled "Carta 2", which lets the
// tests tell records apart by their position.
TScheda card(int number)
{
    TScheda record;
    record.setText(TScheda::Titolo, u"Carta %1"_s.arg(number));
    return record;
}

// A move as the editor makes it: where it leads, then there.
Step go(CardBrowser &browser, CardBrowser::Move move)
{
    // peek gives the Step the move would make, and take applies that same Step; returning it lets
    // the caller check its outcome, position and record.
    const Step step = browser.peek(move);
    browser.take(move, step);
    return step;
}

Step showAt(CardBrowser &browser, qint64 position)
{
    // The absolute counterpart of go: peekAt for the position, then the one-argument take with the
    // resulting Step. Zero and negative positions reach the browser as they are.
    const Step step = browser.peekAt(position);
    browser.take(step);
    return step;
}

// Two photo slots holding pictures of their own (no file behind them).
CardBrowser::Photos freshPhotos()
{
    // Both are 40 x 30 so tests can check the size of the written files; the empty second member
    // leaves each slot without an origin file, so a save has to write them.
    return {SlotPicture{PhotoFixture::sample(QSize(40, 30), Qt::red), {}},
            SlotPicture{PhotoFixture::sample(QSize(40, 30), Qt::blue), {}}};
}

} // namespace

// Each test gets its own folder and browser from init; the data-driven tests run once per row of
// their _data function.
class TestCardBrowser final : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void navigation_data();
    void navigation();
    void unreadableCatalog_data();
    void unreadableCatalog();
    void missingCatalogReadsEmptyAndIsNotCreated();
    void openingStartsANewCard();

    void save_data();
    void save();
    void saveTwiceAppendsOnce();
    void appendAfterNextInAnEmptiedCatalog();
    void saveWritesThePhotos();
    void photosNotWrittenAreReported();
    void photosOfThePosition();

private:
    // The catalog name "Base" given in init is what the photo file names start with, as photoPath
    // shows.
    QString catalog() const { return m_dir->path() + u"/Base.pkm"_s; }
    void writeCatalog(int records);
    // The browser at position `from` (0: a new card) of a catalog of
    // `records` cards; a position past the end is reached as when another
    // program shortened the catalog after the card was shown.
    void startAt(int from, int records);
    // Reads the record at position straight from the file; "(illeggibile)" stands in for a failed
    // read, so it never matches an expected title.
    QString titleAt(qint64 position) const;
    // For example side "A" and position 3 give <folder>/Foto_Carte/Base_Foto_A_3.jpg; the tests
    // use A for the front photo and B for the back.
    QString photoPath(const QString &side, qint64 position) const
    {
        return m_dir->path() + u"/Foto_Carte/Base_Foto_"_s + side + u'_' + QString::number(position) + u".jpg"_s;
    }
    // A complete sheet with only the title chosen and new photos on each call, so the title alone
    // decides whether the save is valid.
    Saved save(const QString &title)
    {
        CardBrowser::Photos photos = freshPhotos();
        return m_browser.save(SheetFixture::complete(title), &photos);
    }

    // Replaced in init, so every test and data row starts in an empty folder; the previous
    // QTemporaryDir removes its folder when it is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Made anew for each test's folder.
    CardBrowser m_browser{QString()};
};

void TestCardBrowser::init()
{
    // The folder must exist before the browser is made for it and the catalog path is taken from
    // it; the catalog file itself is not created here.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_browser = CardBrowser(m_dir->path());
    m_browser.openCatalog(catalog(), u"Base"_s);
}

void TestCardBrowser::writeCatalog(int records)
{
    QList<TScheda> cards;
    for (int i = 1; i <= records; ++i)
        cards.append(card(i));
    QVERIFY(TestFiles::writeRecords(catalog(), cards));
}

void TestCardBrowser::startAt(int from, int records)
{
    // The catalog first gets enough cards for `from` to be shown, then is rewritten with `records`
    // cards. startAt(5, 3) writes five cards, shows card 5, then leaves three, so the browser sits
    // past the end; startAt(0, 3) only writes three cards and the browser stays on a new card.
    if (from > 0) {
        writeCatalog(std::max(from, records));
        QCOMPARE(int(showAt(m_browser, from).outcome), int(Step::Outcome::Shown));
    }
    writeCatalog(records);
}

QString TestCardBrowser::titleAt(qint64 position) const
{
    TScheda record;
    return Catalog::readAt(catalog(), position, &record) ? record.text(TScheda::Titolo) : u"(illeggibile)"_s;
}

void TestCardBrowser::navigation_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("from"); // 0: a new card
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("position"); // afterwards; 0: a new card

    // The outcomes go into int columns, so each enum is cast once here and compared as an int in
    // navigation.
    const int shown = int(Step::Outcome::Shown);
    const int unchanged = int(Step::Outcome::Unchanged);
    const int empty = int(Step::Outcome::Empty);
    const int failed = int(Step::Outcome::AccessFailed);

    // Each row gives the cards in the catalog, the starting position, the action, the expected
    // outcome and the expected position. From a new card, first, next and previous all lead to
    // card 1.
    QTest::newRow("3: first from new card") << 3 << 0 << u"first"_s << shown << 1;
    QTest::newRow("3: first from 3") << 3 << 3 << u"first"_s << shown << 1;
    QTest::newRow("3: last from new card") << 3 << 0 << u"last"_s << shown << 3;
    QTest::newRow("3: last from 1") << 3 << 1 << u"last"_s << shown << 3;
    QTest::newRow("3: next from new card") << 3 << 0 << u"next"_s << shown << 1;
    QTest::newRow("3: next at 1") << 3 << 1 << u"next"_s << shown << 2;
    // A move that cannot go further reports Unchanged and keeps the position; next from 5 of 3
    // does the same, while previous from 9 of 3 fails to read.
    QTest::newRow("3: next at 3") << 3 << 3 << u"next"_s << unchanged << 3;
    QTest::newRow("3: next past the end") << 3 << 5 << u"next"_s << unchanged << 5;
    QTest::newRow("3: previous from new card") << 3 << 0 << u"previous"_s << shown << 1;
    QTest::newRow("3: previous at 1") << 3 << 1 << u"previous"_s << unchanged << 1;
    QTest::newRow("3: previous at 2") << 3 << 2 << u"previous"_s << shown << 1;
    QTest::newRow("3: previous at 3") << 3 << 3 << u"previous"_s << shown << 2;
    QTest::newRow("3: previous past the end") << 3 << 9 << u"previous"_s << failed << 9;
    QTest::newRow("3: show 2 from new card") << 3 << 0 << u"show 2"_s << shown << 2;
    QTest::newRow("3: show 3 from 1") << 3 << 1 << u"show 3"_s << shown << 3;
    // show reaches only positions 1 to the count; any other, 0 and -1 included, fails and keeps
    // the current position.
    QTest::newRow("3: show 4") << 3 << 1 << u"show 4"_s << failed << 1;
    QTest::newRow("3: show 0") << 3 << 2 << u"show 0"_s << failed << 2;
    QTest::newRow("3: show -1") << 3 << 0 << u"show -1"_s << failed << 0;
    QTest::newRow("1: next from new card") << 1 << 0 << u"next"_s << shown << 1;
    QTest::newRow("1: next at 1") << 1 << 1 << u"next"_s << unchanged << 1;
    QTest::newRow("1: last") << 1 << 0 << u"last"_s << shown << 1;
    // In an empty catalog first, last and next report Empty; previous at 1 is Unchanged, and first
    // or previous from a card past the end keep that position.
    QTest::newRow("0: first") << 0 << 0 << u"first"_s << empty << 0;
    QTest::newRow("0: last") << 0 << 0 << u"last"_s << empty << 0;
    QTest::newRow("0: next from new card") << 0 << 0 << u"next"_s << empty << 0;
    // The card shown is no longer in the catalog: it becomes a new card.
    QTest::newRow("0: next at 2") << 0 << 2 << u"next"_s << empty << 0;
    QTest::newRow("0: previous from new card") << 0 << 0 << u"previous"_s << empty << 0;
    QTest::newRow("0: previous at 1") << 0 << 1 << u"previous"_s << unchanged << 1;
    QTest::newRow("0: previous at 3") << 0 << 3 << u"previous"_s << empty << 3;
    QTest::newRow("0: first at 2") << 0 << 2 << u"first"_s << empty << 2;
    QTest::newRow("0: show 1") << 0 << 0 << u"show 1"_s << failed << 0;
}

void TestCardBrowser::navigation()
{
    QFETCH(int, records);
    QFETCH(int, from);
    QFETCH(QString, action);
    QFETCH(int, outcome);
    QFETCH(int, position);
    startAt(from, records);

    // Any action other than the four moves is "show N": section(u' ', 1) takes the text after the
    // first space, so "show -1" asks for position -1.
    Step step;
    if (action == u"first"_s)
        step = go(m_browser, CardBrowser::Move::First);
    else if (action == u"last"_s)
        step = go(m_browser, CardBrowser::Move::Last);
    else if (action == u"next"_s)
        step = go(m_browser, CardBrowser::Move::Next);
    else if (action == u"previous"_s)
        step = go(m_browser, CardBrowser::Move::Previous);
    else
        step = showAt(m_browser, action.section(u' ', 1).toLongLong());

    QCOMPARE(int(step.outcome), outcome);
    // value_or(0) maps a new card, which has no position, to 0, as the data columns do.
    QCOMPARE(m_browser.position().value_or(0), qint64(position));
    // Only a Shown step carries a record to check; its title must be that of the card at the new
    // position.
    if (step.outcome == Step::Outcome::Shown) {
        QCOMPARE(step.position, qint64(position));
        QCOMPARE(step.record.text(TScheda::Titolo), u"Carta %1"_s.arg(position));
    }
    // Browsing never writes.
    QCOMPARE(QFileInfo(catalog()).size(), qint64(records) * TScheda::RecordSize);
}

void TestCardBrowser::unreadableCatalog_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("first") << u"first"_s;
    QTest::newRow("last") << u"last"_s;
    QTest::newRow("next") << u"next"_s;
    QTest::newRow("previous") << u"previous"_s;
    QTest::newRow("show") << u"show"_s;
    QTest::newRow("save") << u"save"_s;
}

void TestCardBrowser::unreadableCatalog()
{
    QFETCH(QString, action);
    // The browser is left on card 2 of 3, then the catalog becomes a folder; every move, show and
    // save must report AccessFailed and leave the browser on card 2.
    startAt(2, 3);
    // A folder where the catalog file should be: it cannot be opened.
    QVERIFY(QFile::remove(catalog()));
    QVERIFY(QDir().mkpath(catalog()));

    int outcome = 0;
    if (action == u"first"_s)
        outcome = int(go(m_browser, CardBrowser::Move::First).outcome);
    else if (action == u"last"_s)
        outcome = int(go(m_browser, CardBrowser::Move::Last).outcome);
    else if (action == u"next"_s)
        outcome = int(go(m_browser, CardBrowser::Move::Next).outcome);
    else if (action == u"previous"_s)
        outcome = int(go(m_browser, CardBrowser::Move::Previous).outcome);
    else if (action == u"show"_s)
        outcome = int(showAt(m_browser, 1).outcome);
    else
        outcome = int(save(u"Dragone"_s).outcome);

    // save returns Saved and the moves return Step, each with its own AccessFailed, so the
    // expected value depends on the action.
    QCOMPARE(outcome, action == u"save"_s ? int(Saved::Outcome::AccessFailed) : int(Step::Outcome::AccessFailed));
    QCOMPARE(m_browser.position(), std::optional<qint64>(2));
}

void TestCardBrowser::missingCatalogReadsEmptyAndIsNotCreated()
{
    // With no catalog file, first reads it as an empty catalog while show 1 fails, and neither
    // call creates the file.
    QVERIFY(!QFileInfo::exists(catalog()));
    QCOMPARE(int(go(m_browser, CardBrowser::Move::First).outcome), int(Step::Outcome::Empty));
    QCOMPARE(int(showAt(m_browser, 1).outcome), int(Step::Outcome::AccessFailed));
    QVERIFY(!QFileInfo::exists(catalog()));
}

void TestCardBrowser::openingStartsANewCard()
{
    startAt(2, 3);
    // Opening another catalog drops the position and takes on the new path and name, though no
    // file exists at that path.
    m_browser.openCatalog(m_dir->path() + u"/Altro.pkm"_s, u"Altro"_s);
    QCOMPARE(m_browser.position(), std::nullopt);
    QCOMPARE(m_browser.path(), m_dir->path() + u"/Altro.pkm"_s);
    QCOMPARE(m_browser.name(), u"Altro"_s);

    m_browser.openCatalog(catalog(), u"Base"_s);
    // After reopening, the browser is on a new card, so next leads to card 1 as in the navigation
    // rows; startNewCard then drops that position again.
    QCOMPARE(int(go(m_browser, CardBrowser::Move::Next).outcome), int(Step::Outcome::Shown));
    m_browser.startNewCard();
    QCOMPARE(m_browser.position(), std::nullopt);
}

void TestCardBrowser::save_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("from"); // 0: a new card
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("position"); // afterwards; 0: a new card
    QTest::addColumn<int>("count");    // records afterwards

    const int inserted = int(Saved::Outcome::Inserted);
    const int updated = int(Saved::Outcome::Updated);
    const int invalid = int(Saved::Outcome::Invalid);
    const int failed = int(Saved::Outcome::AccessFailed);

    // Saving a new card appends it and moves the browser to it (after 3 cards, position 4); saving
    // a shown card replaces it in place.
    QTest::newRow("new card, empty catalog") << 0 << 0 << u"Dragone"_s << inserted << 1 << 1;
    QTest::newRow("new card, 3 cards") << 3 << 0 << u"Dragone"_s << inserted << 4 << 4;
    QTest::newRow("at 1 of 3") << 3 << 1 << u"Dragone"_s << updated << 1 << 3;
    QTest::newRow("at 3 of 3") << 3 << 3 << u"Dragone"_s << updated << 3 << 3;
    // A title of spaces counts as missing, and a title the Windows-1252 encoding cannot hold is
    // not encodable; both keep the position.
    QTest::newRow("title missing, new card") << 3 << 0 << u"  "_s << invalid << 0 << 3;
    QTest::newRow("title missing, at 2") << 3 << 2 << QString() << invalid << 2 << 3;
    QTest::newRow("not Windows-1252") << 3 << 2 << u"リザードン"_s << invalid << 2 << 3;
    // Card 9 was shown before the catalog shrank to two cards; saving there fails rather than
    // appending.
    QTest::newRow("position past the end") << 2 << 9 << u"Dragone"_s << failed << 9 << 2;
}

void TestCardBrowser::save()
{
    QFETCH(int, records);
    QFETCH(int, from);
    QFETCH(QString, title);
    QFETCH(int, outcome);
    QFETCH(int, position);
    QFETCH(int, count);
    startAt(from, records);
    // The bytes before saving, so that an invalid or failed save can be shown to leave the file
    // untouched.
    QFile file(catalog());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    const Saved saved = save(title);

    QCOMPARE(int(saved.outcome), outcome);
    // Position and count are checked for every outcome, so a refused save must keep both as well.
    QCOMPARE(m_browser.position().value_or(0), qint64(position));
    QCOMPARE(Catalog::count(catalog()), qint64(count));
    switch (saved.outcome) {
    case Saved::Outcome::Inserted:
    case Saved::Outcome::Updated:
        QCOMPARE(saved.position, qint64(position));
        QCOMPARE(titleAt(position), title);
        // The other cards are as they were.
        for (int i = 1; i <= records; ++i) {
            if (i != position)
                QCOMPARE(titleAt(i), u"Carta %1"_s.arg(i));
        }
        break;
    case Saved::Outcome::Invalid:
        // The check names the title field; its outcome is Missing when the title trims to nothing,
        // and NotEncodable otherwise.
        QCOMPARE(saved.check.field, TScheda::Titolo);
        QCOMPARE(int(saved.check.outcome),
                 int(title.trimmed().isEmpty() ? CardSheet::Check::Outcome::Missing
                                               : CardSheet::Check::Outcome::NotEncodable));
        // An invalid save, like a failed one, must leave the catalog byte for byte as it was.
        [[fallthrough]];
    case Saved::Outcome::AccessFailed:
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        break;
    }
}

void TestCardBrowser::saveTwiceAppendsOnce()
{
    // Inserted at 3 after two cards, the first save leaves the browser on 3, so the second
    // replaces that card and the count stays 3.
    startAt(0, 2);
    const Saved first = save(u"Uno"_s);
    QCOMPARE(int(first.outcome), int(Saved::Outcome::Inserted));
    QCOMPARE(first.position, 3);
    const Saved second = save(u"Due"_s);
    QCOMPARE(int(second.outcome), int(Saved::Outcome::Updated));
    QCOMPARE(second.position, 3);
    QCOMPARE(Catalog::count(catalog()), 3);
    QCOMPARE(titleAt(3), u"Due"_s);
}

void TestCardBrowser::appendAfterNextInAnEmptiedCatalog()
{
    // Card 2 was shown, then the catalog was emptied; next reports Empty and turns the browser to
    // a new card, so the save appends at 1 instead of failing as a save past the end does.
    startAt(2, 0);
    QCOMPARE(int(go(m_browser, CardBrowser::Move::Next).outcome), int(Step::Outcome::Empty));
    const Saved saved = save(u"Dragone"_s);
    QCOMPARE(int(saved.outcome), int(Saved::Outcome::Inserted));
    QCOMPARE(saved.position, 1);
    QCOMPARE(Catalog::count(catalog()), 1);
}

// Saving writes the card, then its two photos named after the catalog and
// the card's position; the slots then stand for those files.
void TestCardBrowser::saveWritesThePhotos()
{
    startAt(0, 2);
    CardBrowser::Photos photos = freshPhotos();
    const Saved saved = m_browser.save(SheetFixture::complete(u"Dragone"_s), &photos);
    QCOMPARE(int(saved.outcome), int(Saved::Outcome::Inserted));
    QVERIFY(saved.photosSaved);
    // After saving, each slot's origin is the file just written: A for the front, B for the back,
    // both numbered with the card's position 3.
    QCOMPARE(photos[0].origin, photoPath(u"A"_s, 3));
    QCOMPARE(photos[1].origin, photoPath(u"B"_s, 3));
    QCOMPARE(QImage(photoPath(u"A"_s, 3)).size(), QSize(40, 30));
    QCOMPARE(QImage(photoPath(u"B"_s, 3)).size(), QSize(40, 30));

    // Saved again unchanged: the files are left as they are.
    const QByteArray front = TestFiles::contents(photoPath(u"A"_s, 3));
    // The slots now have an origin, so this save leaves the photo files' bytes unchanged.
    const Saved again = m_browser.save(SheetFixture::complete(u"Dragone"_s), &photos);
    QCOMPARE(int(again.outcome), int(Saved::Outcome::Updated));
    QVERIFY(again.photosSaved);
    QCOMPARE(TestFiles::contents(photoPath(u"A"_s, 3)), front);
}

// A photo that cannot be written leaves the card saved and says so; the
// other photo is written all the same.
void TestCardBrowser::photosNotWrittenAreReported()
{
    startAt(0, 1);
    const QString photos = m_dir->path() + u"/Foto_Carte"_s;
    QVERIFY(QDir().mkpath(photos));
    // Something that is not a file where the back photo goes.
    QVERIFY(QDir().mkpath(photoPath(u"B"_s, 2)));
    // The back photo's path is a folder, so only that photo fails: the card is still inserted at
    // 2, photosSaved is false and the back slot keeps no origin.
    CardBrowser::Photos pictures = freshPhotos();
    const Saved saved = m_browser.save(SheetFixture::complete(u"Dragone"_s), &pictures);
    QCOMPARE(int(saved.outcome), int(Saved::Outcome::Inserted));
    QCOMPARE(saved.position, 2);
    QVERIFY(!saved.photosSaved);
    QCOMPARE(titleAt(2), u"Dragone"_s);
    QCOMPARE(pictures[0].origin, photoPath(u"A"_s, 2));
    QVERIFY(pictures[1].origin.isEmpty());
    QVERIFY(QFileInfo(photoPath(u"A"_s, 2)).isFile());
}

// The photos shown are those of the position: none for a new card.
void TestCardBrowser::photosOfThePosition()
{
    startAt(0, 2);
    QVERIFY(QDir().mkpath(m_dir->path() + u"/Foto_Carte"_s));
    QVERIFY(PhotoFixture::sample(QSize(20, 10), Qt::green).save(photoPath(u"A"_s, 2), "jpg"));
    bool ok = true;
    // ok starts true, so a false value shows that photo set it: with no card shown there is no
    // front photo.
    m_browser.photo(PhotoFiles::Side::Front, {}, &ok);
    QVERIFY(!ok);
    QCOMPARE(int(showAt(m_browser, 2).outcome), int(Step::Outcome::Shown));
    const SlotPicture front = m_browser.photo(PhotoFiles::Side::Front, {}, &ok);
    QVERIFY(ok);
    QCOMPARE(front.image.size(), QSize(20, 10));
    QCOMPARE(front.origin, photoPath(u"A"_s, 2));
    // Only A_2 was written, so the back of card 2 has no photo file and ok turns false.
    m_browser.photo(PhotoFiles::Side::Back, {}, &ok);
    QVERIFY(!ok);
}

QTEST_MAIN(TestCardBrowser)
#include "tst_cardbrowser.moc"
