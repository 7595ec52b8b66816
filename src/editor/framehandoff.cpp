#include "editor/framehandoff.h"

#include <QMetaObject>

FrameHandOff::FrameHandOff(QObject *parent)
    : QObject(parent)
{}

void FrameHandOff::open()
{
    std::lock_guard lock(m_mutex);
    m_open = true;
}

void FrameHandOff::close()
{
    std::lock_guard lock(m_mutex);
    m_open = false;
    m_latest = {};
}

bool FrameHandOff::isOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_open;
}

void FrameHandOff::offer(const QImage &frame)
{
    if (frame.isNull() || !isOpen())
        return;
    // The frame's pixels may belong to the camera's buffer; only a deep
    // copy may cross threads. Made before locking, so the user-interface
    // thread never waits for it.
    QImage copy = frame.copy();
    {
        std::lock_guard lock(m_mutex);
        if (!m_open)
            return;
        m_latest = std::move(copy);
        if (m_pending)
            return;
        m_pending = true;
    }
    // Queued onto this object's thread; Qt drops it if the object is gone
    // by then.
    QMetaObject::invokeMethod(this, &FrameHandOff::deliverLatest, Qt::QueuedConnection);
}

void FrameHandOff::deliverLatest()
{
    QImage frame;
    {
        std::lock_guard lock(m_mutex);
        m_pending = false;
        if (!m_open)
            return;
        frame = std::move(m_latest);
        m_latest = {};
    }
    if (!frame.isNull())
        emit frameArrived(frame);
}
