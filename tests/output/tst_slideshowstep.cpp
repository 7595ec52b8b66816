/*
 * Tests how SlideshowStep picks the next card, how PhotoLookAhead prepares the upcoming photo, and
 * the image WaitingPicture draws. initTestCase installs a RecordBatch read hook that adds every
 * read's byte count to a file-wide counter, and cleanupTestCase removes it.
 * indexedCatalogIsNotRead uses that counter to show that steps served from a catalog's index read
 * no record bytes. init gives each test a new temporary directory and catalog path, so no catalog
 * exists until a test writes one.
 */
#include "outputfixture.h"
#include "output/photolookahead.h"
#include "output/slideshowstep.h"
#include "output/waitingpicture.h"
#include "support/photofixture.h"
#include "store/catalogindex.h"
#include "store/recordbatch.h"
#include "support/testfiles.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

using namespace Qt::StringLiterals;
using Outcome = SlideshowStep::Outcome;

namespace {

// Bytes reported by the read hook; a test resets it just before the reads it measures.
std::atomic<qint64> g_bytesRead{0};

void countBytes(qint64 bytes)
{
    g_bytesRead += bytes;
}

} // namespace

class TestSlideshowStep : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void steps_data();
    void steps();
    void indexedCatalogIsNotRead();
    void missingCatalogIsEmptyAndNotCreated();
    void unreadableCatalogFails();
    void followingPhoto_data();
    void followingPhoto();
    void lookAheadDecodesAtTheShownSize();
    void lookAheadNoticesAChangedFile();
    void lookAheadOfAMissingPhoto();
    void waitingPictureIsDrawn();

private:
    QString writePhoto(const QString &name, const QColor &colour, QSize size);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_catalog;
};

void TestSlideshowStep::initTestCase()
{
    // Stays installed for every test in the case, so every record read is added to g_bytesRead.
    RecordBatch::setReadHook(countBytes);
}

void TestSlideshowStep::cleanupTestCase()
{
    // Removed so the hook does not outlive the test object's run.
    RecordBatch::setReadHook(nullptr);
}

void TestSlideshowStep::init()
{
    // Replacing the pointer deletes the previous test's directory together with its catalog and
    // photos.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_catalog = m_dir->filePath(u"Carte.pkm"_s);
}

QString TestSlideshowStep::writePhoto(const QString &name, const QColor &colour, QSize size)
{
    const QString path = m_dir->filePath(name);
    // A failed save only warns; the test then fails at its own checks on the photo.
    if (!PhotoFixture::sample(size, colour).save(path, "JPG"))
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

// shown is the 1-based position of the card last shown, 0 before the first. With 3 cards, shown 2
// gives Show at 3 and shown 3 gives Restart at 0; a catalog cut to 2 cards with shown 3 also
// restarts, and 0 cards gives Empty.
void TestSlideshowStep::steps_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<qint64>("shown");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<bool>("indexed");
    // Read from the file, and from the index of a catalog listed before.
    for (const bool indexed : {false, true}) {
        const auto row = [indexed](const char *name) -> QTestData & {
            return QTest::addRow("%s%s", name, indexed ? ", indexed" : "");
        };
        row("start") << 3 << qint64(0) << Outcome::Show << qint64(1) << indexed;
        row("middle") << 3 << qint64(1) << Outcome::Show << qint64(2) << indexed;
        row("last") << 3 << qint64(2) << Outcome::Show << qint64(3) << indexed;
        row("after the last") << 3 << qint64(3) << Outcome::Restart << qint64(0) << indexed;
        row("catalog shrank") << 2 << qint64(3) << Outcome::Restart << qint64(0) << indexed;
        row("one card") << 1 << qint64(0) << Outcome::Show << qint64(1) << indexed;
        row("one card again") << 1 << qint64(1) << Outcome::Restart << qint64(0) << indexed;
        row("empty") << 0 << qint64(0) << Outcome::Empty << qint64(0) << indexed;
    }
}

void TestSlideshowStep::steps()
{
    QFETCH(int, cards);
    QFETCH(qint64, shown);
    QFETCH(Outcome, outcome);
    QFETCH(qint64, position);
    QFETCH(bool, indexed);
    // Writes the first cards of the three fixture cards, none when cards is 0.
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards().mid(0, cards)));
    if (indexed)
        QCOMPARE(CatalogIndex::read(m_catalog).texts.count(), cards);
    const SlideshowStep::Result result = SlideshowStep::next(m_catalog, shown);
    QCOMPARE(result.outcome, outcome);
    QCOMPARE(result.position, position);
    // count reports the catalog's card total for every outcome, including Restart and Empty.
    QCOMPARE(result.count, qint64(cards));
}

// A catalog indexed by a list shown before: the steps cost no read, and a
// card added meanwhile joins the show.
void TestSlideshowStep::indexedCatalogIsNotRead()
{
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards()));
    QVERIFY(TestFiles::age(m_catalog));
    QCOMPARE(CatalogIndex::read(m_catalog).texts.count(), 3);
    // Reset after the index is read, so only the steps' own reads are counted.
    g_bytesRead = 0;
    for (qint64 shown = 0; shown < 3; ++shown)
        QCOMPARE(SlideshowStep::next(m_catalog, shown).position, shown + 1);
    QCOMPARE(SlideshowStep::next(m_catalog, 3).outcome, Outcome::Restart);
    // append returns the new total, 4; the next step after 3 then shows the added card instead of
    // restarting.
    QCOMPARE(Catalog::append(m_catalog, OutputFixture::threeCards().first()), 4);
    const SlideshowStep::Result fourth = SlideshowStep::next(m_catalog, 3);
    QCOMPARE(fourth.outcome, Outcome::Show);
    QCOMPARE(fourth.position, 4);
    // Every step, including the one after the append, was answered without reading record bytes.
    QCOMPARE(g_bytesRead.load(), 0);
}

