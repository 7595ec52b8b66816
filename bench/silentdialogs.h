#pragma once

#include "base/dialogs.h"

#include <cstdio>

// The dialog seam for the benchmarks: nothing is shown and no file is
// chosen but `chosenPath`; every message box answers `answer` at once. A message is written
// to standard error, as it means the benchmark did not run as planned.
class SilentDialogs final : public Dialogs
{
public:
    explicit SilentDialogs(Answer answer = Answer::Ok)
        : m_answer(answer)
    {}

    Answer message(QWidget *, Kind, const QString &text) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return m_answer;
    }
    QString openFileName(QWidget *, FileDialog, const QString &, const QString &) override { return chosenPath; }
    QString saveFileName(QWidget *, FileDialog, const QString &, const QString &, const QString &,
                         const QString &) override
    {
        return {};
    }
    QString existingFolder(QWidget *, FileDialog, const QString &) override { return chosenPath; }
    bool print(QWidget *, QPrinter *) override { return false; }
    void openUrl(const QUrl &) override {}

    // What every open and folder dialog "chooses".
    QString chosenPath;

private:
    Answer m_answer;
};
