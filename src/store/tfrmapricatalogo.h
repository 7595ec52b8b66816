#pragma once

#include "appcontext.h"

#include <QWidget>

// Open-catalog screen (placeholder until the catalog screens are built).
class TfrmApriCatalogo final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmApriCatalogo)

public:
    explicit TfrmApriCatalogo(const AppContext &context, QWidget *parent = nullptr);

signals:
    // Closed without choosing: the launcher comes back.
    void closedToLauncher();
    // A catalog was chosen: its full path and its name without extension go
    // to the card editor.
    void catalogChosen(const QString &path, const QString &name);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    AppContext m_context;
};
