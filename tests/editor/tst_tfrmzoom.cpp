/*
 * Tests the zoom dialog: its title, its maximised state and its two named children; that the panel
 * and picture fill the screen size less fixed margins and sit centred; that a picture is drawn
 * fitted to that box with its proportions while the stored picture keeps its own size; and that a
 * click or close() ends it. Each test builds its own dialog, sets the screen size and picture
 * before show(), and waits for the window to be exposed before measuring, so that layout has run.
 */
#include "editor/photoview.h"
#include "editor/tfrmzoom.h"
#include "support/photofixture.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using PhotoFixture::sample;

} // namespace

class TestTfrmZoom final : public QObject
{
    Q_OBJECT

private slots:
    void window()
    {
        TfrmZoom zoom;
        QCOMPARE(zoom.windowTitle(), u" Fai clic sulla foto per chiudere questa finestra"_s);
        QVERIFY(zoom.windowState() & Qt::WindowMaximized);
        QVERIFY(zoom.findChild<QWidget *>(u"panContainer"_s));
        QVERIFY(zoom.findChild<PhotoView *>(u"imgFoto"_s));
    }

    // Every row expects a box 60 pixels narrower and 90 shorter than the screen, e.g. 1366x768
    // gives 1306x678.
    void boxIsTheScreenLessItsMargins_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("box");
        QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(1860, 990);
        QTest::newRow("1366x768") << QSize(1366, 768) << QSize(1306, 678);
        QTest::newRow("800x600") << QSize(800, 600) << QSize(740, 510);
    }
    void boxIsTheScreenLessItsMargins()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, box);
        TfrmZoom zoom;
        zoom.setScreenSize(screen);
        zoom.setPicture(sample({400, 300}, Qt::red));
        zoom.show();
        QVERIFY(QTest::qWaitForWindowExposed(&zoom));
        auto *panel = zoom.findChild<QWidget *>(u"panContainer"_s);
        auto *image = zoom.findChild<PhotoView *>(u"imgFoto"_s);
        QCOMPARE(panel->size(), box);
        QCOMPARE(image->size(), box);
        QCOMPARE(image->pos(), QPoint(0, 0));
        // Centred in the window, whatever size the window got.
        const QPoint centre = panel->mapTo(&zoom, panel->rect().center());
        // A tolerance of one pixel allows for the integer halving of odd sizes when the centres
        // are taken.
        QVERIFY(qAbs(centre.x() - zoom.rect().center().x()) <= 1);
        QVERIFY(qAbs(centre.y() - zoom.rect().center().y()) <= 1);
    }

    void pictureFitsWithItsProportions_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::newRow("wide, enlarged") << QSize(400, 100);
        QTest::newRow("tall, enlarged") << QSize(100, 400);
        QTest::newRow("50 megapixels, reduced") << QSize(8160, 6120);
    }
    void pictureFitsWithItsProportions()
    {
        QFETCH(QSize, picture);
        TfrmZoom zoom;
        zoom.setScreenSize({860, 690}); // an 800 x 600 box
        zoom.setPicture(sample(picture, Qt::red));
        zoom.show();
        QVERIFY(QTest::qWaitForWindowExposed(&zoom));
        auto *image = zoom.findChild<PhotoView *>(u"imgFoto"_s);
        QCOMPARE(image->size(), QSize(800, 600));
        QCOMPARE(zoom.picture().size(), picture); // kept at its own size
        const QImage shown = image->grab().toImage();
        // Worked cases: 400x100 fits as 800x200, giving left 0 and top 200; 100x400 fits as
        // 150x600, giving left 325 and top 0; 8160x6120 fits as 800x600 with no border.
        const QSize fitted = picture.scaled(800, 600, Qt::KeepAspectRatio);
        const QPoint centre(400, 300);
        QCOMPARE(shown.pixelColor(centre), QColor(Qt::red));
        // Red right up to the fitted edges and not beyond them.
        const int left = (800 - fitted.width()) / 2;
        const int top = (600 - fitted.height()) / 2;
        // The samples sit two pixels inside the top-left corner and two inside the bottom-right
        // one, whose last pixel is at width minus one.
        QCOMPARE(shown.pixelColor(left + 2, top + 2), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(left + fitted.width() - 3, top + fitted.height() - 3), QColor(Qt::red));
        // A border check runs only when the fitted picture leaves room on that side, so the
        // full-size case checks neither side.
        if (left > 2)
            QVERIFY(shown.pixelColor(left - 2, 300) != QColor(Qt::red));
        if (top > 2)
            QVERIFY(shown.pixelColor(400, top - 2) != QColor(Qt::red));
    }

    void aClickCloses_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("picture") << u"imgFoto"_s;
        QTest::newRow("panel") << u"panContainer"_s;
    }
    void aClickCloses()
    {
        QFETCH(QString, target);
        TfrmZoom zoom;
        zoom.setScreenSize({860, 690});
        zoom.setPicture(sample({40, 400}, Qt::blue));
        zoom.show();
        QVERIFY(QTest::qWaitForWindowExposed(&zoom));
        QSignalSpy finished(&zoom, &QDialog::finished);
        auto *widget = zoom.findChild<QWidget *>(target);
        // The panel is hidden under the picture: a click on its own area
        // is sent to it directly.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
        // finished must fire exactly once, whichever widget took the click.
        QCOMPARE(finished.count(), 1);
        QVERIFY(!zoom.isVisible());
    }

    void closeBoxCloses()
    {
        // No screen size or picture is set here, so closing must also work on a dialog that has
        // nothing to show.
        TfrmZoom zoom;
        zoom.show();
        QVERIFY(QTest::qWaitForWindowExposed(&zoom));
        QVERIFY(zoom.close());
        QVERIFY(!zoom.isVisible());
    }
};

QTEST_MAIN(TestTfrmZoom)
#include "tst_tfrmzoom.moc"
