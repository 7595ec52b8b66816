#pragma once

#include "cli/cliarguments.h"
#include "cli/clisession.h"

#include <QString>
#include <QStringList>

// velmira-cli: reads the arguments against the command table, asks for the
// password and runs one command, which turns the widget-free cores' outcomes
// into Italian messages and an exit code.
class CliApp final
{
public:
    enum ExitCode {
        Success = 0,
        Failure = 1, // the command did not succeed, or check found problems
        AccessDenied = 2,
        BadUsage = 3,
    };

    using Io = CliSession::Io;

    CliApp(const QString &programFolder, Io io);

    // `arguments` without the program's own name.
    int run(const QStringList &arguments);

    // The command line read against the command table.
    static CliArguments parse(const QStringList &arguments);

private:
    int usageError(const QString &message);
    bool login(bool fromStdin, int *exitCode);

    CliSession m_session;
};
