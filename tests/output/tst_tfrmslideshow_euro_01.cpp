/*
 * Exercises the TfrmSlideshow_Euro_01 slide show, which walks the catalog's positions and shows
 * each card's front photo from the program folder, or a waiting picture when there is none. Tests
 * open the window with a one-hour timer and move it on with step(). Between steps they call
 * processEvents so the look-ahead can prepare the next photo. Each fixture photo is a plain
 * colour, so what is on screen is judged by the colour of its centre pixel, within a tolerance.
 * FakeDialogs records the messages raised when the catalog is empty or cannot be read.
 */
#include "outputfixture.h"
#include "store/catalogaccessmessage.h"
#include "support/fakedialogs.h"
#include "output/tfrmslideshow_euro_01.h"
#include "output/waitingpicture.h"
#include "store/programfolder.h"
#include "ui/pictureview.h"
#include "support/photofixture.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ui/picturebutton.h"

using namespace Qt::StringLiterals;

// A QtTest object: each test gets a fresh folder in init(), and cleanup() closes the window.
class TestTfrmSlideshow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsWithWaitingPicture();
    void sequence_data();
    void sequence();
    void photoIsDecodedAtShownSize();
    void missingOrBrokenPhotoShowsWaitingPicture();
    void roundWithoutPhotosSaysSo();
    void emptyCatalogSaysSoAndCloses();
    void failureKeepsPositionAndRetries();
    void messagesNeverStack();
    void clickCloses_data();
    void clickCloses();

private:
    // The default is one hour in milliseconds, so the timer never fires during a test and only
    // step() moves the show on.
    void open(int interval = 3600 * 1000);
    // Moves the show one position on by clicking cmdAvanti.
    void step() { child<PictureButton>(u"cmdAvanti"_s)->click(); }
    // The catalog position shown; 0 is the step after the last sheet.
    qint64 position() const { return m_form->position(); }
    QImage shown() const { return child<PictureView>(u"imgFoto"_s)->picture(); }
    // The colour in the middle of the picture on screen: each photo of the
    // fixture has its own.
    QColor shownColour() const
    {
        const QImage image = shown();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }
    // Saves a JPG of the given colour and size as the front photo of the sheet at that position,
    // creating the photos folder when needed.
    void writePhoto(int position, const QColor &colour, QSize size = {300, 420});
    template<typename T> T *child(const QString &name) const
    {
        T *found = m_form->findChild<T *>(name);
        if (!found)
            qFatal("missing control %s", qPrintable(name));
        return found;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    FakeDialogs m_dialogs;
    QString m_catalog;
    std::unique_ptr<TfrmSlideshow_Euro_01> m_form;
};

namespace {
// The colours of photos 1 to 4 in sequence(): kColours[p - 1] goes with position p.
const QList<QColor> kColours = {Qt::red, Qt::green, Qt::blue, Qt::yellow};

// JPG compression shifts colours a little, so each channel may differ by up to 39.
bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40
        && std::abs(a.blue() - b.blue()) < 40;
}
} // namespace

void TestTfrmSlideshow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_catalog = m_dir->filePath(u"Carte Base.pkm"_s);
    m_dialogs.clear();
}

void TestTfrmSlideshow::cleanup()
{
    m_form.reset();
}

void TestTfrmSlideshow::writePhoto(int position, const QColor &colour, QSize size)
{
    ProgramFolder folder(m_dir->path());
    QVERIFY(folder.ensurePhotosFolder());
    QVERIFY(PhotoFixture::sample(size, colour).save(folder.frontPhotoPath(u"Carte Base"_s, QString::number(position)),
                                                    "JPG"));
}

void TestTfrmSlideshow::open(int interval)
{
    AppContext context;
    context.programFolder = m_dir->path() + u'/';
    context.dialogs = &m_dialogs;
    // The catalog path and the catalog name are both passed with blanks around them.
    m_form = std::make_unique<TfrmSlideshow_Euro_01>(context, u" "_s + m_catalog + u" "_s, u" Carte Base "_s, nullptr,
                                                     interval);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestTfrmSlideshow::startsWithWaitingPicture()
{
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards()));
    writePhoto(1, Qt::red);
    AppContext context;
    context.programFolder = m_dir->path() + u'/';
    context.dialogs = &m_dialogs;
    // Built directly with no interval given, to check the defaults: a 6000 ms timer that starts
    // only once the window is shown.
    m_form = std::make_unique<TfrmSlideshow_Euro_01>(context, m_catalog, u"Carte Base"_s);
    auto *timer = child<QTimer>(u"Timer"_s);
    QVERIFY(!timer->isActive());
    QCOMPARE(timer->interval(), 6000);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));

    QCOMPARE(m_form->windowTitle(), u" Slide Show Carte Pokémon"_s);
    QVERIFY(m_form->windowState() & Qt::WindowMaximized);
    QVERIFY(timer->isActive());
    // Before any step, the 677 by 184 waiting picture is shown at position 0.
    QCOMPARE(shown(), WaitingPicture::image());
    QCOMPARE(shown().size(), QSize(677, 184));
    QCOMPARE(position(), 0);
    const QSize screen = m_form->screen()->size();
    // The panel and the picture fill the screen less 60 pixels across and 90 down.
    QCOMPARE(child<QWidget>(u"panContainer"_s)->size(), screen - QSize(60, 90));
    QCOMPARE(child<PictureView>(u"imgFoto"_s)->size(), screen - QSize(60, 90));
    QVERIFY(m_dialogs.messages.isEmpty());
}

