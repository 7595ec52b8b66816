#pragma once

#include "base/appcontext.h"

#include <QDialog>

class LinkButton;
class PictureButton;
class QPushButton;

// The information dialog: what the program is, and the maker's e-mail
// address as a link.
class TfrmInfo final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmInfo)

public:
    TfrmInfo(const AppContext &context, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void btnChiudiClick();
    void lnkWebClick();
    void lnkWebMouseDown();
    void lnkWebMouseUp();

    AppContext m_context;

    PictureButton *imgEmail = nullptr;
    LinkButton *lnkWeb = nullptr;
    QPushButton *btnChiudi = nullptr;
};
