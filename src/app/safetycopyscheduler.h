#pragma once

#include "base/appcontext.h"
#include "store/safetycopies.h"

#include <QObject>

class BackgroundTask;
class QTimer;

// When the safety copies are made: at most once a day while the program
// runs, and when it closes, each off the screens' thread. Closing waits for
// a copy a few seconds at most; one not done by then is stopped (and its
// folder removed). A copy that fails is said once per run.
class SafetyCopyScheduler final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SafetyCopyScheduler)

public:
    explicit SafetyCopyScheduler(const AppContext &context, QObject *parent = nullptr);
    ~SafetyCopyScheduler() override;

    // Starts the daily look (every hour: is the newest copy a day old?).
    void start();
    // Makes a copy if anything changed, waiting at most `maxWaitMs`.
    void atClose(int maxWaitMs = 4000);
    // A copy now, off the screens' thread, if none is under way.
    void copyNow();

    const SafetyCopies::Result &lastResult() const { return m_result; }
    BackgroundTask *task() const { return m_task; }

    static QString failureMessage(const SafetyCopies::Result &result);

private:
    void finished();

    AppContext m_context;
    BackgroundTask *m_task;
    QTimer *m_timer;
    SafetyCopies::Result m_result;
    bool m_told = false;
};
