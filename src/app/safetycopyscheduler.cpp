/*
 * Schedules safety copies of the program folder. An hourly timer makes a copy when there is none,
 * or when the first listed copy is at least a day old. atClose makes one at the end of the run.
 * Each copy runs on a BackgroundTask, and its finished signal reports a failure to the user once
 * per run.
 */
#include "app/safetycopyscheduler.h"

#include "base/backgroundtask.h"
#include "store/safetycopymessage.h"

#include <QDir>
#include <QTimer>

SafetyCopyScheduler::SafetyCopyScheduler(const AppContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_task(new BackgroundTask(this))
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(60 * 60 * 1000);
    connect(m_timer, &QTimer::timeout, this, [this] {
        const QList<SafetyCopies::Copy> copies = SafetyCopies(m_context.programFolder).list();
        // 24 * 60 * 60 is 86400 seconds, one day; with an hourly check, a copy is made within
        // about an hour of falling due.
        if (copies.isEmpty() || copies.first().when.secsTo(QDateTime::currentDateTime()) >= 24 * 60 * 60)
            copyNow();
    });
    connect(m_task, &BackgroundTask::finished, this, &SafetyCopyScheduler::finished);
}

SafetyCopyScheduler::~SafetyCopyScheduler() = default;

void SafetyCopyScheduler::start()
{
    m_timer->start();
}

void SafetyCopyScheduler::copyNow()
{
    const QString folder = m_context.programFolder;
    const QDateTime now = QDateTime::currentDateTime();
    // The folder and the time are copied into the lambda; the task writes its result into
    // m_result, and finished reads it there.
    m_task->start([this, folder, now](const Progress &progress) {
        m_result = SafetyCopies(folder).make(now, {}, progress);
    });
}

void SafetyCopyScheduler::atClose(int maxWaitMs)
{
    m_timer->stop();
    if (!m_task->isRunning())
        copyNow();
    if (!m_task->wait(maxWaitMs)) {
        // Too long for a close: stopped, the unfinished copy removed.
        m_task->cancel();
        m_task->wait(-1);
    }
}

QString SafetyCopyScheduler::failureMessage(const SafetyCopies::Result &result)
{
    return QStringLiteral("Attenzione: non è stato possibile fare la copia di sicurezza degli archivi (%1).\r\n\r\n"
                          "Le copie precedenti sono intatte. Controllare lo spazio libero sul disco della cartella %2.")
        .arg(SafetyCopyMessage::reason(result), QDir::toNativeSeparators(SafetyCopies::folderName()));
}

void SafetyCopyScheduler::finished()
{
    // A success, or any failure after the first one, shows nothing.
    if (m_result.outcome != SafetyCopies::Result::Outcome::Failed || m_told)
        return;
    m_told = true;
    m_context.dialogs->message(nullptr, Dialogs::Kind::Error, failureMessage(m_result));
}
