#include "ui/artwork.h"
#include "ui/picturebutton.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

// Artwork on scaled screens: every picture is drawn at the screens' device
// pixel ratio, so that at 125 %, 150 % or 200 % it is as sharp as at 100 %
// instead of a small picture blown up. The process runs scaled (main below;
// ctest runs it at 2, 1.5 and 1.25).
class TestArtwork final : public QObject
{
    Q_OBJECT

private slots:
    void runsScaled();
    void drawnAtTheScreensRatio_data();
    void drawnAtTheScreensRatio();
    void pictureButtonShowsEveryDevicePixel();
    void ratioCanBeAskedFor();
};

void TestArtwork::runsScaled()
{
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    QVERIFY(scale > 1.0);
    QCOMPARE(qApp->devicePixelRatio(), scale);
    QCOMPARE(Artwork::ratio(), scale);
}

void TestArtwork::drawnAtTheScreensRatio_data()
{
    QTest::addColumn<std::function<QPixmap()>>("draw");
    QTest::addColumn<QSize>("size");
    QTest::newRow("svg") << std::function<QPixmap()>([] {
        return Artwork::pixmap(u":/icons/velmira.svg"_s, QSize(65, 70));
    }) << QSize(65, 70);
    QTest::newRow("canvas") << std::function<QPixmap()>([] { return Artwork::canvas(QSize(17, 18)); })
                            << QSize(17, 18);
    QTest::newRow("title") << std::function<QPixmap()>([] { return Artwork::title(QSize(756, 73)); })
                           << QSize(756, 73);
    QTest::newRow("strip") << std::function<QPixmap()>([] {
        return Artwork::strip(QSize(961, 22), u"Tutti i diritti riservati"_s, Qt::darkBlue);
    }) << QSize(961, 22);
    QTest::newRow("banner") << std::function<QPixmap()>([] {
        return Artwork::banner(QSize(650, 130), u"APERTURA ARCHIVIO"_s, {u"Seleziona un archivio."_s}, Qt::blue);
    }) << QSize(650, 130);
}

void TestArtwork::drawnAtTheScreensRatio()
{
    QFETCH(std::function<QPixmap()>, draw);
    QFETCH(QSize, size);
    const QPixmap pix = draw();
    const qreal ratio = qApp->devicePixelRatio();
    QCOMPARE(pix.devicePixelRatio(), ratio);
    // As many device pixels as the screen shows for the logical size.
    QCOMPARE(pix.size(), size * ratio);
    QVERIFY(std::abs(pix.deviceIndependentSize().width() - size.width()) < 1.0);
    QVERIFY(std::abs(pix.deviceIndependentSize().height() - size.height()) < 1.0);
}

void TestArtwork::pictureButtonShowsEveryDevicePixel()
{
    // A picture button on a white window, grabbed as the screen shows it: it
    // must be the SVG rendered at the device pixel ratio, pixel for pixel,
    // not a 1x rendering stretched.
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    window.resize(200, 200);
    auto *button = PictureButton::icon(u"imgInfo"_s, u":/icons/velmira.svg"_s, {65, 70}, &window);
    button->move(10, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const qreal ratio = button->devicePixelRatioF();
    QCOMPARE(ratio, qApp->devicePixelRatio());

    const QImage shown = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), button->size() * ratio);

    QImage expected(shown.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        // Device pixel for device pixel.
        QImage sharp = Artwork::pixmap(u":/icons/velmira.svg"_s, button->size(), ratio).toImage();
        sharp.setDevicePixelRatio(1.0);
        painter.drawImage(QPoint(0, 0), sharp);
    }
    QImage stretched(shown.size(), QImage::Format_RGB32);
    stretched.fill(Qt::white);
    {
        QPainter painter(&stretched);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), shown.size()),
                          Artwork::pixmap(u":/icons/velmira.svg"_s, button->size(), 1.0).toImage());
    }
    const auto differences = [](const QImage &a, const QImage &b) {
        int count = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 12)
                    ++count;
            }
        }
        return count;
    };
    const int pixels = shown.width() * shown.height();
    QVERIFY2(differences(shown, expected) < pixels / 200, "the button shows the sharp rendering");
    QVERIFY2(differences(shown, stretched) > pixels / 50, "a stretched 1x rendering would look different");
}

void TestArtwork::ratioCanBeAskedFor()
{
    // A printout or a PDF wants its own resolution, whatever the screens.
    const QPixmap pix = Artwork::pixmap(u":/icons/velmira.svg"_s, QSize(40, 40), 3.0);
    QCOMPARE(pix.devicePixelRatio(), 3.0);
    QCOMPARE(pix.size(), QSize(120, 120));
    QCOMPARE(Artwork::canvas(QSize(10, 10), 1.0).size(), QSize(10, 10));
}

int main(int argc, char *argv[])
{
    // Scaled unless ctest asked for another factor.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestArtwork test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_artwork.moc"
