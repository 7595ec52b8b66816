/*
 * Drives the card editor TfrmCartoline through its widgets, found by object name, to test the
 * photo slots, their buttons, and the zoom and webcam screens. FakeDialogs stands in for every
 * file dialog and message: tests queue the names a dialog returns and read back what was asked and
 * shown. A FakeCameraSource comes from the AppContext factory, so webcam tests can push frames to
 * it. Cards and photo files are written straight into a fresh folder before the editor opens a
 * card, and the checks show which picture each slot holds and that a card's photo files change
 * only when cmdSalva saves the card.
 */
#include "editor/photoview.h"
#include "editor/tfrmcartoline.h"
#include "editor/tfrmwebcam.h"
#include "editor/tfrmzoom.h"
#include "editor/webcamart.h"
#include "store/tscheda.h"
#include "support/fakecamerasource.h"
#include "support/fakedialogs.h"
#include "support/photofixture.h"
#include "support/scratchmount.h"
#include "support/catalogfixture.h"
#include "support/testfiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// The photo buttons of the card editor, the zoom and webcam screens as the
// editor opens them, and the photo files of the cards it shows.

using namespace PhotoFixture;

namespace {

// Bad photo files of every kind; each must leave its slot with the
// placeholder and nothing else harmed.
void addBadFiles()
{
    // Each row's bytes are written out as a picture file; the cut row keeps the first half of an
    // 800 x 600 JPEG, and the two bmp rows are built by lyingBmp with the sizes given.
    QTest::addColumn<QByteArray>("bytes");
    QByteArray cut = jpeg({800, 600}, Qt::darkRed);
    cut.truncate(cut.size() / 2);
    QTest::newRow("text") << QByteArray("non è una foto");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("jpeg cut in half") << cut;
    QTest::newRow("bmp lying about its size") << lyingBmp(30000, 30000);
    QTest::newRow("bmp header only") << lyingBmp(640, 480);
}

} // namespace

// init makes a new folder, clears the dialogs and shows a new editor for every test and data row;
// cleanup destroys the editor.
class TestCardPhotos final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buttonsAndHints_data();
    void buttonsAndHints();
    void loadFromFile_data();
    void loadFromFile();
    void cancelledDialogsChangeNothing();
    void unreadableFileKeepsTheShownPhoto_data();
    void unreadableFileKeepsTheShownPhoto();
    void badPhotoFileOfACard_data();
    void badPhotoFileOfACard();
    void saveToFile();
    void saveToFileFails();
    void saveToFileAfterThePhotoFileChanged_data();
    void saveToFileAfterThePhotoFileChanged();
    void clearThenSaveWritesThePlaceholder_data();
    void clearThenSaveWritesThePlaceholder();
    void cameraPhotosAreShownFromASmallDecode();
    void zoomShowsTheWholePicture();
    void webcamImportsIntoItsSlot_data();
    void webcamImportsIntoItsSlot();
    void webcamCancelledChangesNothing();

private:
    QString catalog() const { return m_dir->path() + u"/Base.pkm"_s; }
    QString photo(const char *side, int position) const
    {
        return m_dir->path() + u"/Foto_Carte/Base_Foto_"_s + QLatin1StringView(side) + u'_' + QString::number(position)
            + u".jpg"_s;
    }
    void writeCards(int count);
    PhotoView *view(const QString &name) const { return m_editor->findChild<PhotoView *>(name); }
    void click(const QString &name) const { m_editor->findChild<QAbstractButton *>(name)->click(); }
    void fillRequired();
    // Clicks `button`, and runs `whileOpen` on the modal screen it opens.
    void withModal(const QString &button, const std::function<void(QWidget *)> &whileOpen);

    std::unique_ptr<QTemporaryDir> m_dir;
    FakeDialogs m_dialogs;
    // Set by the camera factory when the editor asks for a camera; null until then.
    FakeCameraSource *m_camera = nullptr;
    // Kept apart from the camera so a test can still read whether it is active and how often it
    // stopped after the webcam screen has closed.
    std::shared_ptr<const FakeCameraSource::Log> m_cameraLog;
    std::unique_ptr<TfrmCartoline> m_editor;
};

