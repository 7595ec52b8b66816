#pragma once

#include "base/camerasource.h"

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

// The camera of the system: the default video input, through Qt Multimedia.
// Frames arrive from the video sink on the media backend's thread and are
// passed on as images there. Create, start and stop it on the user-interface
// thread.
class QtCameraSource final : public CameraSource
{
public:
    QtCameraSource();
    ~QtCameraSource() override;
    QtCameraSource(const QtCameraSource &) = delete;
    QtCameraSource &operator=(const QtCameraSource &) = delete;

    bool isAvailable() const override;
    bool start() override;
    void stop() override;
    bool isActive() const override;

private:
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QCamera> m_camera;
};
