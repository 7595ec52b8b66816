#pragma once

#include <QImage>

#include <functional>
#include <mutex>

// The seam through which the webcam screen reaches a camera. The application
// uses the system's default video input (QtCameraSource); tests use a fake
// that delivers frames of their choosing from any thread.
//
// A source delivers frames on a thread of its own to the one receiver set
// with setReceiver(). Delivery and replacing the receiver exclude each other:
// once setReceiver() returns, the previous receiver is never called again,
// so a screen that clears its receiver before it goes away never gets a
// frame afterwards. The receiver must return quickly and must not wait for
// the user-interface thread, or stopping capture from there could deadlock.
class CameraSource
{
public:
    using Receiver = std::function<void(const QImage &frame)>;

    virtual ~CameraSource() = default;

    // Whether the system has a camera to capture from at all.
    virtual bool isAvailable() const = 0;
    // Starts capture; false when there is no camera or it cannot be opened.
    // Starting a running source does nothing.
    virtual bool start() = 0;
    // Stops capture; stopping a stopped source does nothing.
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    void setReceiver(Receiver receiver);

protected:
    // Called by the source, on any thread, for every frame it captures.
    void deliver(const QImage &frame);

private:
    std::mutex m_receiverMutex;
    Receiver m_receiver;
};
