/*
 * Builds the one-page statistics layout as a list of page objects placed in millimetres from the
 * margin corner. Small helpers create plain text objects, multi-line text objects and coloured
 * bars with shared settings. Six objects take their names from the header's accessors so the
 * printing code can find and fill them. The title, the cards heading and the bar texts are fixed
 * design text.
 */
#include "reports/statisticstemplate.h"

#include "reports/reportunits.h"

namespace StatisticsTemplate {

namespace {

using ReportUnits::fromMm;

const QColor kRoyalBlue(65, 105, 225);
const QColor kSlateGrey(112, 128, 144);

// Positions are written in millimetres and converted here once, so the layout below reads in paper
// measures.
QRectF mm(double left, double top, double width, double height)
{
    return {fromMm(left), fromMm(top), fromMm(width), fromMm(height)};
}

ReportObject text(const QString &name, const QRectF &rect, const QString &family, double points, bool bold)
{
    ReportObject object;
    object.name = name;
    object.rect = rect;
    object.fontFamily = family;
    object.pointSize = points;
    object.bold = bold;
    return object;
}

ReportObject lines(const QString &name, const QRectF &rect, const QString &family, double points, bool bold,
                   double pitchMm)
{
    ReportObject object = text(name, rect, family, points, bold);
    object.multiLine = true;
    object.alignment = Qt::AlignLeft | Qt::AlignTop;
    object.linePitch = fromMm(pitchMm);
    return object;
}

ReportObject bar(const QString &name, const QRectF &rect, double points, const QColor &fill, const QString &design)
{
    ReportObject object = text(name, rect, QStringLiteral("Verdana"), points, true);
    object.textColor = Qt::white;
    object.fill = fill;
    object.alignment = Qt::AlignCenter;
    // The design text stays unless the object is filled. The date bar's text is replaced when
    // printing.
    object.lines = QStringList{design};
    return object;
}

} // namespace

ReportTemplate create()
{
    ReportTemplate design;
    design.name = QStringLiteral("Statistiche archivio");
    // 210 mm less two 10 mm margins leaves 190 mm, the width that every full-width object below
    // uses.
    design.paperMm = QSizeF(210, 297);
    design.orientation = QPageLayout::Portrait;
    design.marginMm = 10;

    QList<ReportObject> &page = design.pageObjects;
    page.append(bar(QStringLiteral("txtTitolo"), mm(0, 0, 190, 9), 12, kRoyalBlue,
                    QStringLiteral("Statistiche dell'archivio")));
    page.append(text(nameObject(), mm(1, 11, 188, 6), QStringLiteral("Arial"), 11, true));
    // 40 mm at a 4 mm pitch holds 10 lines, kFigureLines. That is the seven headline lines plus
    // the three notes headline can add at most.
    page.append(lines(captionsObject(), mm(1, 19, 84, 40), QStringLiteral("Arial"), 9, true, 4.0));
    page.append(lines(figuresObject(), mm(86, 19, 103, 40), QStringLiteral("Arial"), 9, false, 4.0));

    ReportObject chart;
    chart.kind = ReportObject::Kind::Picture;
    chart.name = chartObject();
    // 190 by 144 mm is a ratio of about 1.32, the same as the 506 by 384 pixel chart view on the
    // screen.
    chart.rect = mm(0, 61, 190, 144); // the shape of the chart on the screen
    chart.frame = kSlateGrey;
    page.append(chart);

    page.append(text(QStringLiteral("txtCarteTitolo"), mm(1, 207, 188, 5), QStringLiteral("Arial"), 9, true));
    page.last().lines = QStringList{QStringLiteral("Le dieci carte di maggior valore")};
    // 55 mm at a 5 mm pitch holds 11 lines, kTopLines.
    page.append(lines(topCardsObject(), mm(1, 213, 188, 55), QStringLiteral("Courier New"), 8, false, 5.0));

    page.append(bar(dateObject(), mm(0, 270, 190, 6), 8, kSlateGrey, QStringLiteral("Stampa eseguita in data [DATE]")));
    return design;
}

} // namespace StatisticsTemplate
