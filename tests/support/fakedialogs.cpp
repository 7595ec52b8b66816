/*
 * Records each dialog call in the public lists and answers from the test's queues. When a queue is
 * empty, it answers as a user who accepts would.
 */
#include "support/fakedialogs.h"

Dialogs::Answer FakeDialogs::message(QWidget *, Kind kind, const QString &text)
{
    // The message is appended before onMessage runs, so the callback receives it as the last
    // entry.
    messages.append({kind, text});
    if (onMessage)
        onMessage(messages.constLast());
    if (!answers.isEmpty())
        return answers.dequeue();
    // With no queued answer, both kinds of question get Yes and every other kind gets Ok.
    return kind == Kind::Question || kind == Kind::QuestionWithCancel ? Answer::Yes : Answer::Ok;
}

QString FakeDialogs::openFileName(QWidget *, FileDialog which, const QString &title, const QString &filters)
{
    // An open dialog is recorded as neither save nor folder, with no suggested name.
    fileRequests.append({false, false, which, title, filters, {}});
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString FakeDialogs::saveFileName(QWidget *, FileDialog which, const QString &title, const QString &filter,
                                  const QString &suggestedName, const QString &)
{
    // The default suffix is not recorded; the suggested name is.
    fileRequests.append({true, false, which, title, filter, suggestedName});
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QString FakeDialogs::existingFolder(QWidget *, FileDialog which, const QString &title)
{
    // A folder dialog records no filter and no suggested name.
    fileRequests.append({false, true, which, title, {}, {}});
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

bool FakeDialogs::print(QWidget *, QPrinter *printer)
{
    ++printRequests;
    // When onPrint is set, its result is the answer and printAnswers is left untouched.
    if (onPrint)
        return onPrint(printer);
    // An empty queue declines printing.
    return printAnswers.isEmpty() ? false : printAnswers.dequeue();
}

void FakeDialogs::openUrl(const QUrl &url)
{
    openedUrls.append(url);
}

void FakeDialogs::clear()
{
    answers.clear();
    fileNames.clear();
    printAnswers.clear();
    messages.clear();
    fileRequests.clear();
    openedUrls.clear();
    // clear resets the queues and records but leaves onMessage and onPrint in place.
    printRequests = 0;
}
