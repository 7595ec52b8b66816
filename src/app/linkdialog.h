#pragma once

#include "base/appcontext.h"

#include <QDialog>

class LinkButton;
class QAbstractButton;
class QPushButton;

// What the guide, information and copyright dialogs share: a text link
// `lnkWeb` beside its icon, which turns orange while a mouse button is held on
// either and opens the dialog's target when either is clicked, and the
// "Chiudi" button `btnChiudi`, which closes the dialog.
class LinkDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkDialog)

protected:
    LinkDialog(const AppContext &context, QWidget *parent);

    // Wires lnkWeb, its icon and btnChiudi once the dialog has made them.
    void connectLink(QAbstractButton *icon);
    // Opens what the link names (the guide file, the e-mail, the web site).
    virtual void openLink() = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;

    AppContext m_context;
    LinkButton *lnkWeb = nullptr;
    QPushButton *btnChiudi = nullptr;

private:
    void btnChiudiClick();
    void lnkWebClick();
    void lnkWebMouseDown();
    void lnkWebMouseUp();

    QAbstractButton *m_icon = nullptr;
};
