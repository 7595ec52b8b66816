/*
 * Checks PhotoLoader::load, which reads a file into a Result holding a status, the image and the
 * picture's full size, optionally decoding at a size fitted into a box. All test files go into one
 * temporary folder that the whole class shares. They include real JPEG and BMP pictures, a
 * hand-built PNG whose header claims a huge size, damaged JPEGs and fixture bytes. The
 * expectations cover the Loaded, Unreadable, TooLarge and Missing outcomes, and require the image
 * to be null whenever a load fails.
 */
#include "editor/photoloader.h"
#include "support/photofixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class tst_PhotoLoader : public QObject
{
    Q_OBJECT

private:
    // The folder is created once with the test object and kept for every test, so file names are
    // made distinct per test or per data row.
    QTemporaryDir m_dir;

    QString writePicture(const QString &name, QSize size, const char *format)
    {
        const QString path = m_dir.filePath(name);
        // Returning an empty path on failure lets callers stop on QVERIFY(!path.isEmpty()).
        if (!PhotoFixture::sample(size, QColor(30, 120, 200)).save(path, format))
            return {};
        return path;
    }

    QString writeBytes(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        return PhotoFixture::writeBytes(path, bytes) ? path : QString();
    }

    // Builds one PNG chunk: the data length as 32-bit big-endian, the type, the data, then the
    // CRC-32 of type and data as the PNG format defines it.
    static QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
    {
        auto put32 = [](QByteArray &b, quint32 v) {
            for (int i = 3; i >= 0; --i)
                b.append(char((v >> (8 * i)) & 0xff));
        };
        const QByteArray body = type + data;
        quint32 crc = 0xffffffffu;
        for (const char c : body) {
            crc ^= quint8(c);
            // The CRC is computed bit by bit with the reflected polynomial 0xedb88320: 0u - (crc &
            // 1u) makes an all-ones mask when the bit shifted out is 1 and a zero mask otherwise,
            // so the polynomial is xored in only then.
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        QByteArray out;
        put32(out, quint32(data.size()));
        out += body;
        put32(out, crc ^ 0xffffffffu);
        return out;
    }

    // A valid PNG whose header announces width x height but whose pixel
    // data holds a hundred bytes.
    static QByteArray pngAnnouncing(quint32 width, quint32 height)
    {
        // IHDR body: width and height as 32-bit big-endian values, then bit depth 8, colour type 2
        // (truecolour), and zero for the compression, filter and interlace methods.
        QByteArray header;
        for (const quint32 v : {width, height})
            for (int i = 3; i >= 0; --i)
                header.append(char((v >> (8 * i)) & 0xff));
        header.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
        // qCompress puts a 4-byte length before its zlib stream; mid(4) strips it, since IDAT
        // holds the bare zlib stream.
        return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header)
            + pngChunk("IDAT", qCompress(QByteArray(100, '\0')).mid(4)) + pngChunk("IEND", {});
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void readsJpegAndBmpAtOwnSize_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("jpg") << QStringLiteral("jpg");
        QTest::newRow("bmp") << QStringLiteral("bmp");
    }
    void readsJpegAndBmpAtOwnSize()
    {
        QFETCH(QString, format);
        // qPrintable(format) hands the writer "jpg" or "bmp", following the row.
        const QString path = writePicture(QStringLiteral("own.") + format, QSize(640, 480), qPrintable(format));
        QVERIFY(!path.isEmpty());
        const PhotoLoader::Result r = PhotoLoader::load(path);
        QCOMPARE(r.status, PhotoLoader::Status::Loaded);
        QCOMPARE(r.image.size(), QSize(640, 480));
        QCOMPARE(r.fullSize, QSize(640, 480));
    }

    void decodesAtTheShownSize()
    {
        const QString path = writePicture(QStringLiteral("big.jpg"), QSize(4000, 3000), "jpg");
        const PhotoLoader::Result r = PhotoLoader::load(path, QSize(366, 260));
        QCOMPARE(r.status, PhotoLoader::Status::Loaded);
        QCOMPARE(r.image.size(), QSize(346, 260)); // 4:3 fitted into 366 x 260
        QCOMPARE(r.fullSize, QSize(4000, 3000));
        // A picture smaller than the box is never enlarged.
        const PhotoLoader::Result small = PhotoLoader::load(path, QSize(8000, 8000));
        QCOMPARE(small.image.size(), QSize(4000, 3000));
    }

    void refusesWhatIsNotAPicture_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("expected");
        // The statuses are stored as int because the data column is int; the test casts the status
        // back to int to compare.
        const int unreadable = int(PhotoLoader::Status::Unreadable);
        const int tooLarge = int(PhotoLoader::Status::TooLarge);
        QTest::newRow("empty file") << QByteArray() << unreadable;
        QTest::newRow("text") << QByteArray("not a picture at all") << unreadable;
        // A valid 1 x 1 GIF: not a photo format, its canvas size is not what it decodes.
        QTest::newRow("gif") << QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01"
                                           "\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
                                           43)
                             << unreadable;
        // 30000 x 30000 is 900 million pixels; the loader must answer TooLarge for this file, not
        // Unreadable.
        QTest::newRow("png announcing 30000x30000") << pngAnnouncing(30000, 30000) << tooLarge;
        QTest::newRow("bmp lying 30000x30000") << PhotoFixture::lyingBmp(30000, 30000) << unreadable;
        QTest::newRow("bmp lying 2^31 wide") << PhotoFixture::lyingBmp(0x7fffffff, 2) << unreadable;
        QTest::newRow("bmp without pixels") << PhotoFixture::lyingBmp(100, 100) << unreadable;
    }
    void refusesWhatIsNotAPicture()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, expected);
        // The row tag, with spaces turned into underscores, gives each row its own file, for
        // example bad_empty_file.img.
        const QString path = writeBytes(
            QStringLiteral("bad_%1.img").arg(QLatin1StringView(QTest::currentDataTag())).replace(u' ', u'_'), bytes);
        QVERIFY(!path.isEmpty());
        const PhotoLoader::Result r = PhotoLoader::load(path);
        QCOMPARE(int(r.status), expected);
        QVERIFY(r.image.isNull());
    }

    // A photo-like JPEG: detail everywhere, so that cutting the file
    // really cuts into the picture.
    QByteArray jpegBytes(QSize size, bool progressive)
    {
        QImage image(size, QImage::Format_RGB32);
        // Each channel depends on x and y in a different way, so neighbouring pixels differ in
        // every channel.
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, qRgb((x * 7 + y) & 0xff, (y * 5) & 0xff, (x ^ y) & 0xff));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpg");
        writer.setProgressiveScanWrite(progressive);
        // An empty array on failure makes the end-marker check in the test fail.
        return writer.write(image) ? buffer.data() : QByteArray();
    }

    void jpegCutShortIsUnreadable_data()
    {
        QTest::addColumn<bool>("progressive");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("loads");
        // Two encodings times four kinds of damage give eight rows; "%%" writes a literal percent
        // sign in addRow's printf-style tag.
        for (const bool progressive : {false, true}) {
            const char *kind = progressive ? "progressive" : "baseline";
            QTest::addRow("%s whole", kind) << progressive << u"none"_s << true;
            QTest::addRow("%s cut at 60%%", kind) << progressive << u"cut"_s << false;
            QTest::addRow("%s without end marker", kind) << progressive << u"no end"_s << false;
            QTest::addRow("%s with data after the end", kind) << progressive << u"trailer"_s << true;
        }
    }
    void jpegCutShortIsUnreadable()
    {
        QFETCH(bool, progressive);
        QFETCH(QString, damage);
        QFETCH(bool, loads);
        QByteArray bytes = jpegBytes(QSize(320, 240), progressive);
        // A whole JPEG ends with the FF D9 end marker; the chop(2) below removes exactly that
        // marker.
        QVERIFY(bytes.endsWith("\xff\xd9"));
        if (damage == u"cut")
            bytes.truncate(bytes.size() * 6 / 10);
        else if (damage == u"no end")
            bytes.chop(2);
        else if (damage == u"trailer") // e.g. the video of a "motion photo"
            bytes += QByteArray("\x00\x00\x00\x18" "ftypmp42", 12) + QByteArray(4000, '\x55');
        const QString path = writeBytes(QStringLiteral("cut.jpg"), bytes);
        QVERIFY(!path.isEmpty());
        const PhotoLoader::Result r = PhotoLoader::load(path);
        // Whether the load succeeds must match the row, and the image is null exactly when it
        // fails.
        QCOMPARE(r.ok(), loads);
        QCOMPARE(r.image.isNull(), !loads);
        if (!loads)
            QCOMPARE(r.status, PhotoLoader::Status::Unreadable);
        // Also when decoded at the shown size.
        QCOMPARE(PhotoLoader::load(path, QSize(100, 100)).ok(), loads);
    }

    void fiftyMegapixelPhotoLoads()
    {
        // An 8160 x 6120 phone photo decodes to about 200 MB, above Qt's
        // default allocation limit.
        const QString path = writePicture(QStringLiteral("phone.jpg"), QSize(8160, 6120), "jpg");
        // 8160 × 6120 pixels at 4 bytes a pixel is 199,756,800 bytes.
        QVERIFY(!path.isEmpty());
        const PhotoLoader::Result full = PhotoLoader::load(path);
        QCOMPARE(full.status, PhotoLoader::Status::Loaded);
        QCOMPARE(full.image.size(), QSize(8160, 6120));
        const PhotoLoader::Result shown = PhotoLoader::load(path, QSize(366, 260));
        QCOMPARE(shown.status, PhotoLoader::Status::Loaded);
        // The ratio is the same 4:3 as 4000 x 3000, so the fit is the same 346 x 260.
        QCOMPARE(shown.image.size(), QSize(346, 260));
        QCOMPARE(shown.fullSize, QSize(8160, 6120));
    }

    void missingFile()
    {
        // A missing file, an empty path and a directory all count as Missing, not Unreadable.
        QCOMPARE(PhotoLoader::load(m_dir.filePath(QStringLiteral("none.jpg"))).status, PhotoLoader::Status::Missing);
        QCOMPARE(PhotoLoader::load(QString()).status, PhotoLoader::Status::Missing);
        QCOMPARE(PhotoLoader::load(m_dir.path()).status, PhotoLoader::Status::Missing);
    }
};

QTEST_GUILESS_MAIN(tst_PhotoLoader)
#include "tst_photoloader.moc"
