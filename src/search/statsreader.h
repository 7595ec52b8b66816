#pragma once

#include "search/catalogstats.h"
#include "store/valuehistory.h"

#include <QDate>
#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

// Reads a catalog's figures and its value history on a worker thread, for a
// screen that must stay responsive while a large catalog is read. Progress
// and the result arrive as signals on the thread the reader lives on. The
// figures of the day are recorded in the history on the way (HistoryUpdate's
// rule: a line only when they changed), so the history shows today's value.
class StatsReader final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatsReader)

public:
    struct Reading
    {
        CatalogStats::Result stats;
        ValueHistory::Read history;
    };

    explicit StatsReader(QObject *parent = nullptr);
    // Cancels a reading still running and waits for the worker to stop.
    ~StatsReader() override;

    void start(const QString &catalogPath, const QString &catalogName);
    // Asks the worker to stop; finished() still follows, with the outcome
    // Cancelled.
    void cancel();
    bool isRunning() const { return m_watcher.isRunning(); }
    // Valid once finished() has been emitted.
    const Reading &reading() const { return m_reading; }

    // The day the figures are recorded for; today unless a test says so.
    void setClock(std::function<QDate()> today) { m_today = std::move(today); }

signals:
    // From the worker, at most once per hundredth of the catalog.
    void progressed(qint64 done, qint64 total);
    void finished();

private:
    Reading run(const QString &catalogPath, const QString &catalogName, const QDate &day);

    QFutureWatcher<Reading> m_watcher;
    std::atomic<bool> m_cancel = false;
    Reading m_reading;
    std::function<QDate()> m_today;
};
