#pragma once

#include "cli/clicommand.h"

#include <QList>

// velmira-cli's commands, one entry each, in the order the help lists them.
namespace CommandTable {

const QList<CliCommand> &all();
// nullptr for an unknown name.
const CliCommand *find(const QString &name);

// Each command's entry, defined in the command's own file.
CliCommand listCommand();
CliCommand statsCommand();
CliCommand exportCommand();
CliCommand checkCommand();
CliCommand backupCommand();
CliCommand importCommand();

} // namespace CommandTable
