#pragma once

#include <QString>

// velmira-cli's general help page: how it is called, every command of the
// table with its overview, access and exit codes. Each command's own page
// is in its table entry.
namespace CliHelp {

QString general();

} // namespace CliHelp
