#pragma once

#include "base/dialogs.h"

#include <QString>

#include <array>

class QFileDialog;

// Dialogs shown with Qt's own message boxes, file dialogs and print dialog.
//
// Each of the program's file dialogs opens in the folder where it was last
// used during the run (kept here, not stored anywhere); the first time, in
// the user's pictures folder for photos and documents folder for the
// others.
class QtDialogs final : public Dialogs
{
public:
    Answer message(QWidget *parent, Kind kind, const QString &text) override;
    QString openFileName(QWidget *parent, FileDialog which, const QString &title, const QString &filters) override;
    QString saveFileName(QWidget *parent, FileDialog which, const QString &title, const QString &filter,
                         const QString &suggestedName, const QString &defaultSuffix) override;
    QString existingFolder(QWidget *parent, FileDialog which, const QString &title) override;
    bool print(QWidget *parent, QPrinter *printer) override;
    void openUrl(const QUrl &url) override;

    // Where the dialog opens next.
    QString folder(FileDialog which) const;
    void setFolder(FileDialog which, const QString &folder);

private:
    // Runs a file dialog set up by the caller, in the dialog's folder with
    // `suggestedName` offered; the chosen path, or empty.
    QString run(QFileDialog &dialog, FileDialog which, const QString &suggestedName = {});

    static constexpr int kFileDialogs = 7;
    std::array<QString, kFileDialogs> m_folders;
};
