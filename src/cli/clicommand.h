#pragma once

#include "cli/cliarguments.h"

#include <QString>
#include <QStringList>

#include <functional>

class CliSession;

// One entry of velmira-cli's command table: what the command is called,
// which arguments and options it takes, how it is described and what runs
// it. Parsing, help and dispatch all read the table, so a command is added
// in one place.
struct CliCommand
{
    QString name;
    int minArguments = 0;
    int maxArguments = 0; // -1: any number
    QStringList valueOptions; // options that take a value ("--format")
    QStringList flags;        // options without one ("--json")
    // Its lines in the general help, each ending with a line feed.
    QString overview;
    // Its own help page ("velmira-cli COMMAND --help").
    QString help;
    // Checks the options before the password is asked, so a mistyped
    // command costs no typing; returns what is wrong, or nothing.
    std::function<QString(const CliArguments &)> checkOptions;
    // Runs the command once the password was accepted; returns the exit code.
    std::function<int(CliSession &, const CliArguments &)> run;
};
