#pragma once

#include "base/appcontext.h"

#include <QString>
#include <QStringList>

class QWidget;

// Prints a result list as the "Riepilogo dati" summary: a title bar, the
// lines in a fixed-pitch font and the date of printing.
namespace SummaryPrinting {

inline QString archiveTitle()
{
    return QStringLiteral("Riepilogo carte Pokémon in archivio");
}
inline QString forSaleTitle()
{
    return QStringLiteral("Riepilogo carte Pokémon in vendita");
}

// `lines` in the order the list shows them.
void print(const AppContext &context, QWidget *parent, const QString &title, const QStringList &lines);

} // namespace SummaryPrinting