void TestCardPhotos::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Queued names, requests and messages left by the previous test are dropped.
    m_dialogs.clear();
    m_camera = nullptr;
    AppContext context{m_dir->path() + u'/', &m_dialogs, {}};
    // The factory records each camera it makes and that camera's log, so tests can push frames to
    // it and check it afterwards.
    context.makeCamera = [this]() -> std::unique_ptr<CameraSource> {
        auto camera = std::make_unique<FakeCameraSource>();
        m_camera = camera.get();
        m_cameraLog = camera->log();
        return camera;
    };
    m_editor = std::make_unique<TfrmCartoline>(context);
    m_editor->openCatalog(catalog(), u"Base"_s);
    // Shown and waited for, since the tests check visibility, geometry, hover hints and modal
    // screens.
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
}

void TestCardPhotos::cleanup()
{
    // The editor goes after each test and data row; the next init builds a new one.
    m_editor.reset();
}

void TestCardPhotos::writeCards(int count)
{
    // Complete cards titled "Carta n" with series "n/102", plus the Foto_Carte folder that the
    // photo files go in.
    QList<TScheda> cards;
    for (int i = 1; i <= count; ++i) {
        TScheda record = CatalogFixture::card(CatalogFixture::complete(u"Carta %1"_s.arg(i)));
        record.setText(TScheda::Serie, u"%1/102"_s.arg(i));
        cards.append(record);
    }
    QVERIFY(TestFiles::writeRecords(catalog(), cards));
    QVERIFY(QDir().mkpath(m_dir->path() + u"/Foto_Carte"_s));
}

void TestCardPhotos::fillRequired()
{
    // The five fields filled before saving a new card; with them the save ends in an Information
    // message.
    const QList<std::pair<QString, QString>> values = {{u"txtTitolo"_s, u"Dragone"_s},
                                                       {u"txtTipologia"_s, u"Set Base"_s},
                                                       {u"txtEditore"_s, u"Pokémon"_s},
                                                       {u"txtSerie"_s, u"4/102"_s},
                                                       {u"txtAnno"_s, u"1999"_s}};
    for (const auto &[name, value] : values)
        m_editor->findChild<QLineEdit *>(name)->setText(value);
}

void TestCardPhotos::withModal(const QString &button, const std::function<void(QWidget *)> &whileOpen)
{
    // The zero-delay timer fires only once an event loop runs; click opens a modal screen that
    // runs one, so the lambda sees that screen as the active modal widget. If click returns
    // without a modal loop, ran is still false.
    bool ran = false;
    QTimer::singleShot(0, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        ran = true;
        whileOpen(modal);
        // Whatever the check did, the screen must not stay open.
        if (modal && modal->isVisible())
            modal->close();
    });
    click(button);
    QVERIFY(ran);
}

void TestCardPhotos::buttonsAndHints_data()
{
    // Ten rows: the five front buttons, then the same names ending in "02" for the back, each with
    // the hint that panInfo shows.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    const QList<std::pair<QString, QString>> buttons = {
        {u"btnCaricaFoto"_s, u"Carica una foto esistente."_s},
        {u"btnAcquisisciFoto"_s, u"Acquisisci la foto da WebCam."_s},
        {u"btnSalvaFoto"_s, u"Salva la foto su disco."_s},
        {u"btnCancFoto"_s, u"Cancella la foto."_s},
        {u"btnZoomFoto"_s, u"Visualizza la foto nelle sue dimensioni reali."_s},
    };
    for (const QString &suffix : {QString(), u"02"_s})
        for (const auto &[name, hint] : buttons)
            QTest::newRow(qPrintable(name + suffix)) << name + suffix << hint;
}

void TestCardPhotos::buttonsAndHints()
{
    QFETCH(QString, name);
    QFETCH(QString, hint);
    auto *button = m_editor->findChild<QAbstractButton *>(name);
    QVERIFY(button && button->isVisible());
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    // Beside its own slot, under its badge.
    const bool back = name.endsWith(u"02"_s);
    auto *slot = view(back ? u"imgFoto02"_s : u"imgFoto"_s);
    auto *badge = m_editor->findChild<QLabel *>(back ? u"ico02"_s : u"ico01"_s);
    QCOMPARE(button->parentWidget(), slot->parentWidget());
    // The button starts at or past the slot's right edge and below the badge's bottom edge.
    QVERIFY(button->x() >= slot->geometry().right());
    QVERIFY(button->y() > badge->geometry().bottom());
    QVERIFY(!badge->pixmap().isNull());
    auto *info = m_editor->findChild<QLabel *>(u"panInfo"_s);
    // Hovering the button's centre puts its hint in panInfo.
    QTest::mouseMove(button, button->rect().center());
    QCOMPARE(info->text(), hint);
}

