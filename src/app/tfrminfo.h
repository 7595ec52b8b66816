#pragma once

#include "app/linkdialog.h"

class PictureButton;

// The information dialog: what the program is, and the maker's e-mail
// address as a link.
class TfrmInfo final : public LinkDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmInfo)

public:
    TfrmInfo(const AppContext &context, QWidget *parent);

protected:
    void openLink() override;
    void showEvent(QShowEvent *event) override;

private:
    PictureButton *imgEmail = nullptr;
};
