/*
 * Runs the real camera source on whatever video inputs this machine has; each test skips itself
 * unless the machine has, or lacks, a camera as that test needs. With no camera, start must fail
 * and stop must be harmless. With a camera, a non-null frame must reach the receiver within ten
 * seconds.
 */
#include "ui/qtcamerasource.h"

#include <QCameraDevice>
#include <QMediaDevices>
#include <QTest>

#include <atomic>

// The real camera source on whatever this machine has. Test machines have
// no camera as a rule: then nothing may fail and no frame may come.
class TestQtCameraSource final : public QObject
{
    Q_OBJECT

private slots:
    void withoutCameraNothingHappens()
    {
        if (!QMediaDevices::videoInputs().isEmpty())
            QSKIP("This machine has a camera; the test is about having none.");
        QtCameraSource camera;
        std::atomic<int> frames = 0;
        camera.setReceiver([&frames](const QImage &) { ++frames; });
        QVERIFY(!camera.isAvailable());
        QVERIFY(!camera.start());
        QVERIFY(!camera.isActive());
        camera.stop();
        // Stopping twice, and without ever having started, must do nothing.
        camera.stop();
        // Lets any queued frame delivery run before the count is read.
        QCoreApplication::processEvents();
        QCOMPARE(int(frames), 0);
    }

    void withCameraFramesArrive()
    {
        if (QMediaDevices::videoInputs().isEmpty())
            QSKIP("No camera on this machine.");
        QtCameraSource camera;
        std::atomic<int> frames = 0;
        camera.setReceiver([&frames](const QImage &frame) {
            if (!frame.isNull())
                ++frames;
        });
        QVERIFY(camera.isAvailable());
        QVERIFY(camera.start());
        // Polls for up to 10000 ms, processing events meanwhile, until at least one non-null frame
        // has been counted.
        QTRY_VERIFY_WITH_TIMEOUT(frames > 0, 10000);
        camera.stop();
        // The receiver is cleared so no later call reaches the lambda, whose counter ends with
        // this scope.
        camera.setReceiver({});
    }
};

QTEST_MAIN(TestQtCameraSource)
#include "tst_qtcamerasource.moc"
