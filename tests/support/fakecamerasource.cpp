/*
 * Implements the test camera. start and stop only count calls and set the active flag in the
 * shared log. Frames go to the receiver through deliver(), either on the caller's thread via push
 * or from the fake's own thread via runThread. The destructor joins that thread before clearing
 * the receiver.
 */
#include "support/fakecamerasource.h"

#include <QColor>

FakeCameraSource::FakeCameraSource(bool available)
    : m_available(available)
{}

FakeCameraSource::~FakeCameraSource()
{
    // The thread is joined before the receiver goes: whoever destroys the
    // fake waits for a frame being delivered, as with a real camera.
    stopThread();
    setReceiver({});
}

bool FakeCameraSource::start()
{
    ++m_log->starts;
    // Starting succeeds only when the camera is available and not set to refuse; a refused start
    // also clears active.
    m_log->active = m_available && !m_refuseStart;
    return m_log->active;
}

void FakeCameraSource::stop()
{
    ++m_log->stops;
    m_log->active = false;
}

QImage FakeCameraSource::frame(QSize size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

void FakeCameraSource::push(QSize size, const QColor &color)
{
    deliver(frame(size, color));
}

void FakeCameraSource::runThread(const QList<QSize> &sizes)
{
    // Stops any earlier thread first, because assigning to a std::thread that is still joinable
    // terminates the program.
    stopThread();
    QList<QImage> frames;
    for (int i = 0; i < sizes.size(); ++i)
        frames.append(frame(sizes.at(i), QColor::fromHsv((i * 70) % 360, 200, 220)));
    m_running = true;
    // The frames are captured by value, so the thread never reads the caller's list.
    m_thread = std::thread([this, frames] {
        for (qsizetype i = 0; m_running; ++i) {
            deliver(frames.at(i % frames.size()));
            ++m_threadFrames;
            std::this_thread::yield();
        }
    });
}

void FakeCameraSource::stopThread()
{
    // Clearing the flag ends the loop after the current delivery, and join waits for that delivery
    // to finish.
    m_running = false;
    if (m_thread.joinable())
        m_thread.join();
}
