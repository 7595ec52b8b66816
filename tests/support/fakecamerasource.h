#pragma once

#include "base/camerasource.h"

#include <QImage>
#include <QList>
#include <QSize>

#include <atomic>
#include <memory>
#include <thread>

// A camera for tests. It counts starts and stops and delivers the frames a
// test asks for, whether capture is running or not (a real camera may still
// hand over a frame just after it was stopped). runThread() delivers frames
// of several sizes from a thread of its own until stopThread().
class FakeCameraSource final : public CameraSource
{
public:
    explicit FakeCameraSource(bool available = true);
    ~FakeCameraSource() override;
    FakeCameraSource(const FakeCameraSource &) = delete;
    FakeCameraSource &operator=(const FakeCameraSource &) = delete;

    bool isAvailable() const override { return m_available; }
    bool start() override;
    void stop() override;
    bool isActive() const override { return m_log->active; }

    // A camera that is there but cannot be opened (in use elsewhere).
    void refuseStart(bool refuse) { m_refuseStart = refuse; }

    // A frame of `size` filled with `color`, delivered on the calling thread.
    void push(QSize size, const QColor &color);
    void push(const QImage &frame) { deliver(frame); }

    // Frames cycling through `sizes`, delivered as fast as the receiver
    // takes them on a thread of the fake's own.
    void runThread(const QList<QSize> &sizes);
    void stopThread();
    int threadFrames() const { return m_threadFrames; }

    // A frame as push(size, color) makes it.
    static QImage frame(QSize size, const QColor &color);

    // What happened to the camera; kept by a test beyond the fake's life
    // (a screen destroys the camera it was given).
    struct Log
    {
        int starts = 0;
        int stops = 0;
        bool active = false;
    };
    std::shared_ptr<const Log> log() const { return m_log; }

private:
    bool m_available;
    bool m_refuseStart = false;
    std::shared_ptr<Log> m_log = std::make_shared<Log>();
    std::thread m_thread;
    std::atomic<bool> m_running = false;
    std::atomic<int> m_threadFrames = 0;
};
