#pragma once

#include "appcontext.h"

#include <QWidget>

// Login screen, the main window (placeholder until the login is built).
class TfrmPassword final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmPassword)

public:
    explicit TfrmPassword(const AppContext &context, QWidget *parent = nullptr);

    // Back from the change-password screen: empty password field, focus in it.
    void prepareForReturn();

signals:
    void accepted();
    void changePasswordRequested();
    void exitRequested();

private:
    AppContext m_context;
};
