/*
 * Runs CatalogStats::compute on a worker thread, records the day's figures in the value history,
 * then reads the history back. start() clears the cancel flag and takes the day before queuing the
 * work. The watcher's finished handler stores the Reading for reading() before it emits
 * finished().
 */
#include "search/statsreader.h"

#include "search/historyupdate.h"

#include <QtConcurrent/QtConcurrentRun>

StatsReader::StatsReader(QObject *parent)
    : QObject(parent)
    , m_today([] { return QDate::currentDate(); })
{
    connect(&m_watcher, &QFutureWatcher<Reading>::finished, this, [this] {
        m_reading = m_watcher.result();
        emit finished();
    });
}

StatsReader::~StatsReader()
{
    m_watcher.disconnect(this);
    // The flag is set before waiting so that compute, which is handed this flag, can stop early
    // instead of holding up destruction.
    m_cancel = true;
    m_watcher.waitForFinished();
}

void StatsReader::start(const QString &catalogPath, const QString &catalogName)
{
    m_cancel = false;
    const QDate day = m_today();
    m_watcher.setFuture(
        QtConcurrent::run([this, catalogPath, catalogName, day] { return run(catalogPath, catalogName, day); }));
}

void StatsReader::cancel()
{
    m_cancel = true;
}

StatsReader::Reading StatsReader::run(const QString &catalogPath, const QString &catalogName, const QDate &day)
{
    Reading reading;
    qint64 shown = -1;
    // Runs on the worker: the signal is queued to the reader's thread.
    const Progress progress = [this, &shown](qint64 done, qint64 total) {
        // Progress is reduced to whole percent. With total 2000, done 19 gives 0 and done 20 gives
        // 1, so a signal goes out only every twentieth row; a total of 0 counts as 100.
        const qint64 step = total > 0 ? done * 100 / total : 100;
        if (step != shown) {
            shown = step;
            emit progressed(done, total);
        }
        return true;
    };
    reading.stats = CatalogStats::compute(catalogPath, catalogName, progress, &m_cancel);
    const QString historyPath = ValueHistory::pathFor(catalogPath);
    if (reading.stats.outcome == CatalogStats::Result::Outcome::Computed && !reading.stats.figures.overflow) {
        // A history that cannot be written is no reason not to show the
        // figures: it is read as it is.
        ValueHistory::record(historyPath, HistoryUpdate::entryOf(reading.stats.figures, day));
    }
    reading.history = ValueHistory::read(historyPath);
    return reading;
}
