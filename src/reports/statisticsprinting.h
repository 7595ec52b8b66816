#pragma once

#include "search/catalogstats.h"

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QStringList>

class Report;

// Fills the "Statistiche archivio" report (StatisticsTemplate) with a
// catalog's figures, the chart shown on the screen and the most valuable
// cards.
namespace StatisticsPrinting {

// The size at which the chart is drawn for the page: its box at the
// resolution pictures are printed with.
QSize chartPixels(const Report &report);

// The most valuable cards as lines of fixed columns: rank, name, set,
// number, value.
QStringList topCardLines(const QList<CatalogStats::TopCard> &cards);

// Fills and prepares the report; false when it could not be laid out.
bool fill(Report &report, const CatalogStats::Figures &figures, const QImage &chart, const QDateTime &when);

} // namespace StatisticsPrinting
