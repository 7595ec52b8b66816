#pragma once

#include "base/appcontext.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class QWidget;
class Report;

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
inline QString failureMessage()
{
    return QStringLiteral("Attenzione: la stampa non è andata a buon fine.");
}

// "Stampa eseguita in data dd/mm/yyyy alle ore hh:mm:ss".
QString printedOn(const QDateTime &when);

// Fills and prepares `report` (a "Riepilogo dati" report) with `lines` in
// the order given, then `totals` (the totals line of the list) when given.
void fill(Report &report, const QString &title, const QStringList &lines, const QDateTime &when,
          const QString &totals = {});

// `lines` in the order the list shows them, then `totals` when given.
// Offers the print dialog; a failure of the printer is reported with a
// warning.
void print(const AppContext &context, QWidget *parent, const QString &title, const QStringList &lines,
           const QString &totals = {});

} // namespace SummaryPrinting
