#pragma once

#include <QDateTime>
#include <QString>

// The closing line of the printed summaries and statistics:
// "Stampa eseguita in data dd/mm/yyyy alle ore hh:mm:ss".
namespace PrintedOn {

QString text(const QDateTime &when);

} // namespace PrintedOn
