#include "ui/qtcamerasource.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

QtCameraSource::QtCameraSource() = default;

QtCameraSource::~QtCameraSource()
{
    stop();
    // Nothing may reach a receiver once the source is gone.
    setReceiver({});
}

bool QtCameraSource::isAvailable() const
{
    return !QMediaDevices::defaultVideoInput().isNull();
}

bool QtCameraSource::start()
{
    if (isActive())
        return true;
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull())
        return false;
    if (!m_camera) {
        m_camera = std::make_unique<QCamera>(device);
        m_sink = std::make_unique<QVideoSink>();
        m_session = std::make_unique<QMediaCaptureSession>();
        m_session->setCamera(m_camera.get());
        m_session->setVideoSink(m_sink.get());
        // Direct: the frame is turned into an image on the thread that
        // delivers it, the user-interface thread is not involved.
        QObject::connect(
            m_sink.get(), &QVideoSink::videoFrameChanged, m_sink.get(),
            [this](const QVideoFrame &frame) {
                if (frame.isValid())
                    deliver(frame.toImage());
            },
            Qt::DirectConnection);
    }
    m_camera->start();
    return m_camera->isActive() || m_camera->error() == QCamera::NoError;
}

void QtCameraSource::stop()
{
    if (m_camera)
        m_camera->stop();
}

bool QtCameraSource::isActive() const
{
    return m_camera && m_camera->isActive();
}