// Positions after each step run 1 to n, then 0, then round again. At 0 the last sheet's photo
// stays, so for three cards the colour indexes are 0, 1, 2, 2, 0, 1, 2; with one card the red
// photo stays throughout.
void TestTfrmSlideshow::sequence_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QList<int>>("photos"); // index of the colour shown after each step
    QTest::newRow("one card") << 1 << QList<int>{1, 0, 1, 0, 1} << QList<int>{0, 0, 0, 0, 0};
    QTest::newRow("three cards") << 3 << QList<int>{1, 2, 3, 0, 1, 2, 3} << QList<int>{0, 1, 2, 2, 0, 1, 2};
}

void TestTfrmSlideshow::sequence()
{
    QFETCH(int, cards);
    QFETCH(QList<int>, positions);
    QFETCH(QList<int>, photos);
    // Only the first cards of the fixture are written, with photo p coloured kColours[p - 1].
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards().mid(0, cards)));
    for (int p = 1; p <= cards; ++p)
        writePhoto(p, kColours[p - 1]);
    open();

    for (int i = 0; i < positions.size(); ++i) {
        step();
        QCOMPARE(position(), positions[i]);
        QVERIFY2(near(shownColour(), kColours[photos[i]]), qPrintable(QString::number(i)));
        // Between ticks the next photo is prepared.
        QCoreApplication::processEvents();
    }
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestTfrmSlideshow::photoIsDecodedAtShownSize()
{
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards()));
    writePhoto(1, Qt::red, {3000, 4000});
    writePhoto(2, Qt::green, {3000, 4000});
    open();
    // The box in device pixels that the decoded photo must fit in.
    const QSize box = child<PictureView>(u"imgFoto"_s)->size() * m_form->devicePixelRatioF();
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::processEvents(); // the look-ahead
        step();
        QVERIFY(near(shownColour(), kColours[i]));
        // The 3000 by 4000 photo is scaled to fit the box and fills it on at least one side,
        // within 2 pixels.
        QVERIFY2(shown().width() <= box.width() && shown().height() <= box.height(),
                 qPrintable(u"%1x%2"_s.arg(shown().width()).arg(shown().height())));
        QVERIFY(shown().width() >= box.width() - 2 || shown().height() >= box.height() - 2);
    }
}

// A whole round of a catalog whose sheets have no photo: the waiting
// picture then says so, and the show goes on (a photo that turns up is
// shown). A round with one photo changes nothing.
void TestTfrmSlideshow::roundWithoutPhotosSaysSo()
{
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards()));
    open();
    const QImage waiting = WaitingPicture::image();
    const QImage none = WaitingPicture::noPhotos();
    QVERIFY(none != waiting);
    QCOMPARE(none.size(), waiting.size());

    for (int i = 1; i <= 3; ++i) {
        step();
        QCOMPARE(position(), i);
        QCOMPARE(shown(), waiting);
    }
    step(); // the step after the last sheet
    QCOMPARE(position(), 0);
    QCOMPARE(shown(), none);
    QVERIFY(child<QTimer>(u"Timer"_s)->isActive());
    QVERIFY(m_form->isVisible());
    step();
    QCOMPARE(shown(), none); // still none: it says so, not "Attendere..."

    // The photo for sheet 3 turns up while the show is at sheet 1. Sheet 2 still shows none, sheet
    // 3 shows blue, the step to 0 after a round with a photo keeps blue, and sheet 1 then shows
    // the plain waiting picture.
    writePhoto(3, Qt::blue);
    step();
    QCOMPARE(shown(), none);
    step();
    QCOMPARE(position(), 3);
    QVERIFY(near(shownColour(), Qt::blue));
    step(); // a round with a photo: the picture stays
    QVERIFY(near(shownColour(), Qt::blue));
    step();
    QCOMPARE(shown(), waiting); // sheet 1 has no photo
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestTfrmSlideshow::missingOrBrokenPhotoShowsWaitingPicture()
{
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards()));
    writePhoto(1, Qt::red);
    // No photo for position 2; position 3's file is not a picture.
    QVERIFY(
        OutputFixture::put(ProgramFolder(m_dir->path()).frontPhotoPath(u"Carte Base"_s, u"3"_s), "non sono una foto"));
    open();
    step();
    QVERIFY(near(shownColour(), Qt::red));
    QCoreApplication::processEvents();
    step();
    QCOMPARE(position(), 2);
    // A sheet with no photo and a sheet whose file cannot be decoded both fall back to the waiting
    // picture, without a message.
    QCOMPARE(shown(), WaitingPicture::image());
    QCoreApplication::processEvents();
    step();
    QCOMPARE(position(), 3);
    QCOMPARE(shown(), WaitingPicture::image());
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestTfrmSlideshow::emptyCatalogSaysSoAndCloses()
{
    // A catalog that is missing is empty, and is not created by looking.
    open(30);
    QCOMPARE(shown(), WaitingPicture::image());
    QTRY_COMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Information);
    QCOMPARE(m_dialogs.lastMessage(), u"L'archivio non contiene nessuna scheda."_s);
    // The message ends the show: the window is hidden, the timer stopped, the position still 0,
    // and the catalog file is not created.
    QVERIFY(!m_form->isVisible());
    QVERIFY(!child<QTimer>(u"Timer"_s)->isActive());
    QCOMPARE(position(), 0);
    QVERIFY(!QFileInfo::exists(m_catalog));
    // Nothing more on its way.
    QCoreApplication::processEvents();
    QCOMPARE(m_dialogs.messages.size(), 1);
}

