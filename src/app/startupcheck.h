#pragma once

#include "base/appcontext.h"
#include "store/catalogdamage.h"

#include <QObject>

#include <functional>

class BackgroundTask;
class QWidget;

// The look over every catalog after the password is accepted: off the
// screens' thread, each catalog is checked for damage (CatalogDamage). When
// one is damaged the collector is told which and what, over the launcher
// (at once, or when it is next shown), and is offered the restore screen on
// that catalog when a safety copy of it exists; otherwise is told there is
// none and where to look further. Nothing is changed without asking, and a
// clean folder makes no sound.
class StartupCheck final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StartupCheck)

public:
    // Opens the restore screen on a catalog, over `parent`.
    using RestoreOpener = std::function<void(QWidget *parent, const QString &catalogFileName)>;

    StartupCheck(const AppContext &context, QWidget *launcher, QObject *parent = nullptr);
    ~StartupCheck() override;

    // Starts the look, once per run.
    void start();

    // The restore screen by default; tests put their own.
    void setRestoreOpener(RestoreOpener opener) { m_openRestore = std::move(opener); }

    BackgroundTask *task() const { return m_task; }
    const CatalogDamage::Result &result() const { return m_result; }

    // What the collector is told of one damaged catalog.
    static QString message(const CatalogDamage::Damaged &damaged);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checked();
    void tell();

    AppContext m_context;
    QWidget *m_launcher;
    BackgroundTask *m_task;
    RestoreOpener m_openRestore;
    CatalogDamage::Result m_result;
    bool m_started = false;
    bool m_waiting = false; // for the launcher to be shown
};
