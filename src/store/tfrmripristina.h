#pragma once

#include "base/appcontext.h"
#include "store/restorechoices.h"
#include "store/safetycopies.h"

#include <QDialog>

class BackgroundTask;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class SafetyCopyModel;

// "Ripristina": puts one catalog back, with its photos and attachments, as it
// was in one of the automatic safety copies. The collector sees the copies
// (when each was made, its catalogs and their cards), chooses one line, and
// is told what will be replaced before anything is; the catalogs as they are
// now are kept as a new safety copy first. Reading the copies and the
// restore itself run off the screen's thread, the restore with a progress
// bar.
class TfrmRipristina final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmRipristina)

public:
    // `catalogFileName`, when a copy holds it, is the catalog shown first
    // with its newest copy chosen.
    TfrmRipristina(const AppContext &context, const QString &catalogFileName, QWidget *parent = nullptr);
    ~TfrmRipristina() override;

    // Reading the copies and restoring, for tests that wait for them.
    BackgroundTask *task() const { return m_task; }
    const SafetyCopies::Restored &lastRestored() const { return m_restored; }

    void reject() override;

signals:
    // A catalog of that file name was put back.
    void restored(const QString &catalogFileName);

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class Job { None, Reading, Restoring };

    void buildPanel(QWidget *panel);
    void readCopies();
    void copiesRead();
    void cboArchivioActivated();
    void selectionChanged();
    void btnRipristinaClick();
    void restoreFinished();
    void taskFinished();
    void setRunning(Job job);
    QString question(const RestoreChoices::Choice &choice) const;
    QString outcomeText(const RestoreChoices::Choice &choice) const;
    static QString whenText(const QDateTime &when);
    const RestoreChoices::Choice *chosen() const;

    AppContext m_context;
    QString m_catalog; // shown first, and again after a restore
    Job m_job = Job::None;
    RestoreChoices m_read;
    RestoreChoices::Choice m_restoring;
    SafetyCopies::Restored m_restored;
    bool m_closeWhenDone = false;
    bool m_shown = false;

    SafetyCopyModel *m_model = nullptr;
    BackgroundTask *m_task = nullptr;

    QComboBox *cboArchivio = nullptr;
    QTableView *grdCopie = nullptr;
    QLabel *lblStato = nullptr;
    QProgressBar *prgRipristina = nullptr;
    QPushButton *btnRipristina = nullptr;
    QPushButton *btnInterrompi = nullptr;
    QPushButton *btnChiudi = nullptr;
};
