#pragma once

#include "appcontext.h"

#include <QWidget>

// Create-catalog screen (placeholder until the catalog screens are built).
class TfrmCreaCatalogo final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmCreaCatalogo)

public:
    explicit TfrmCreaCatalogo(const AppContext &context, QWidget *parent = nullptr);

signals:
    // The screen closed for any reason; the launcher comes back.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    AppContext m_context;
};
