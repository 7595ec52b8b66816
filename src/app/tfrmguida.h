#pragma once

#include "base/appcontext.h"

#include <QDialog>

class LinkButton;
class PictureButton;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The guide dialog: one help topic (title and text) and a link to Guida.pdf.
class TfrmGuida final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmGuida)

public:
    TfrmGuida(const AppContext &context, QWidget *parent);

    // Puts the topic's title and text in place, the text shown from its top.
    void setTopic(HelpTopic topic);

    // Opens a fresh guide dialog owned by `parent` on one topic, modally.
    static void showTopic(const AppContext &context, QWidget *parent, HelpTopic topic);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void btnChiudiClick();
    void lnkWebClick();
    void lnkWebMouseDown();
    void lnkWebMouseUp();

    AppContext m_context;

    QLabel *lblTitolo = nullptr;
    QPlainTextEdit *txtGuida = nullptr;
    PictureButton *imgPDF = nullptr;
    LinkButton *lnkWeb = nullptr;
    QPushButton *btnChiudi = nullptr;
};
