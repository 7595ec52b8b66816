#pragma once

#include "base/appcontext.h"
#include "store/folderbackup.h"

#include <QDialog>

class BackgroundTask;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Copia su chiavetta": the verified copy of the whole program folder (the
// one velmira-cli's backup makes) into a folder the collector chooses, a USB
// stick say, with a progress bar. The copy runs off the screen's thread and
// can be stopped; an incomplete copy is removed.
class TfrmCopiaChiavetta final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmCopiaChiavetta)

public:
    explicit TfrmCopiaChiavetta(const AppContext &context, QWidget *parent = nullptr);
    ~TfrmCopiaChiavetta() override;

    BackgroundTask *task() const { return m_task; }
    const FolderBackup::Result &lastResult() const { return m_result; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnSfogliaClick();
    void btnCopiaClick();
    void copyFinished();
    void setRunning(bool running);
    QString failureText() const;

    AppContext m_context;
    QString m_destination;
    FolderBackup::Result m_result;
    BackgroundTask *m_task = nullptr;
    bool m_closeWhenDone = false;

    QLineEdit *txtCartella = nullptr;
    QPushButton *btnSfoglia = nullptr;
    QProgressBar *prgCopia = nullptr;
    QLabel *lblStato = nullptr;
    QPushButton *btnCopia = nullptr;
    QPushButton *btnInterrompi = nullptr;
    QPushButton *btnChiudi = nullptr;
};
