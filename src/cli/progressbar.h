#pragma once

#include "base/progress.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

// A one-line progress bar on standard error, redrawn in place. It draws only
// when standard error is a terminal: redirected to a file or a pipe it
// stays silent, so logs and scripts never see carriage returns.
class ProgressBar final
{
public:
    // `enabled` false gives a bar that never draws (tests, --help).
    explicit ProgressBar(bool enabled);
    ~ProgressBar();
    ProgressBar(const ProgressBar &) = delete;
    ProgressBar &operator=(const ProgressBar &) = delete;

    // True when standard error is a terminal.
    static bool stderrIsTerminal();

    void start(const QString &label, qint64 total);
    void update(qint64 done);
    // Clears the line so the next message starts on a clean one.
    void finish();

    // The progress function a task is handed: the bar starts under `label`
    // at the task's first report (when its total is known) and follows it.
    // It never asks the task to stop; Ctrl+C does that on a terminal.
    Progress reporter(const QString &label);

private:
    void draw(qint64 done);

    bool m_enabled;
    bool m_active = false;
    QString m_label;
    qint64 m_total = 0;
    int m_lastPercent = -1;
    QElapsedTimer m_timer;
    qint64 m_lastDraw = 0;
};
