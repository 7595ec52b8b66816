#pragma once

#include "app/linkdialog.h"

class PictureButton;
class QLabel;
class QPlainTextEdit;

// The guide dialog: one help topic (title and text) and a link to Guida.pdf.
class TfrmGuida final : public LinkDialog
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
    void openLink() override;
    void showEvent(QShowEvent *event) override;

private:
    QLabel *lblTitolo = nullptr;
    QPlainTextEdit *txtGuida = nullptr;
    PictureButton *imgPDF = nullptr;
};
