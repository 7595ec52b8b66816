#pragma once

#include "base/backgroundtask.h"

#include <QSemaphore>

#include <atomic>
#include <functional>
#include <memory>

// Holds a screen's background work at one of its progress reports until
// the test lets it go, so that a test can press a button or close the
// screen while the work is surely under way. The work is held once, at the
// first report `when` accepts; the hook keeps the gate's state alive, so a
// report after the test is done never touches a gate that is gone.
class WorkGate final
{
public:
    using When = std::function<bool(qint64 done, qint64 total)>;

    explicit WorkGate(BackgroundTask *task, When when = {})
        : m_state(std::make_shared<State>())
    {
        task->setProgressHook([state = m_state, when = std::move(when)](qint64 done, qint64 total) {
            if ((!when || when(done, total)) && !state->held.exchange(true)) {
                state->reached.release();
                state->go.acquire();
            }
        });
    }
    // Never leaves the work waiting.
    ~WorkGate() { open(); }

    // True once the work waits at the gate.
    bool waitUntilHeld(int timeoutMs = 20000) { return m_state->reached.tryAcquire(1, timeoutMs); }
    void open()
    {
        if (!m_state->opened.exchange(true))
            m_state->go.release();
    }

private:
    struct State
    {
        QSemaphore reached;
        QSemaphore go;
        std::atomic<bool> held{false};
        std::atomic<bool> opened{false};
    };
    std::shared_ptr<State> m_state;
};
