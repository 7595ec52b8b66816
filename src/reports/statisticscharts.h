#pragma once

#include "reports/statisticstext.h"
#include "store/valuehistory.h"

#include <QList>

class QChart;

// The charts of the statistics screen, made with Qt Charts in the screens'
// colours and fonts, without animation: a bar chart of one grouping and the
// line chart of the value history. The caller owns the chart.
namespace StatisticsCharts {

// Horizontal bars, the first bar at the top, each labelled with its name
// and figure.
QChart *bars(const QList<StatisticsText::Bar> &bars, const QString &title, StatisticsText::Measure measure);

// The total value and the value for sale day by day.
QChart *history(const QList<ValueHistory::Entry> &entries);

} // namespace StatisticsCharts