void TestCardPhotos::loadFromFile_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("format");
    QTest::newRow("front jpeg") << u"btnCaricaFoto"_s << u"jpg"_s;
    QTest::newRow("front bmp") << u"btnCaricaFoto"_s << u"bmp"_s;
    // The back row uses the .jpeg extension, the second pattern of the JPEG filter.
    QTest::newRow("back jpeg") << u"btnCaricaFoto02"_s << u"jpeg"_s;
    QTest::newRow("back bmp") << u"btnCaricaFoto02"_s << u"bmp"_s;
}

void TestCardPhotos::loadFromFile()
{
    QFETCH(QString, button);
    QFETCH(QString, format);
    const bool back = button.endsWith(u"02"_s);
    const QString picked = m_dir->path() + u"/scansione."_s + format;
    // Saved in the format its extension names, BMP or JPEG, so the slot is shown reading both
    // kinds.
    QVERIFY(sample({500, 700}, Qt::darkBlue).save(picked, format == u"bmp" ? "BMP" : "JPG"));
    // The fake dialog returns this name for the next file request.
    m_dialogs.fileNames.enqueue(picked);
    click(button);

    QCOMPARE(m_dialogs.fileRequests.size(), 1);
    const FakeDialogs::FileRequest request = m_dialogs.fileRequests.constFirst();
    QVERIFY(!request.save);
    QCOMPARE(request.title, u"Selezionare un file di immagine in formato Jpeg o Bitmap."_s);
    QCOMPARE(request.filter, u"Immagine JPEG (*.jpg; *.jpeg);;Immagine Bitmap (*.bmp)"_s);
    QVERIFY(m_dialogs.messages.isEmpty());
    PhotoView *slot = view(back ? u"imgFoto02"_s : u"imgFoto"_s);
    // The other slot still shows the placeholder held by the matching imgBianco view.
    PhotoView *other = view(back ? u"imgFoto"_s : u"imgFoto02"_s);
    QCOMPARE(slot->picture().size(), QSize(500, 700));
    QCOMPARE(other->picture(), view(back ? u"imgBianco"_s : u"imgBianco02"_s)->picture());
    // The sheet's photo file is written only when the sheet is saved, as
    // JPEG whatever the picked file was.
    QVERIFY(!QFileInfo::exists(photo(back ? "B" : "A", 1)));
    // The catalog is empty, so the new card saves at position 1 and its photo file takes that
    // number.
    fillRequired();
    click(u"cmdSalva"_s);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Information);
    QImageReader written(photo(back ? "B" : "A", 1));
    QCOMPARE(written.format(), QByteArray("jpeg"));
    QCOMPARE(written.size(), QSize(500, 700));
}

void TestCardPhotos::cancelledDialogsChangeNothing()
{
    writeCards(1);
    QVERIFY(sample({300, 420}, Qt::blue).save(photo("A", 1)));
    m_editor->openChosenRecord(1);
    const QImage shown = view(u"imgFoto"_s)->picture();
    // Nothing is queued, so both the load and the export dialog come back without a name: two
    // requests, the second a save request, and no message.
    click(u"btnCaricaFoto"_s); // nothing queued: cancelled
    click(u"btnSalvaFoto"_s);
    QCOMPARE(m_dialogs.fileRequests.size(), 2);
    QVERIFY(m_dialogs.fileRequests.at(1).save);
    QCOMPARE(view(u"imgFoto"_s)->picture(), shown);
    QVERIFY(m_dialogs.messages.isEmpty());
    // Only files are listed, so this checks that no exported copy appeared in the folder; the
    // photo files live in its Foto_Carte subfolder.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{u"Base.pkm"_s});
}

