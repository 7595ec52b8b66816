#pragma once

#include "base/appcontext.h"

#include <QDialog>

class LinkButton;
class PictureButton;
class QPushButton;

// The copyright dialog: the maker's picture and web site link.
class TfrmSplash final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmSplash)

public:
    TfrmSplash(const AppContext &context, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void btnChiudiClick();
    void lnkWebClick();
    void lnkWebMouseDown();
    void lnkWebMouseUp();

    AppContext m_context;

    PictureButton *imgWeb = nullptr;
    LinkButton *lnkWeb = nullptr;
    QPushButton *btnChiudi = nullptr;
};
