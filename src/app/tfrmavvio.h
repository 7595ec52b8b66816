#pragma once

#include "base/appcontext.h"

#include <QWidget>

class QLabel;
class PictureButton;

// The launcher: the hub every work screen returns to.
class TfrmAvvio final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmAvvio)

public:
    explicit TfrmAvvio(const AppContext &context, QWidget *parent = nullptr);

signals:
    void createRequested();
    void openRequested();
    // The exit icon or the window's close box: the application ends.
    void exitRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showDataFolder(QWidget *panel);
    void imgApp01Click();
    void imgApp02Click();
    void imgGuidaClick();
    void imgInfoClick();
    void imgCopyrightClick();
    void imgSitoClick();
    void imgEsciClick();

    AppContext m_context;
};