void TestCardPhotos::unreadableFileKeepsTheShownPhoto_data()
{
    addBadFiles();
    QTest::newRow("png of 30000 x 30000") << QByteArray(); // made in the test
}

void TestCardPhotos::unreadableFileKeepsTheShownPhoto()
{
    QFETCH(QByteArray, bytes);
    writeCards(1);
    QVERIFY(sample({300, 420}, Qt::darkGreen).save(photo("A", 1)));
    const QByteArray photoBytes = contents(photo("A", 1));
    m_editor->openChosenRecord(1);
    QCOMPARE(view(u"imgFoto"_s)->fullPicture().size(), QSize(300, 420));

    const QString picked = m_dir->path() + u"/scelta.jpg"_s;
    // The png row has empty bytes in its data; it is told apart by its tag, and its file is made
    // here.
    const bool huge = QByteArrayView(QTest::currentDataTag()).startsWith("png");
    if (huge) {
        // A real 30000 x 30000 picture file (tiny: one colour compresses well).
        QImage image(30000, 30000, QImage::Format_Mono);
        if (image.isNull())
            QSKIP("No memory for the 30000 x 30000 test picture.");
        // A single colour keeps the saved PNG small while its stated size stays 30000 x 30000.
        image.fill(0);
        QVERIFY(image.save(picked, "PNG"));
    } else {
        QVERIFY(writeBytes(picked, bytes));
    }
    m_dialogs.fileNames.enqueue(picked);
    click(u"btnCaricaFoto"_s);

    // The slot keeps the 300 x 420 photo already shown, and a single Warning names the picked file
    // in native separators.
    QCOMPARE(view(u"imgFoto"_s)->fullPicture().size(), QSize(300, 420));
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
    QVERIFY(m_dialogs.lastMessage().contains(QDir::toNativeSeparators(picked)));
    if (huge)
        QVERIFY(m_dialogs.lastMessage().contains(u"troppo grande"_s));
    // Saving the card keeps its photo file as it was.
    click(u"cmdSalva"_s);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Information);
    QCOMPARE(contents(photo("A", 1)), photoBytes);
}

void TestCardPhotos::badPhotoFileOfACard_data()
{
    addBadFiles();
}

void TestCardPhotos::badPhotoFileOfACard()
{
    QFETCH(QByteArray, bytes);
    writeCards(2);
    QVERIFY(writeBytes(photo("A", 1), bytes));
    QVERIFY(sample({300, 420}, Qt::darkCyan).save(photo("B", 1)));
    QVERIFY(sample({320, 440}, Qt::darkYellow).save(photo("A", 2)));
    QVERIFY(writeBytes(photo("B", 2), bytes));

    // Card 1 has a bad front and a good back, card 2 the reverse; each bad file shows the
    // placeholder, and no message is shown.
    m_editor->openChosenRecord(1);
    QCOMPARE(view(u"imgFoto"_s)->picture(), view(u"imgBianco"_s)->picture());
    QCOMPARE(view(u"imgFoto02"_s)->fullPicture().size(), QSize(300, 420));
    // cmdAvanti moves the editor on to card 2.
    click(u"cmdAvanti"_s);
    QCOMPARE(view(u"imgFoto"_s)->fullPicture().size(), QSize(320, 440));
    QCOMPARE(view(u"imgFoto02"_s)->picture(), view(u"imgBianco02"_s)->picture());
    QVERIFY(m_dialogs.messages.isEmpty());
    // Saving leaves the bad file alone.
    click(u"cmdSalva"_s);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Information);
    QCOMPARE(contents(photo("B", 2)), bytes);
}

