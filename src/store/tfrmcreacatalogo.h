#pragma once

#include "base/appcontext.h"
#include "store/catalogfolder.h"

#include <QWidget>

class QKeyEvent;
class QLabel;
class QLineEdit;
class PictureButton;

// Create-catalog screen: makes a new, empty catalog file from the name typed
// into txtFile. Created once and shown from the launcher; whenever it closes
// the launcher comes back.
class TfrmCreaCatalogo final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmCreaCatalogo)

public:
    explicit TfrmCreaCatalogo(const AppContext &context, QWidget *parent = nullptr);

    // The longest name the box takes.
    static constexpr int maxNameLength = 250;

signals:
    // The screen closed for any reason; the launcher comes back.
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    // True when the key is swallowed.
    bool txtFileKeyDown(const QKeyEvent *event);
    void btnApplicaClick();
    void btnAnnullaClick();
    void imgGuidaClick();

    // The message for a refused name.
    static QString invalidNameMessage(CatalogFolder::NameCheck check);

    AppContext m_context;
    CatalogFolder m_catalogs;

    QLineEdit *txtFile = nullptr;
    PictureButton *btnApplica = nullptr;
    PictureButton *btnAnnulla = nullptr;
    PictureButton *imgGuida = nullptr;
    QLabel *lblFile = nullptr;
};