void TestTfrmSlideshow::failureKeepsPositionAndRetries()
{
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards()));
    writePhoto(1, Qt::red);
    writePhoto(2, Qt::green);
    open();
    step();
    QCOMPARE(position(), 1);

    // The catalog cannot be opened for a while.
    const QString aside = m_catalog + u".via"_s;
    // Moving the catalog aside and putting a folder in its place makes the next read fail.
    QVERIFY(QFile::rename(m_catalog, aside));
    QVERIFY(QDir().mkdir(m_catalog));
    step();
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Error);
    QCOMPARE(m_dialogs.lastMessage(), CatalogAccessMessage::text());
    // The failed step keeps position 1 and the red photo, reports one error and leaves the timer
    // running.
    QCOMPARE(position(), 1);
    QVERIFY(near(shownColour(), Qt::red));
    QVERIFY(child<QTimer>(u"Timer"_s)->isActive());

    QVERIFY(QDir().rmdir(m_catalog));
    QVERIFY(QFile::rename(aside, m_catalog));
    // With the file back, the next step goes on to position 2 with no further message.
    step();
    QCOMPARE(position(), 2);
    QVERIFY(near(shownColour(), Qt::green));
    QCOMPARE(m_dialogs.messages.size(), 1);
}

void TestTfrmSlideshow::messagesNeverStack()
{
    QVERIFY(QDir().mkdir(m_catalog)); // never readable
    // open counts the boxes open at once, and deepest the most ever open. The name hides the
    // method, hence this->open below.
    int open = 0;
    int deepest = 0;
    bool timerRanWhileOpen = false;
    // Runs inside each fake message box: it records whether the timer was running and fires a
    // timeout by hand while the box is open.
    m_dialogs.onMessage = [&](const FakeDialogs::Message &) {
        ++open;
        deepest = std::max(deepest, open);
        auto *timer = child<QTimer>(u"Timer"_s);
        timerRanWhileOpen |= timer->isActive();
        // A tick that was on its way when the box opened, and whatever else
        // is pending: no step runs over the open box.
        QMetaObject::invokeMethod(timer, "timeout");
        QCoreApplication::processEvents();
        --open;
    };
    // A 15 ms interval gives a new failure on every tick.
    this->open(15);
    QTRY_VERIFY(m_dialogs.messages.size() >= 3);
    m_dialogs.onMessage = nullptr;
    // A deepest of 1 means no box ever opened inside another, and the timer was stopped each time
    // a box was shown.
    QCOMPARE(deepest, 1);
    QVERIFY(!timerRanWhileOpen);
    // Ticks resume after each box.
    QTRY_VERIFY(child<QTimer>(u"Timer"_s)->isActive());
}

void TestTfrmSlideshow::clickCloses_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("photo") << u"imgFoto"_s;
    QTest::newRow("panel") << u"panContainer"_s;
}

void TestTfrmSlideshow::clickCloses()
{
    QFETCH(QString, control);
    QVERIFY(OutputFixture::write(m_catalog, OutputFixture::threeCards()));
    open();
    QWidget *target = child<QWidget>(control);
    // A click on the photo or on the panel closes the show and stops its timer.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!m_form->isVisible());
    QVERIFY(!child<QTimer>(u"Timer"_s)->isActive());
}

// QTEST_MAIN creates the application object that widgets need.
QTEST_MAIN(TestTfrmSlideshow)
#include "tst_tfrmslideshow_euro_01.moc"
