#pragma once

#include <QDateTime>
#include <QString>
#include <QTextStream>

#include <functional>
#include <optional>

// What a command works with: the program folder and the terminal. Everything
// comes in through the constructor, so tests run commands in-process on a
// folder of their own with streams of their own.
class CliSession final
{
public:
    struct Io
    {
        QTextStream *out = nullptr;
        QTextStream *err = nullptr;
        bool progress = false; // draw progress bars on standard error
        std::function<std::optional<QString>()> passwordFromTerminal;
        std::function<std::optional<QString>()> passwordFromStdin;
        std::function<QDateTime()> now; // the backup folder's time stamp
    };

    CliSession(const QString &programFolder, Io io);

    // With a trailing separator.
    QString folder() const { return m_folder; }
    QTextStream &out() { return *m_io.out; }
    QTextStream &err() { return *m_io.err; }
    bool showsProgress() const { return m_io.progress; }
    QDateTime now() const;
    // The password typed on the terminal, or read from standard input;
    // nullopt when there is none to be had.
    std::optional<QString> password(bool fromStdin) const;

private:
    QString m_folder;
    Io m_io;
};
