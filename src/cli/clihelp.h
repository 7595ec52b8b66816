#pragma once

#include <QString>

// The Italian help texts of velmira-cli: one general page and one per
// command.
namespace CliHelp {

QString general();
// Empty for an unknown command.
QString command(const QString &name);

} // namespace CliHelp
