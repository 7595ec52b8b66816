#pragma once

#include "search/catalogstats.h"

#include <QList>
#include <QString>

// The words and the chart data of the statistics screen and its printout:
// the headline figures as caption and value, the titles of the groupings and
// the bars a chart shows. No widgets.
namespace StatisticsText {

// What a bar chart measures.
enum class Measure { Value, Count };

struct Line
{
    QString caption;
    QString value;
    QString note; // a line of its own under the figure, when there is one
    bool alert = false; // the note asks for attention
};

// Cards, total and average value, cards and value for sale, cards without a
// value, unreadable values with their positions; a warning when a total
// could not be added up. Always the same seven lines, in this order.
QList<Line> headline(const CatalogStats::Figures &figures);
inline constexpr int HeadlineLines = 7;

// "Set", "Rarità", "Anno", "Lingua", "Luogo", "Stato".
QString groupingName(CatalogStats::Grouping grouping);
// "Valore per set", "Numero di carte per luogo di conservazione"...
QString chartTitle(CatalogStats::Grouping grouping, Measure measure);
QString historyTitle();

// The text a blank key is shown with.
QString blankKey();

// Positions joined by commas, at most `shown` of them, then how many more.
QString positions(const QList<qint64> &positions, int shown);

// One bar of a chart.
struct Bar
{
    QString label; // the key, or blankKey(), or "Altri ..." for the rest
    qint64 cards = 0;
    qint64 cents = 0;
    bool others = false;

    friend bool operator==(const Bar &, const Bar &) = default;
};

// The largest `most` groups by the measure, the rest together as one bar
// at the end. Years keep the order of the years; the other groupings run
// from the largest down.
QList<Bar> bars(const QList<CatalogStats::Group> &groups, CatalogStats::Grouping grouping, Measure measure,
                int most);
// How a bar is labelled on the chart: its name, cut to `width` characters,
// and its figure ("Set Base  ·  1.250,00 €", "Set Base  ·  12 carte").
QString barLabel(const Bar &bar, Measure measure, int width);

} // namespace StatisticsText
