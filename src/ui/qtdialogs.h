#pragma once

#include "base/dialogs.h"

// Dialogs shown with Qt's own message boxes, file dialogs and print dialog.
class QtDialogs final : public Dialogs
{
public:
    Answer message(QWidget *parent, Kind kind, const QString &text) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &filters, const QString &folder) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &filter, const QString &suggestedName,
                         const QString &defaultSuffix) override;
    bool print(QWidget *parent, QPrinter *printer) override;
    void openUrl(const QUrl &url) override;
};
