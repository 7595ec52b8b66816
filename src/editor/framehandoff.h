#pragma once

#include <QImage>
#include <QObject>

#include <mutex>

// Carries camera frames from the capture thread to the user-interface
// thread, one at a time. The capture thread calls offer(); the newest frame
// is kept and a single delivery is scheduled on the thread this object lives
// on; frames offered while one is waiting replace it instead of piling up,
// so a slow user interface sees the latest picture, never a backlog.
// offer() never waits for the user-interface thread, so stopping capture
// from there cannot deadlock against a frame on its way.
//
// While closed (before open(), after close()) frames are dropped, also one
// already waiting for its delivery. The object must outlive every call of
// offer(): its owner detaches it from the camera (CameraSource::setReceiver)
// before destroying it.
class FrameHandOff final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrameHandOff)

public:
    explicit FrameHandOff(QObject *parent = nullptr);

    void open();
    void close();
    bool isOpen() const;

    // Any thread.
    void offer(const QImage &frame);

signals:
    // On this object's thread, one frame at a time.
    void frameArrived(const QImage &frame);

private:
    void deliverLatest();

    mutable std::mutex m_mutex;
    QImage m_latest;
    bool m_open = false;
    bool m_pending = false;
};