void TestCardPhotos::saveToFile()
{
    // A camera photo shown from a small decode is saved whole.
    writeCards(1);
    QVERIFY(sample({4000, 3000}, Qt::darkMagenta).save(photo("B", 1)));
    m_editor->openChosenRecord(1);
    // The fake is given the name with .jpg, as a save dialog returns it once the extension has
    // been added.
    const QString target = m_dir->path() + u"/copia"_s; // typed without extension
    m_dialogs.fileNames.enqueue(target + u".jpg"_s);    // the dialog adds it
    click(u"btnSalvaFoto02"_s);

    const FakeDialogs::FileRequest request = m_dialogs.fileRequests.constLast();
    QVERIFY(request.save);
    QCOMPARE(request.title, u"Selezionare la cartella in cui si desidera salvare il file Jpeg."_s);
    QCOMPARE(request.filter, u"File Jpeg (*.jpg)"_s);
    // The dialog suggests Foto.jpg with a JPEG filter.
    QCOMPARE(request.suggestedName, u"Foto.jpg"_s);
    QImageReader written(target + u".jpg"_s);
    QCOMPARE(written.format(), QByteArray("jpeg"));
    // The export is the full 4000 x 3000 picture, though the slot shows a smaller decode.
    QCOMPARE(written.size(), QSize(4000, 3000));
    QVERIFY(m_dialogs.messages.isEmpty());
}

void TestCardPhotos::saveToFileFails()
{
    const QString readOnly = m_dir->path() + u"/chiavetta"_s;
    QVERIFY(QDir().mkpath(readOnly));
    QString whyNot;
    // A read-only bind mount of the folder; where one cannot be made, whyNot gives the reason and
    // the test is skipped.
    const auto mount = ScratchMount::readOnlyBind(readOnly, &whyNot);
    if (!mount)
        QSKIP(qPrintable(whyNot));
    const QString picked = m_dir->path() + u"/scan.jpg"_s;
    QVERIFY(sample({640, 480}, Qt::red).save(picked));
    m_dialogs.fileNames.enqueue(picked);
    // A 640 x 480 picture is loaded into the front slot before the export is tried.
    click(u"btnCaricaFoto"_s);

    const QString target = readOnly + u"/Foto.jpg"_s;
    m_dialogs.fileNames.enqueue(target);
    click(u"btnSalvaFoto"_s);
    // The failed export writes nothing and shows one Warning that names the target.
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Warning);
    QVERIFY(m_dialogs.lastMessage().contains(QDir::toNativeSeparators(target)));
    // The picture stays, and is what the card gets when it is saved.
    QCOMPARE(view(u"imgFoto"_s)->picture().size(), QSize(640, 480));
    fillRequired();
    click(u"cmdSalva"_s);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Information);
    // The card, saved as new at position 1, writes the loaded picture as its front photo.
    QCOMPARE(QImageReader(photo("A", 1)).size(), QSize(640, 480));
}

void TestCardPhotos::saveToFileAfterThePhotoFileChanged_data()
{
    QTest::addColumn<bool>("removed");
    QTest::newRow("photo file removed") << true;
    QTest::newRow("photo file no longer a picture") << false;
}

// A photo shown from a small decode whose file changed or went since: the
// whole picture cannot be read again, so the picture as shown is saved (as
// zoom and print do), with no word of a disk or permission failure.
void TestCardPhotos::saveToFileAfterThePhotoFileChanged()
{
    QFETCH(bool, removed);
    writeCards(1);
    QVERIFY(sample({4000, 3000}, Qt::darkMagenta).save(photo("A", 1)));
    m_editor->openChosenRecord(1);
    const QImage shown = view(u"imgFoto"_s)->picture();
    // The slot must hold a reduced decode, otherwise the whole picture would not need reading
    // again.
    QVERIFY(shown.width() < 4000);
    // Either the file goes, or it is overwritten with text so that it no longer decodes.
    if (removed) {
        QVERIFY(QFile::remove(photo("A", 1)));
    } else {
        QFile file(photo("A", 1));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("non è più una foto");
    }

    const QString target = m_dir->path() + u"/copia.jpg"_s;
    m_dialogs.fileNames.enqueue(target);
    click(u"btnSalvaFoto"_s);
    QVERIFY(m_dialogs.messages.isEmpty());
    QImageReader written(target);
    QCOMPARE(written.format(), QByteArray("jpeg"));
    // The export has the shown picture's size, and no message is shown.
    QCOMPARE(written.size(), shown.size());
}

void TestCardPhotos::clearThenSaveWritesThePlaceholder_data()
{
    QTest::addColumn<QString>("side");
    QTest::newRow("front") << u"A"_s;
    QTest::newRow("back") << u"B"_s;
}

