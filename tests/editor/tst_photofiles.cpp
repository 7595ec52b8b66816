/*
 * Exercises PhotoFiles, which maps a catalog name, a sheet position and a side to a JPEG path
 * inside a Foto_Carte folder, loads each side into a SlotPicture and saves it back. A SlotPicture
 * carries the image together with its origin path. The tests pin down when save writes a file and
 * when it leaves the file alone. They also cover how a load at a box size gives a reduced image,
 * whose whole picture fullImage() reads again from the origin. Each test runs in a fresh temporary
 * folder, passed to PhotoFiles with a trailing slash.
 */
#include "editor/photofiles.h"
#include "editor/photoplaceholder.h"
#include "support/photofixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace PhotoFixture;

class TestPhotoFiles final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void paths_data();
    void paths();
    void placeholders();
    void loadEachSideOnItsOwn_data();
    void loadEachSideOnItsOwn();
    void missingFolderIsCreated();
    void savesJpegAtThePicturesOwnSize();
    void unchangedPhotoIsNotEncodedAgain();
    void changedPhotoIsWritten();
    void failedSaveKeepsTheSlot();
    void unreadableFileIsNotOverwritten();
    void shownSizeDecodeLosesNothing();
    void shownSizeDecodeOfAChangedFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // The path ends in a slash, so the expected paths below are folder() + "Foto_Carte/" + name,
    // with no separator added.
    QString folder() const { return m_dir->path() + u'/'; }
};