void TestSlideshowStep::missingCatalogIsEmptyAndNotCreated()
{
    // A missing catalog counts as empty, and asking for a step does not create the file.
    QCOMPARE(SlideshowStep::next(m_catalog, 0).outcome, Outcome::Empty);
    QVERIFY(!QFileInfo::exists(m_catalog));
}

void TestSlideshowStep::unreadableCatalogFails()
{
    // A directory in the catalog's place cannot be read as a file, so the step reports Failed
    // rather than Empty.
    QVERIFY(QDir().mkdir(m_catalog));
    QCOMPARE(SlideshowStep::next(m_catalog, 0).outcome, Outcome::Failed);
}

void TestSlideshowStep::followingPhoto_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("following");
    // The following photo wraps: after the last card comes card 1, and a position of 0 also gives
    // card 1.
    QTest::newRow("1 of 3") << qint64(1) << qint64(3) << qint64(2);
    QTest::newRow("3 of 3") << qint64(3) << qint64(3) << qint64(1);
    QTest::newRow("1 of 1") << qint64(1) << qint64(1) << qint64(1);
    QTest::newRow("before the first") << qint64(0) << qint64(3) << qint64(1);
}

void TestSlideshowStep::followingPhoto()
{
    QFETCH(qint64, position);
    QFETCH(qint64, count);
    QFETCH(qint64, following);
    QCOMPARE(SlideshowStep::followingPhoto(position, count), following);
}

void TestSlideshowStep::lookAheadDecodesAtTheShownSize()
{
    // Fitting 4000×3000 into 800×500 scales by min(800/4000, 500/3000) = 1/6, about 666×500, which
    // the size bounds below accept.
    const QString path = writePhoto(u"a.jpg"_s, Qt::red, {4000, 3000});
    PhotoLookAhead ahead;
    const QSize box(800, 500);
    ahead.prepare(path, box);
    QVERIFY(ahead.holds(path, box));
    // The box must match exactly: a prepared 800×500 photo does not count for 801×500.
    QVERIFY(!ahead.holds(path, QSize(801, 500)));
    const PhotoLoader::Result photo = ahead.take(path, box);
    QVERIFY(photo.ok());
    // fullSize keeps the photo's original dimensions even though the image is scaled down.
    QCOMPARE(photo.fullSize, QSize(4000, 3000));
    QVERIFY(photo.image.width() <= 800 && photo.image.height() <= 500);
    QVERIFY(photo.image.width() >= 660);
    // Taken: the next one is read again.
    QVERIFY(!ahead.holds(path, box));
}

void TestSlideshowStep::lookAheadNoticesAChangedFile()
{
    const QString path = writePhoto(u"a.jpg"_s, Qt::red, {400, 300});
    PhotoLookAhead ahead;
    ahead.prepare(path, {200, 200});
    QVERIFY(ahead.holds(path, {200, 200}));
    // The photo is replaced before its turn: the new one is shown.
    writePhoto(u"a.jpg"_s, Qt::blue, {300, 400});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The modification time is moved 5 seconds ahead so it differs from the time seen when the
    // photo was prepared.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(!ahead.holds(path, {200, 200}));
    const PhotoLoader::Result photo = ahead.take(path, {200, 200});
    QVERIFY(photo.ok());
    QCOMPARE(photo.fullSize, QSize(300, 400));
    // The pixel comes from the blue replacement, not the red photo prepared earlier.
    QVERIFY(photo.image.pixelColor(10, 10).blue() > 200);
}

void TestSlideshowStep::lookAheadOfAMissingPhoto()
{
    const QString path = m_dir->filePath(u"manca.jpg"_s);
    PhotoLookAhead ahead;
    ahead.prepare(path, {200, 200});
    // A photo that is missing when prepared and taken comes back with the Missing status.
    QCOMPARE(ahead.take(path, {200, 200}).status, PhotoLoader::Status::Missing);
    // It appears before its turn.
    ahead.prepare(path, {200, 200});
    writePhoto(u"manca.jpg"_s, Qt::green, {100, 100});
    // The file appeared after prepare, and take still returns it.
    QVERIFY(ahead.take(path, {200, 200}).ok());
}

void TestSlideshowStep::waitingPictureIsDrawn()
{
    const QImage picture = WaitingPicture::image();
    QCOMPARE(picture.size(), QSize(677, 184));
    // Not blank: the banner and its text are drawn.
    QSet<QRgb> colours;
    // Every fourth pixel in each direction is sampled; more than 20 distinct colours rule out a
    // blank or single-colour image.
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            colours.insert(picture.pixel(x, y));
    QVERIFY(colours.size() > 20);
}

QTEST_MAIN(TestSlideshowStep)
#include "tst_slideshowstep.moc"