void TestCardPhotos::clearThenSaveWritesThePlaceholder()
{
    QFETCH(QString, side);
    const bool back = side == u"B";
    writeCards(1);
    // Both sides start as 4000 x 3000 photos, so the side not cleared can be checked as untouched.
    QVERIFY(sample({4000, 3000}, Qt::darkGreen).save(photo("A", 1)));
    QVERIFY(sample({4000, 3000}, Qt::darkGreen).save(photo("B", 1)));
    m_editor->openChosenRecord(1);
    click(back ? u"btnCancFoto02"_s : u"btnCancFoto"_s);
    QCOMPARE(view(back ? u"imgFoto02"_s : u"imgFoto"_s)->picture(),
             view(back ? u"imgBianco02"_s : u"imgBianco"_s)->picture());
    // Nothing on disk changes until the card is saved.
    QCOMPARE(QImageReader(photo(back ? "B" : "A", 1)).size(), QSize(4000, 3000));
    click(u"cmdSalva"_s);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Information);
    // After saving, the cleared side's file is a 366 x 260 picture, the placeholder written out,
    // while the other side keeps its 4000 x 3000 file.
    QCOMPARE(QImageReader(photo(back ? "B" : "A", 1)).size(), QSize(366, 260));
    QCOMPARE(QImageReader(photo(back ? "A" : "B", 1)).size(), QSize(4000, 3000));
}

void TestCardPhotos::cameraPhotosAreShownFromASmallDecode()
{
    // Two cards with landscape fronts and portrait backs; card 2 is reached by cmdAvanti, so its
    // photos are loaded by browsing.
    writeCards(2);
    for (int position = 1; position <= 2; ++position) {
        QVERIFY(sample({4000, 3000}, Qt::darkRed).save(photo("A", position)));
        QVERIFY(sample({3000, 4000}, Qt::darkBlue).save(photo("B", position)));
    }
    const QByteArray front = contents(photo("A", 2));
    const QByteArray back = contents(photo("B", 2));
    m_editor->openChosenRecord(1);
    click(u"cmdAvanti"_s);
    // Decoded only as large as the slot shows it, whole when asked for.
    const QSize box = view(u"imgFoto"_s)->size() * view(u"imgFoto"_s)->devicePixelRatioF();
    QVERIFY(view(u"imgFoto"_s)->picture().width() <= box.width());
    QVERIFY(view(u"imgFoto02"_s)->picture().height() <= box.height());
    // fullPicture and frontPicture still give the whole 4000 x 3000 picture.
    QCOMPARE(view(u"imgFoto"_s)->fullPicture().size(), QSize(4000, 3000));
    QCOMPARE(m_editor->frontPicture().size(), QSize(4000, 3000)); // what print uses
    // Saving the card after browsing keeps its photo files byte for byte.
    m_editor->findChild<QLineEdit *>(u"txtNote"_s)->setText(u"vista"_s);
    // Only the note changes, so the single message must be the save's own Information.
    click(u"cmdSalva"_s);
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.lastKind(), Dialogs::Kind::Information);
    QCOMPARE(contents(photo("A", 2)), front);
    QCOMPARE(contents(photo("B", 2)), back);
}

void TestCardPhotos::zoomShowsTheWholePicture()
{
    writeCards(1);
    QVERIFY(sample({4000, 3000}, Qt::darkGreen).save(photo("A", 1)));
    m_editor->openChosenRecord(1);
    // The zoom screen gets the whole picture rather than the slot's decode, and a click on its
    // picture closes it.
    withModal(u"btnZoomFoto"_s, [](QWidget *modal) {
        auto *zoom = qobject_cast<TfrmZoom *>(modal);
        QVERIFY(zoom);
        QCOMPARE(zoom->picture().size(), QSize(4000, 3000));
        QCOMPARE(zoom->windowTitle(), u" Fai clic sulla foto per chiudere questa finestra"_s);
        auto *picture = zoom->findChild<QWidget *>(u"imgFoto"_s);
        QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
        QVERIFY(!zoom->isVisible());
    });
    // The back shows its placeholder, enlarged.
    withModal(u"btnZoomFoto02"_s, [this](QWidget *modal) {
        auto *zoom = qobject_cast<TfrmZoom *>(modal);
        QVERIFY(zoom);
        QCOMPARE(zoom->picture(), view(u"imgBianco02"_s)->picture());
    });
    // Each use had its own screen, gone once closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_editor->findChildren<TfrmZoom *>().isEmpty());
}

