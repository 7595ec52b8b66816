/*
 * Builds the summary layout from bands instead of fixed page objects. A title band holds a grey
 * bar, a master data band holds one multi-line Courier New text object whose lines are kLinePitch
 * apart, and a footer band holds the date bar. The master data band may split, so a long block of
 * summary lines can run onto the next page.
 */
#include "reports/summarytemplate.h"

#include "reports/reportunits.h"

namespace SummaryTemplate {

namespace {

using ReportUnits::fromMm;

const QColor kSlateGrey(112, 128, 144);

QRectF mm(double left, double top, double width, double height)
{
    return {fromMm(left), fromMm(top), fromMm(width), fromMm(height)};
}

ReportObject bar(const QString &name, const QRectF &rect, double points, const QString &designText)
{
    ReportObject object;
    object.name = name;
    object.rect = rect;
    object.fontFamily = QStringLiteral("Verdana");
    object.pointSize = points;
    object.bold = true;
    object.textColor = Qt::white;
    object.fill = kSlateGrey;
    object.alignment = Qt::AlignCenter;
    object.lines = QStringList{designText};
    return object;
}

} // namespace

ReportTemplate create()
{
    ReportTemplate design;
    design.name = QStringLiteral("Riepilogo dati");
    design.paperMm = QSizeF(210, 297);
    // The paper stays 210 by 297 mm and the orientation turns it. That leaves 277 mm across
    // between the margins, and the 273 mm objects below fit inside it.
    design.orientation = QPageLayout::Landscape;
    design.marginMm = 10;

    ReportBand title;
    title.kind = ReportBand::Kind::Title;
    title.name = QStringLiteral("ReportTitle");
    title.height = fromMm(8);
    title.objects.append(bar(QStringLiteral("txtTitolo"), mm(2, 1, 273, 5), 9, QStringLiteral("Riepilogo")));

    ReportBand data;
    data.kind = ReportBand::Kind::MasterData;
    data.name = QStringLiteral("MasterData");
    data.height = fromMm(28);
    // Splitting lets the text of one band continue past a page break instead of moving whole to
    // the next page.
    data.canSplit = true;
    ReportObject lines;
    lines.name = QStringLiteral("txtRiepilogo");
    // The text box is 1 mm shorter than its 28 mm band.
    lines.rect = mm(3, 0, 273, 27);
    lines.fontFamily = QStringLiteral("Courier New");
    lines.pointSize = 8;
    lines.alignment = Qt::AlignLeft | Qt::AlignTop;
    lines.multiLine = true;
    lines.linePitch = kLinePitch;
    data.objects.append(lines);

    ReportBand footer;
    footer.kind = ReportBand::Kind::Footer;
    footer.name = QStringLiteral("Footer");
    footer.height = fromMm(8);
    footer.objects.append(
        bar(QStringLiteral("txtPagina"), mm(3, 2, 272, 5), 8, QStringLiteral("Stampa eseguita in data [DATE]")));

    design.bands = {title, data, footer};
    return design;
}

} // namespace SummaryTemplate
