/*
 * Tests FrameHandOff, which takes images offered from any thread and emits the newest one as
 * frameArrived from the event loop. open and close gate delivery: frames offered while closed, and
 * a frame still waiting at close, are dropped. A waiting frame is replaced by a later offer rather
 * than queued behind it. The image sent is a copy taken at offer time.
 */
#include "editor/framehandoff.h"
#include "support/photofixture.h"

#include <QImage>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {

// Frames are told apart by width; the height is three quarters of it, e.g. 320 by 240.
QImage frame(int width, QColor color = Qt::red)
{
    return PhotoFixture::sample(QSize(width, width * 3 / 4), color);
}

} // namespace

class tst_FrameHandOff : public QObject
{
    Q_OBJECT

private slots:
    void deliversTheLatestFrameOnce()
    {
        FrameHandOff handOff;
        QSignalSpy arrived(&handOff, &FrameHandOff::frameArrived);
        handOff.open();
        // Three frames before the event loop runs: only the newest arrives,
        // and only once.
        handOff.offer(frame(320));
        handOff.offer(frame(640));
        handOff.offer(frame(160));
        QCOMPARE(arrived.count(), 0);
        // Delivery needs the event loop; after two passes the spy must still hold exactly one
        // signal, carrying the frame offered last.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(arrived.count(), 1);
        QCOMPARE(arrived.at(0).at(0).value<QImage>().width(), 160);

        // After a delivery, the next offer is delivered on its own.
        handOff.offer(frame(800));
        QCoreApplication::processEvents();
        QCOMPARE(arrived.count(), 2);
        QCOMPARE(arrived.at(1).at(0).value<QImage>().width(), 800);
    }

    void closedDropsFrames_data()
    {
        QTest::addColumn<bool>("closeAfterOffer");
        QTest::newRow("offered while closed") << false;
        QTest::newRow("closed while waiting") << true;
    }
    void closedDropsFrames()
    {
        QFETCH(bool, closeAfterOffer);
        FrameHandOff handOff;
        QSignalSpy arrived(&handOff, &FrameHandOff::frameArrived);
        if (closeAfterOffer) {
            handOff.open();
            handOff.offer(frame(320));
            // Closing after an offer drops the frame that was waiting.
            handOff.close();
        } else {
            handOff.offer(frame(320));
        }
        QCoreApplication::processEvents();
        QCOMPARE(arrived.count(), 0);
        // Open again, the next frame goes through as usual.
        handOff.open();
        handOff.offer(frame(200));
        QCoreApplication::processEvents();
        QCOMPARE(arrived.count(), 1);
    }

    void theFrameIsACopy()
    {
        FrameHandOff handOff;
        QSignalSpy arrived(&handOff, &FrameHandOff::frameArrived);
        handOff.open();
        QImage source = frame(64, Qt::blue);
        handOff.offer(source);
        source.fill(Qt::green); // the camera reuses its buffer
        QCoreApplication::processEvents();
        QCOMPARE(arrived.count(), 1);
        // The signal carries blue, the pixels at the time of the offer, not the green written
        // afterwards.
        QCOMPARE(arrived.at(0).at(0).value<QImage>().pixelColor(0, 0), QColor(Qt::blue));
    }

    void anotherThreadNeverQueuesUp()
    {
        FrameHandOff handOff;
        int received = 0;
        connect(&handOff, &FrameHandOff::frameArrived, this, [&](const QImage &image) {
            QVERIFY(!image.isNull());
            ++received;
        });
        handOff.open();
        std::atomic<bool> run = true;
        std::atomic<int> offered = 0;
        // Offers as fast as it can until run is cleared, cycling through three prebuilt frames,
        // while this thread handles deliveries inside QTRY_VERIFY's event processing.
        std::thread camera([&] {
            const QImage frames[] = {frame(320), frame(160), frame(640)};
            for (int i = 0; run; ++i) {
                handOff.offer(frames[i % 3]);
                ++offered;
            }
        });
        // Waits for more than 2000 offers and a few deliveries, so the two threads have
        // overlapped.
        QTRY_VERIFY(offered > 2000);
        QTRY_VERIFY(received > 3);
        run = false;
        camera.join();
        QCoreApplication::processEvents();
        // Frames that came while one was waiting replaced it: far fewer
        // deliveries than frames.
        QVERIFY2(received < offered, qPrintable(QStringLiteral("%1 of %2").arg(received).arg(int(offered))));
        handOff.close();
        // A frame still waiting at close must not be delivered afterwards.
        const int atClose = received;
        QCoreApplication::processEvents();
        QCOMPARE(received, atClose);
    }
};

QTEST_GUILESS_MAIN(tst_FrameHandOff)
#include "tst_framehandoff.moc"