void TestPhotoFiles::init()
{
    // Replacing the pointer deletes the previous QTemporaryDir, which removes its folder, so no
    // test sees files left by another.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestPhotoFiles::paths_data()
{
    QTest::addColumn<PhotoFiles::Side>("side");
    QTest::addColumn<QString>("catalog");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<QString>("name");

    // Name pattern: the trimmed catalog, "_Foto_", A for front or B for back, "_", the position
    // and ".jpg"; the front of Base 12 gives Base_Foto_A_12.jpg.
    QTest::newRow("front of Base 12") << PhotoFiles::Side::Front << u"Base"_s << qint64(12) << u"Base_Foto_A_12.jpg"_s;
    QTest::newRow("back of Base 12") << PhotoFiles::Side::Back << u"Base"_s << qint64(12) << u"Base_Foto_B_12.jpg"_s;
    // Only the blanks around the catalog go; the inner blank of "Gym Heroes" stays in the file
    // name.
    QTest::newRow("trimmed name") << PhotoFiles::Side::Front << u" Gym Heroes "_s << qint64(1)
                                  << u"Gym Heroes_Foto_A_1.jpg"_s;
}

void TestPhotoFiles::paths()
{
    QFETCH(PhotoFiles::Side, side);
    QFETCH(QString, catalog);
    QFETCH(qint64, position);
    QFETCH(QString, name);
    QCOMPARE(PhotoFiles(folder()).path(side, catalog, position), folder() + u"Foto_Carte/"_s + name);
}

void TestPhotoFiles::placeholders()
{
    const QImage front = PhotoFiles::placeholder(PhotoFiles::Side::Front);
    const QImage back = PhotoFiles::placeholder(PhotoFiles::Side::Back);
    // Both placeholders are 366 x 260, the same box that the shown-size loads below use.
    QCOMPARE(front.size(), QSize(366, 260));
    QCOMPARE(back.size(), QSize(366, 260));
    QVERIFY(front != back);
    QCOMPARE(front, PhotoPlaceholder::front());
}

void TestPhotoFiles::loadEachSideOnItsOwn_data()
{
    QTest::addColumn<bool>("frontExists");
    QTest::addColumn<bool>("backExists");

    QTest::newRow("both") << true << true;
    QTest::newRow("front missing") << false << true;
    QTest::newRow("back missing") << true << false;
    QTest::newRow("neither") << false << false;
}

void TestPhotoFiles::loadEachSideOnItsOwn()
{
    QFETCH(bool, frontExists);
    QFETCH(bool, backExists);
    const PhotoFiles photos(folder());
    // load does not need the folder to exist (see missingFolderIsCreated), but the sample files
    // can only be saved once it does.
    QVERIFY(QDir().mkpath(folder() + u"Foto_Carte"_s));
    const QString frontPath = photos.path(PhotoFiles::Side::Front, u"Base"_s, 3);
    const QString backPath = photos.path(PhotoFiles::Side::Back, u"Base"_s, 3);
    if (frontExists)
        QVERIFY(sample({400, 300}, Qt::red).save(frontPath));
    if (backExists)
        QVERIFY(sample({300, 420}, Qt::blue).save(backPath));

    bool frontOk = false;
    bool backOk = false;
    const SlotPicture front = photos.load(PhotoFiles::Side::Front, u"Base"_s, 3, &frontOk);
    const SlotPicture back = photos.load(PhotoFiles::Side::Back, u"Base"_s, 3, &backOk);

    QCOMPARE(frontOk, frontExists);
    QCOMPARE(backOk, backExists);
    // The sample sizes differ from 366 x 260 and from each other, so neither a placeholder nor the
    // other side's picture could pass for the file that was loaded.
    QCOMPARE(front.image.size(), frontExists ? QSize(400, 300) : QSize(366, 260));
    QCOMPARE(back.image.size(), backExists ? QSize(300, 420) : QSize(366, 260));
    // A side that falls back to its placeholder has an empty origin, so nothing ties it to the
    // path.
    QCOMPARE(front.origin, frontExists ? frontPath : QString());
    QCOMPARE(back.origin, backExists ? backPath : QString());
    if (!frontExists)
        QCOMPARE(front.image, PhotoFiles::placeholder(PhotoFiles::Side::Front));
    if (!backExists)
        QCOMPARE(back.image, PhotoFiles::placeholder(PhotoFiles::Side::Back));
}

void TestPhotoFiles::missingFolderIsCreated()
{
    const QString nested = folder() + u"a/b/"_s;
    const PhotoFiles photos(nested);
    bool ok = true;
    // load itself creates the folder under a missing nested path, even though the photo is absent
    // and ok turns false.
    photos.load(PhotoFiles::Side::Front, u"Base"_s, 1, &ok);
    QVERIFY(!ok);
    QVERIFY(QFileInfo(nested + u"Foto_Carte"_s).isDir());

    // With the folder gone again, save must create it before writing.
    QVERIFY(QDir(nested + u"Foto_Carte"_s).removeRecursively());
    SlotPicture slot{sample({10, 10}, Qt::green), {}};
    QVERIFY(photos.save(PhotoFiles::Side::Back, u"Base"_s, 1, &slot));
    QVERIFY(QFileInfo::exists(nested + u"Foto_Carte/Base_Foto_B_1.jpg"_s));
}

void TestPhotoFiles::savesJpegAtThePicturesOwnSize()
{
    // A BMP picked by the user is stored as JPEG.
    const QString bmp = folder() + u"scan.bmp"_s;
    // The picture is written as BMP, so the JPEG checked below can only come from PhotoFiles
    // encoding the picture again.
    QVERIFY(sample({500, 300}, Qt::darkGreen).save(bmp, "BMP"));
    SlotPicture slot{QImage(bmp), {}};
    const PhotoFiles photos(folder());
    QVERIFY(photos.save(PhotoFiles::Side::Front, u"Base"_s, 7, &slot));

    const QString path = photos.path(PhotoFiles::Side::Front, u"Base"_s, 7);
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.size(), QSize(500, 300));
    // A successful save points the slot at the file it has just written.
    QCOMPARE(slot.origin, path);

    // The placeholder is written like any picture, and reads back at its size.
    SlotPicture blank{PhotoFiles::placeholder(PhotoFiles::Side::Back), {}};
    QVERIFY(photos.save(PhotoFiles::Side::Back, u"Base"_s, 7, &blank));
    QCOMPARE(photos.load(PhotoFiles::Side::Back, u"Base"_s, 7).image.size(), QSize(366, 260));
}

