/*
 * Runs catalog history updates one at a time on a worker thread. catalogChanged starts
 * HistoryUpdate::run when no update is running, and otherwise queues the path once. finished()
 * keeps the result, starts the next queued path, and emits idle() only when the queue is empty.
 */
#include "search/historyrecorder.h"

#include <QtConcurrent/QtConcurrentRun>

HistoryRecorder::HistoryRecorder(QObject *parent)
    : QObject(parent)
    , m_today([] { return QDate::currentDate(); })
{
    connect(&m_watcher, &QFutureWatcher<HistoryUpdate::Result>::finished, this, &HistoryRecorder::finished);
}

HistoryRecorder::~HistoryRecorder()
{
    // Disconnecting first stops finished() from starting another worker; the queued paths then run
    // here, synchronously.
    m_watcher.disconnect(this);
    m_watcher.waitForFinished();
    for (const QString &path : std::as_const(m_pending))
        HistoryUpdate::run(path, m_today());
}

void HistoryRecorder::catalogChanged(const QString &catalogPath)
{
    if (catalogPath.isEmpty())
        return;
    if (m_watcher.isRunning()) {
        // The running update may have read the catalog before this change.
        if (!m_pending.contains(catalogPath))
            m_pending.append(catalogPath);
        return;
    }
    start(catalogPath);
}

void HistoryRecorder::start(const QString &catalogPath)
{
    const QDate day = m_today();
    m_watcher.setFuture(QtConcurrent::run([catalogPath, day] { return HistoryUpdate::run(catalogPath, day); }));
}

void HistoryRecorder::finished()
{
    m_last = m_watcher.result();
    if (!m_pending.isEmpty()) {
        start(m_pending.takeFirst());
        return;
    }
    emit idle();
}
