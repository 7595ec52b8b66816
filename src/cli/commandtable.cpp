/*
 * Keeps the command table as one static list, built on first use. find scans it by exact name and
 * returns a pointer into that list, which stays valid for the program's life.
 */
#include "cli/commandtable.h"

namespace CommandTable {

const QList<CliCommand> &all()
{
    static const QList<CliCommand> commands = {
        listCommand(), statsCommand(), exportCommand(), checkCommand(), backupCommand(), importCommand(),
    };
    return commands;
}

const CliCommand *find(const QString &name)
{
    for (const CliCommand &command : all()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

} // namespace CommandTable