void TestCardPhotos::webcamImportsIntoItsSlot_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("marker");
    // marker is the text lblMemory shows for the slot the screen was opened from.
    QTest::newRow("front") << u"btnAcquisisciFoto"_s << u"foto01"_s;
    QTest::newRow("back") << u"btnAcquisisciFoto02"_s << u"foto02"_s;
}

void TestCardPhotos::webcamImportsIntoItsSlot()
{
    QFETCH(QString, button);
    QFETCH(QString, marker);
    const bool back = marker == u"foto02";
    withModal(button, [this, marker](QWidget *modal) {
        auto *webcam = qobject_cast<TfrmWebCam *>(modal);
        QVERIFY(webcam);
        QCOMPARE(webcam->findChild<QLabel *>(u"lblMemory"_s)->text(), marker);
        QCOMPARE(webcam->parentWidget(), m_editor.get());
        // Turning the camera on has the factory called by this point, so m_camera is set.
        webcam->findChild<QAbstractButton *>(u"btnAccendi"_s)->click();
        QVERIFY(m_camera);
        m_camera->push({1280, 720}, Qt::darkCyan);
        // Frames arrive through the event loop; QTRY_COMPARE waits until the pushed 1280 x 720
        // frame is shown.
        QTRY_COMPARE(webcam->livePicture().size(), QSize(1280, 720));
        // Capture, then import, puts the captured frame into this slot.
        webcam->findChild<QAbstractButton *>(u"btnCattura"_s)->click();
        webcam->findChild<QAbstractButton *>(u"btnImportaFoto"_s)->click();
    });
    PhotoView *slot = view(back ? u"imgFoto02"_s : u"imgFoto"_s);
    PhotoView *other = view(back ? u"imgFoto"_s : u"imgFoto02"_s);
    QCOMPARE(slot->picture().size(), QSize(1280, 720));
    // A pixel's colour shows that the frame itself arrived, not only a picture of its size.
    QCOMPARE(slot->picture().pixelColor(2, 2), QColor(Qt::darkCyan));
    QCOMPARE(other->picture(), view(back ? u"imgBianco"_s : u"imgBianco02"_s)->picture());
    // The camera is no longer active once the screen has gone.
    QVERIFY(!m_cameraLog->active);

    // Nothing captured on the next visit: import is not offered, and the
    // photo stays (the photo-camera drawing never reaches the card).
    const QImage photo = slot->picture();
    // Nothing has been captured on this visit: import is disabled, a click on it keeps the screen
    // open, and btnClose shuts it.
    withModal(button, [](QWidget *modal) {
        auto *import = modal->findChild<QAbstractButton *>(u"btnImportaFoto"_s);
        QVERIFY(!import->isEnabled());
        import->click();
        QVERIFY(modal->isVisible());
        modal->findChild<QAbstractButton *>(u"btnClose"_s)->click();
    });
    QCOMPARE(slot->picture(), photo);
    QVERIFY(slot->picture() != WebcamArt::photoCamera());
}

void TestCardPhotos::webcamCancelledChangesNothing()
{
    // A frame is captured, then Escape closes the screen without importing it.
    withModal(u"btnAcquisisciFoto"_s, [this](QWidget *modal) {
        modal->findChild<QAbstractButton *>(u"btnAccendi"_s)->click();
        m_camera->push({640, 480}, Qt::yellow);
        QTRY_COMPARE(qobject_cast<TfrmWebCam *>(modal)->livePicture().size(), QSize(640, 480));
        modal->findChild<QAbstractButton *>(u"btnCattura"_s)->click();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QVERIFY(!m_cameraLog->active);
    // The camera stopped at least once, and the front slot keeps its placeholder.
    QVERIFY(m_cameraLog->stops >= 1);
    QCOMPARE(view(u"imgFoto"_s)->picture(), view(u"imgBianco"_s)->picture());
}

QTEST_MAIN(TestCardPhotos)
#include "tst_cardphotos.moc"
