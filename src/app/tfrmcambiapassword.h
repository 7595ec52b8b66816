#pragma once

#include "appcontext.h"

#include <QWidget>

// Change-password screen (placeholder until it is built).
class TfrmCambiaPassword final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmCambiaPassword)

public:
    explicit TfrmCambiaPassword(const AppContext &context, QWidget *parent = nullptr);

signals:
    // Closed (Chiudi or a completed change): the login screen comes back.
    void closed();

private:
    AppContext m_context;
};
