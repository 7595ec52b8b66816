#pragma once

#include <QObject>

class QWidget;

// Keeps a window from staying minimised. A fixed-size or modal screen offers
// no minimise button, but some window managers offer minimising anyway (from
// the title bar or a key), and minimising a modal screen takes the whole
// application out of sight, with no way back where there is no taskbar. The
// guarded window comes straight back instead.
class MinimiseGuard final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MinimiseGuard)

public:
    // Guards `window` for as long as it lives; guarding it twice is harmless.
    static void install(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit MinimiseGuard(QWidget *window);

    void restore();

    QWidget *m_window;
};
