#pragma once

#include "search/historyupdate.h"

#include <QDate>
#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// Keeps the value history of the catalogs changed on the screens, without
// holding up the screens: each change reads the catalog's figures on a
// worker thread and records them (HistoryUpdate). A change made while an
// update runs is taken up when it ends, so the day's last figures win. A
// history that cannot be written is left as it was; the change itself (a
// card saved) is never held up or undone by it.
class HistoryRecorder final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HistoryRecorder)

public:
    explicit HistoryRecorder(QObject *parent = nullptr);
    // Waits for a running update and runs one still waiting: the figures of
    // the last change reach the history even when the program ends.
    ~HistoryRecorder() override;

    void catalogChanged(const QString &catalogPath);

    bool isIdle() const { return !m_watcher.isRunning() && m_pending.isEmpty(); }
    // The outcome of the last update that ended.
    HistoryUpdate::Result lastResult() const { return m_last; }

    // The day the figures are recorded for; today unless a test says so.
    void setClock(std::function<QDate()> today) { m_today = std::move(today); }

signals:
    // Every change so far is in the history, or could not be written.
    void idle();

private:
    void start(const QString &catalogPath);
    void finished();

    QFutureWatcher<HistoryUpdate::Result> m_watcher;
    // Catalogs changed while an update ran, each once.
    QStringList m_pending;
    HistoryUpdate::Result m_last;
    std::function<QDate()> m_today;
};
