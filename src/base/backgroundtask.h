#pragma once

#include "base/progress.h"

#include <QObject>

#include <atomic>
#include <functional>

class QThread;

// Runs one long piece of work on a thread of its own, so that the window
// that started it keeps painting and answering: the work hears a Progress
// function that reports to this object and says stop once cancel() was
// called. progressed() and finished() arrive on the thread that owns the
// task (queued), in that order.
//
// The work itself must not touch widgets; it keeps its result where the
// owner reads it after finished().
class BackgroundTask final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BackgroundTask)

public:
    using Work = std::function<void(const Progress &progress)>;

    explicit BackgroundTask(QObject *parent = nullptr);
    // Asks a running work to stop and waits for it.
    ~BackgroundTask() override;

    // Starts `work`; false (and nothing started) while another one runs.
    bool start(Work work);
    // From now on the work's progress function answers false. Safe from
    // any thread.
    void cancel();
    bool isCancelled() const { return m_cancelled.load(); }
    bool isRunning() const { return m_thread != nullptr; }

    // Waits at most `ms` for the work to end, delivering finished() if it
    // did; true when it ended.
    bool wait(int ms);

    // For tests: called on the work's thread at each progress report,
    // before the answer is taken, e.g. to hold the work at a known point.
    void setProgressHook(std::function<void(qint64 done, qint64 total)> hook) { m_hook = std::move(hook); }

signals:
    void progressed(qint64 done, qint64 total);
    void finished();

private:
    void ended();

    QThread *m_thread = nullptr;
    std::atomic<bool> m_cancelled{false};
    std::function<void(qint64, qint64)> m_hook;
};
