#include "base/backgroundtask.h"

#include <QCoreApplication>
#include <QThread>

BackgroundTask::BackgroundTask(QObject *parent)
    : QObject(parent)
{}

BackgroundTask::~BackgroundTask()
{
    if (m_thread) {
        cancel();
        m_thread->wait();
        delete m_thread;
    }
}

bool BackgroundTask::start(Work work)
{
    if (m_thread)
        return false;
    m_cancelled = false;
    const Progress progress = [this](qint64 done, qint64 total) {
        if (m_hook)
            m_hook(done, total);
        // Queued to the owner's thread: the work never waits for painting.
        QMetaObject::invokeMethod(
            this, [this, done, total] { emit progressed(done, total); }, Qt::QueuedConnection);
        return !m_cancelled.load();
    };
    m_thread = QThread::create([work = std::move(work), progress] { work(progress); });
    connect(m_thread, &QThread::finished, this, &BackgroundTask::ended);
    m_thread->start();
    return true;
}

void BackgroundTask::cancel()
{
    m_cancelled = true;
}

bool BackgroundTask::wait(int ms)
{
    if (!m_thread)
        return true;
    if (!m_thread->wait(QDeadlineTimer(ms)))
        return false;
    ended();
    return true;
}

void BackgroundTask::ended()
{
    if (!m_thread)
        return;
    // The thread's own finished() may still be queued: it finds nothing.
    m_thread->deleteLater();
    m_thread = nullptr;
    // Reports queued before the end are delivered before finished().
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    emit finished();
}
