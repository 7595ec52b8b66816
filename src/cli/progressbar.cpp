/*
 * Draws a one-line text bar on standard error and redraws it in place with a carriage return.
 * start arms the bar, update throttles redraws, draw writes the line, and finish blanks it.
 * reporter wraps these in a callback that starts the bar at the first report. The destructor calls
 * finish, so a bar that is still active is cleared.
 */
#include "cli/progressbar.h"

#include <memory>

#ifdef Q_OS_WIN
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace {
constexpr int kWidth = 30;
} // namespace

ProgressBar::ProgressBar(bool enabled)
    : m_enabled(enabled)
{}

ProgressBar::~ProgressBar()
{
    finish();
}

bool ProgressBar::stderrIsTerminal()
{
    return isatty(fileno(stderr)) != 0;
}

void ProgressBar::start(const QString &label, qint64 total)
{
    finish();
    m_label = label;
    m_total = total;
    m_lastPercent = -1;
    // A total of zero or less keeps the bar inactive, which also keeps update and draw from
    // dividing by zero.
    m_active = m_enabled && total > 0;
    m_timer.start();
    // Set well in the past so the first update is not held back by the 100 ms throttle.
    m_lastDraw = -1000;
    if (m_active)
        draw(0);
}

void ProgressBar::update(qint64 done)
{
    if (!m_active)
        return;
    // For example, 250 of 1000 gives 25; while the result stays 25 nothing is redrawn.
    const int percent = int(done * 100 / m_total);
    // Redrawn when the percentage moves, at most ten times a second.
    if (percent == m_lastPercent || m_timer.elapsed() - m_lastDraw < 100)
        return;
    draw(done);
}

void ProgressBar::draw(qint64 done)
{
    // Capped at the total, so a report beyond it draws 100% and not more.
    const int percent = int(std::min(done, m_total) * 100 / m_total);
    m_lastPercent = percent;
    m_lastDraw = m_timer.elapsed();
    // For example, 50% fills 15 of the 30 cells.
    const int filled = percent * kWidth / 100;
    const QByteArray line = (u'\r' + m_label + QStringLiteral(" [") + QString(filled, u'#')
                             + QString(kWidth - filled, u' ') + QStringLiteral("] %1%").arg(percent, 3))
                                .toLocal8Bit();
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
    std::fflush(stderr);
}

void ProgressBar::finish()
{
    if (!m_active)
        return;
    m_active = false;
    // Blank out the bar and return to the start of the line.
    const QByteArray blank = '\r' + QByteArray(m_label.size() + kWidth + 10, ' ') + '\r';
    std::fwrite(blank.constData(), 1, std::size_t(blank.size()), stderr);
    std::fflush(stderr);
}

Progress ProgressBar::reporter(const QString &label)
{
    finish();
    // The flag lives on the heap so every copy of the callback shares it; the callback captures
    // `this`, so the bar must outlive every use of it.
    auto started = std::make_shared<bool>(false);
    return [this, label, started](qint64 done, qint64 total) {
        if (!*started)
            start(label, total);
        *started = true;
        update(done);
        return true;
    };
}
