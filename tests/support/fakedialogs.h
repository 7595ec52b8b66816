#pragma once

#include "base/dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QUrl>

#include <functional>

// Dialogs for tests: records every message, file dialog, print request and
// shell open, and answers from queues filled by the test. An empty queue
// answers like a user who accepts: OK / Yes, cancelled file dialogs, no print.
class FakeDialogs final : public Dialogs
{
public:
    struct Message
    {
        Kind kind;
        QString text;
    };
    struct FileRequest
    {
        bool save; // a save dialog (false: open, or a folder)
        bool folder = false;
        FileDialog which;
        QString title;
        QString filter;
        QString suggestedName;
    };

    Answer message(QWidget *parent, Kind kind, const QString &text) override;
    QString openFileName(QWidget *parent, FileDialog which, const QString &title, const QString &filters) override;
    QString saveFileName(QWidget *parent, FileDialog which, const QString &title, const QString &filter,
                         const QString &suggestedName, const QString &defaultSuffix) override;
    QString existingFolder(QWidget *parent, FileDialog which, const QString &title) override;
    bool print(QWidget *parent, QPrinter *printer) override;
    void openUrl(const QUrl &url) override;

    // Queued answers, taken in order; file and folder dialogs both take
    // theirs from fileNames.
    QQueue<Answer> answers;
    QQueue<QString> fileNames;
    QQueue<bool> printAnswers;

    // What was shown.
    QList<Message> messages;
    QList<FileRequest> fileRequests;
    QList<QUrl> openedUrls;
    int printRequests = 0;

    // Called while a message is "shown", e.g. to check which widget has focus.
    std::function<void(const Message &)> onMessage;
    // Called when the print dialog is "shown", e.g. to direct the printer to
    // a PDF file; its result is the answer (the queue is then not used).
    std::function<bool(QPrinter *)> onPrint;

    QString lastMessage() const { return messages.isEmpty() ? QString() : messages.constLast().text; }
    Kind lastKind() const { return messages.constLast().kind; }
    void clear();
};