void TestPhotoFiles::unchangedPhotoIsNotEncodedAgain()
{
    const PhotoFiles photos(folder());
    SlotPicture first{sample({320, 240}, QColor(0x336699)), {}};
    QVERIFY(photos.save(PhotoFiles::Side::Front, u"Base"_s, 2, &first));
    const QString path = photos.path(PhotoFiles::Side::Front, u"Base"_s, 2);
    const QByteArray written = contents(path);
    // The stamp is read after backdate, so the check at the end catches any write made by the
    // second save.
    QVERIFY(TestFiles::backdate(path));
    const QDateTime stamp = QFileInfo(path).lastModified();

    SlotPicture loaded = photos.load(PhotoFiles::Side::Front, u"Base"_s, 2);
    QCOMPARE(loaded.origin, path);
    // The loaded slot's origin is the target path itself, and saving it leaves both the bytes and
    // the time as they were.
    QVERIFY(photos.save(PhotoFiles::Side::Front, u"Base"_s, 2, &loaded));
    QCOMPARE(contents(path), written);
    QCOMPARE(QFileInfo(path).lastModified(), stamp);

    // The same picture saved for another sheet is written there.
    QVERIFY(photos.save(PhotoFiles::Side::Front, u"Base"_s, 3, &loaded));
    // The origin differs from the path for position 3, so this save writes a new file.
    QVERIFY(QFileInfo::exists(photos.path(PhotoFiles::Side::Front, u"Base"_s, 3)));
}

void TestPhotoFiles::changedPhotoIsWritten()
{
    const PhotoFiles photos(folder());
    SlotPicture slot{sample({64, 64}, Qt::white), {}};
    QVERIFY(photos.save(PhotoFiles::Side::Back, u"Base"_s, 1, &slot));
    // The first save set origin to the written path; the path is kept to check the later writes.
    const QString path = slot.origin;

    // A new picture in the slot has no origin and replaces the file.
    slot = {sample({80, 40}, Qt::black), {}};
    QVERIFY(photos.save(PhotoFiles::Side::Back, u"Base"_s, 1, &slot));
    // Reading 80 x 40 from the path shows that the new picture replaced the old 64 x 64 one.
    QCOMPARE(QImageReader(path).size(), QSize(80, 40));

    // A file removed behind the editor's back is written again.
    QVERIFY(QFile::remove(path));
    QVERIFY(photos.save(PhotoFiles::Side::Back, u"Base"_s, 1, &slot));
    // The slot's origin is this path again, yet with the file gone save writes it rather than
    // skipping it.
    QVERIFY(QFileInfo::exists(path));
}

void TestPhotoFiles::failedSaveKeepsTheSlot()
{
    const PhotoFiles photos(folder());
    // A folder where the photo file should go: the file cannot be written.
    const QString path = photos.path(PhotoFiles::Side::Front, u"Base"_s, 4);
    // mkpath makes a directory under the photo file's own name, so opening that name for writing
    // fails.
    QVERIFY(QDir().mkpath(path));
    const QImage picture = sample({120, 90}, Qt::magenta);
    SlotPicture slot{picture, u"elsewhere.jpg"_s};
    // A failed save returns false and changes neither the image nor the origin; the directory
    // stays where it was.
    QVERIFY(!photos.save(PhotoFiles::Side::Front, u"Base"_s, 4, &slot));
    QCOMPARE(slot.image, picture);
    QCOMPARE(slot.origin, u"elsewhere.jpg"_s);
    QVERIFY(QFileInfo(path).isDir());
}

void TestPhotoFiles::unreadableFileIsNotOverwritten()
{
    const PhotoFiles photos(folder());
    QVERIFY(QDir().mkpath(folder() + u"Foto_Carte"_s));
    const QString path = photos.path(PhotoFiles::Side::Back, u"Base"_s, 5);
    QFile file(path);
    // These bytes are no image, and they sit under the name that load will look for.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();

    bool ok = true;
    SlotPicture slot = photos.load(PhotoFiles::Side::Back, u"Base"_s, 5, &ok);
    QVERIFY(!ok);
    // load gives the back placeholder with ok false rather than an error value.
    QCOMPARE(slot.image, PhotoFiles::placeholder(PhotoFiles::Side::Back));
    // Saving the placeholder that stands in for it leaves the file alone.
    QVERIFY(photos.save(PhotoFiles::Side::Back, u"Base"_s, 5, &slot));
    // save reports success yet leaves the unreadable file's bytes untouched.
    QCOMPARE(contents(path), QByteArray("not a picture"));
}

