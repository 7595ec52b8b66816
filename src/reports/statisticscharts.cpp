#include "reports/statisticscharts.h"

#include "base/format.h"
#include "ui/fonts.h"
#include "ui/palette.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QDateTimeAxis>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QSet>
#include <QCategoryAxis>

#include <algorithm>
#include <cmath>

namespace StatisticsCharts {

namespace {

// Characters of a bar's name before it is cut.
constexpr int kLabelWidth = 26;

QChart *newChart(const QString &title)
{
    auto *chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 28, 4));
    chart->setTitle(title);
    chart->setTitleFont(Fonts::verdana(14, true));
    chart->setTitleBrush(QColor(Palette::HeadingBlue));
    return chart;
}

void styleAxis(QAbstractAxis *axis)
{
    axis->setLabelsFont(Fonts::verdana(10));
    axis->setLabelsColor(QColor(Palette::BodyText));
    axis->setTitleFont(Fonts::verdana(11, true));
    axis->setTitleBrush(QColor(Palette::HeadingBlue));
    axis->setGridLineColor(QColor(Palette::GridLine));
    axis->setLinePenColor(QColor(Palette::SectionBorder));
}

// The distance between two labels of a value axis: 1, 2, 2.5 or 5 times a
// power of ten, so that at most `ticks` of them reach `top`. Whole numbers
// only: cards are counted, euros shown without cents.
double niceStep(double top, int ticks)
{
    double power = 1;
    while (power * 10 * ticks < top)
        power *= 10;
    for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        const double step = power * factor;
        if (step >= 1 && std::floor(step) == step && step * ticks >= top)
            return step;
    }
    return power * 10;
}

// An axis from zero to a round number above `top`, labelled with whole
// numbers with thousands separators ("1.500.000"), which the plain value
// axis cannot write.
QCategoryAxis *valueAxis(double top, bool money)
{
    constexpr int kTicks = 5;
    // Some room above the highest point, so that its marker is not cut.
    const double step = niceStep(std::max(top * 1.04, 1.0), kTicks);
    const int steps = int(std::ceil(std::max(top * 1.04, 1.0) / step));
    auto *axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // The label of zero ends a category that starts just below it.
    axis->setStartValue(-step / 1000);
    for (int i = 0; i <= steps; ++i)
        axis->append(Format::integer(qint64(step * i)), step * i);
    axis->setRange(0, step * steps);
    axis->setTitleText(money ? QStringLiteral("Euro") : QStringLiteral("Carte"));
    styleAxis(axis);
    return axis;
}

} // namespace

QChart *bars(const QList<StatisticsText::Bar> &bars, const QString &title, StatisticsText::Measure measure)
{
    QChart *chart = newChart(title);
    chart->legend()->hide();
    const bool money = measure == StatisticsText::Measure::Value;

    auto *set = new QBarSet(money ? QStringLiteral("Valore") : QStringLiteral("Carte"));
    set->setColor(QColor(Palette::ButtonMid));
    set->setBorderColor(QColor(Palette::ButtonDark));
    QStringList categories;
    QSet<QString> used;
    double top = 0;
    // A horizontal chart draws its first category at the bottom.
    for (auto it = bars.crbegin(); it != bars.crend(); ++it) {
        const double value = money ? double(it->cents) / 100.0 : double(it->cards);
        top = std::max(top, value);
        *set << value;
        QString label = StatisticsText::barLabel(*it, measure, kLabelWidth);
        // Categories are told apart by their text: two names cut alike stay
        // two bars.
        while (used.contains(label))
            label += u'\u200B';
        used.insert(label);
        categories.append(label);
    }
    if (bars.isEmpty()) {
        // An empty catalog: one empty row keeps the axes in place.
        *set << 0;
        categories.append(QStringLiteral("Nessuna carta"));
    }
    auto *series = new QHorizontalBarSeries;
    series->append(set);
    // A few bars stay bars, not blocks.
    series->setBarWidth(std::clamp(0.12 * double(categories.size()), 0.3, 0.7));
    chart->addSeries(series);

    auto *names = new QBarCategoryAxis;
    names->append(categories);
    styleAxis(names);
    names->setGridLineVisible(false);
    // The names are cut to their width already; every one is shown whole.
    names->setTruncateLabels(false);
    chart->addAxis(names, Qt::AlignLeft);
    series->attachAxis(names);

    QCategoryAxis *values = valueAxis(top, money);
    chart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(values);
    return chart;
}

QChart *history(const QList<ValueHistory::Entry> &entries)
{
    QChart *chart = newChart(entries.isEmpty()
                                 ? StatisticsText::historyTitle() + QStringLiteral(": nessun dato registrato")
                                 : StatisticsText::historyTitle());
    auto *total = new QLineSeries;
    total->setName(QStringLiteral("Valore totale"));
    total->setPen(QPen(QColor(Palette::ButtonBlue), 2.5));
    total->setColor(QColor(Palette::ButtonBlue));
    auto *forSale = new QLineSeries;
    forSale->setName(QStringLiteral("Valore delle carte in vendita"));
    forSale->setPen(QPen(QColor(Palette::Amber), 2.5));
    forSale->setColor(QColor(Palette::Amber));
    double top = 0;
    for (const ValueHistory::Entry &e : entries) {
        const double x = double(e.date.startOfDay().toMSecsSinceEpoch());
        total->append(x, double(e.totalCents) / 100.0);
        forSale->append(x, double(e.forSaleCents) / 100.0);
        top = std::max({top, double(e.totalCents) / 100.0, double(e.forSaleCents) / 100.0});
    }
    for (QLineSeries *series : {total, forSale}) {
        // A day on its own is a point, not a line; many days make a line
        // that their points would only clutter.
        series->setPointsVisible(entries.size() <= 40);
        series->setMarkerSize(7);
        chart->addSeries(series);
    }

    auto *days = new QDateTimeAxis;
    days->setFormat(QStringLiteral("dd/MM/yyyy"));
    QDate first = entries.isEmpty() ? QDate::currentDate() : entries.constFirst().date;
    QDate last = entries.isEmpty() ? QDate::currentDate() : entries.constLast().date;
    if (first >= last) {
        first = first.addDays(-1);
        last = last.addDays(1);
    }
    days->setRange(first.startOfDay(), last.startOfDay());
    days->setTickCount(int(std::clamp<qint64>(first.daysTo(last) + 1, 2, 6)));
    styleAxis(days);
    chart->addAxis(days, Qt::AlignBottom);

    QCategoryAxis *values = valueAxis(top, true);
    chart->addAxis(values, Qt::AlignLeft);
    for (QLineSeries *series : {total, forSale}) {
        series->attachAxis(days);
        series->attachAxis(values);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(Fonts::verdana(11));
    chart->legend()->setLabelColor(QColor(Palette::BodyText));
    return chart;
}

} // namespace StatisticsCharts
