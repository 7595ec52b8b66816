#pragma once

#include "appcontext.h"

#include <QDialog>

// (placeholder: an empty window with its title until this dialog is built)
class TfrmSplash final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmSplash)

public:
    TfrmSplash(const AppContext &context, QWidget *parent);

private:
    AppContext m_context;
};