void TestPhotoFiles::shownSizeDecodeLosesNothing()
{
    const PhotoFiles photos(folder());
    SlotPicture camera{sample({4000, 3000}, QColor(0x2a6f3c)), {}};
    QVERIFY(photos.save(PhotoFiles::Side::Front, u"Base"_s, 1, &camera));
    const QString path = photos.path(PhotoFiles::Side::Front, u"Base"_s, 1);
    const QByteArray written = contents(path);

    bool ok = false;
    // 4000 x 3000 fitted into 366 x 260: the height limits it, 260 × 4000 / 3000 = 346.67, and the
    // result keeps 346.
    SlotPicture shown = photos.load(PhotoFiles::Side::Front, u"Base"_s, 1, &ok, QSize(366, 260));
    QVERIFY(ok);
    QCOMPARE(shown.image.size(), QSize(346, 260));
    QVERIFY(shown.isReduced());
    QCOMPARE(shown.fullSize, QSize(4000, 3000));
    // fullSize gives the whole size without decoding; fullImage() decodes the file again at that
    // size.
    QCOMPARE(shown.fullImage().size(), QSize(4000, 3000));

    // Saved again as it was: the file stays byte for byte.
    QVERIFY(photos.save(PhotoFiles::Side::Front, u"Base"_s, 1, &shown));
    QCOMPARE(contents(path), written);
    // Saved for another sheet: the whole picture, not the small decode.
    QVERIFY(photos.save(PhotoFiles::Side::Front, u"Base"_s, 2, &shown));
    // Saving a reduced slot elsewhere writes the 4000 x 3000 picture, not the 346 x 260 decode,
    // and moves the origin to the new file.
    QCOMPARE(QImageReader(photos.path(PhotoFiles::Side::Front, u"Base"_s, 2)).size(), QSize(4000, 3000));
    QCOMPARE(shown.origin, photos.path(PhotoFiles::Side::Front, u"Base"_s, 2));

    // A small photo is decoded whole, as there is nothing to gain.
    SlotPicture small{sample({200, 100}, Qt::red), {}};
    QVERIFY(photos.save(PhotoFiles::Side::Back, u"Base"_s, 1, &small));
    // A null ok pointer is accepted; 200 x 100 already fits the box, so the image is the whole
    // picture.
    const SlotPicture smallShown = photos.load(PhotoFiles::Side::Back, u"Base"_s, 1, nullptr, QSize(366, 260));
    QCOMPARE(smallShown.image.size(), QSize(200, 100));
    QVERIFY(!smallShown.isReduced());
}

void TestPhotoFiles::shownSizeDecodeOfAChangedFile()
{
    const PhotoFiles photos(folder());
    SlotPicture camera{sample({2000, 1500}, Qt::blue), {}};
    QVERIFY(photos.save(PhotoFiles::Side::Front, u"Base"_s, 1, &camera));
    SlotPicture shown = photos.load(PhotoFiles::Side::Front, u"Base"_s, 1, nullptr, QSize(366, 260));
    QVERIFY(shown.isReduced());

    // The file is replaced behind the editor's back: the whole picture
    // cannot be had any more, and saving it elsewhere fails instead of
    // writing the small decode or the other picture.
    QVERIFY(QFile::remove(shown.origin));
    // The origin now holds a 50 x 50 picture instead of the 2000 x 1500 one the slot was decoded
    // from.
    QVERIFY(sample({50, 50}, Qt::yellow).save(shown.origin, "jpg"));
    // fullImage() returns a null image instead of the different picture that now sits at the
    // origin.
    QVERIFY(shown.fullImage().isNull());
    const SlotPicture before = shown;
    QVERIFY(!photos.save(PhotoFiles::Side::Front, u"Base"_s, 9, &shown));
    // The failed save creates no file at position 9 and leaves the origin and the reduced image as
    // they were.
    QVERIFY(!QFileInfo::exists(photos.path(PhotoFiles::Side::Front, u"Base"_s, 9)));
    QCOMPARE(shown.origin, before.origin);
    QCOMPARE(shown.image, before.image);
}

QTEST_MAIN(TestPhotoFiles)
#include "tst_photofiles.moc"
