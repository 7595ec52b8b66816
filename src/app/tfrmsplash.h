#pragma once

#include "app/linkdialog.h"

class PictureButton;

// The copyright dialog: the maker's picture and web site link.
class TfrmSplash final : public LinkDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmSplash)

public:
    TfrmSplash(const AppContext &context, QWidget *parent);

protected:
    void openLink() override;

private:
    PictureButton *imgWeb = nullptr;
};
