#include "base/camerasource.h"

void CameraSource::setReceiver(Receiver receiver)
{
    // Waits for a delivery in progress: the old receiver is done with
    // when this returns.
    std::lock_guard lock(m_receiverMutex);
    m_receiver = std::move(receiver);
}

void CameraSource::deliver(const QImage &frame)
{
    std::lock_guard lock(m_receiverMutex);
    if (m_receiver)
        m_receiver(frame);
}
