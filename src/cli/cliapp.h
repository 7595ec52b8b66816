#pragma once

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <optional>

// velmira-cli's commands: reads the arguments, asks for the password, runs
// one command through the widget-free classes and turns their outcomes into
// Italian messages and an exit code. Everything it touches comes in through
// the constructor, so tests run it in-process on a folder of their own.
class CliApp final
{
public:
    enum ExitCode {
        Success = 0,
        Failure = 1, // the command did not succeed, or check found problems
        AccessDenied = 2,
        BadUsage = 3,
    };

    struct Io
    {
        QTextStream *out = nullptr;
        QTextStream *err = nullptr;
        bool progress = false; // draw progress bars on standard error
        std::function<std::optional<QString>()> passwordFromTerminal;
        std::function<std::optional<QString>()> passwordFromStdin;
        std::function<QDateTime()> now; // the backup folder's time stamp
    };

    CliApp(const QString &programFolder, Io io);

    // `arguments` without the program's own name.
    int run(const QStringList &arguments);

private:
    struct Parsed
    {
        QString command;
        QStringList positional;
        QHash<QString, QString> values; // options with a value
        QSet<QString> flags;
        bool help = false;
        bool passwordStdin = false;
        QString error;
    };

    Parsed parse(const QStringList &arguments) const;
    int usageError(const QString &message);
    bool login(bool fromStdin, int *exitCode);
    bool separatorOption(const Parsed &parsed, char *separator);

    int list();
    int stats(const Parsed &parsed);
    int exportCatalog(const Parsed &parsed);
    int check(const Parsed &parsed);
    int backup(const Parsed &parsed);
    int import(const Parsed &parsed);

    QString m_folder;
    Io m_io;
    QTextStream &out() { return *m_io.out; }
    QTextStream &err() { return *m_io.err; }
};
