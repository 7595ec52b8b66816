/*
 * Qt Test cases for the report engine, run against the card sheet template and the landscape
 * summary template. Each test builds a Report from a template, sets texts, lines, pictures or
 * heights by object name, calls prepare(), and then looks up items of PreparedReport by name and
 * page, comparing their rectangles, texts and styles. Positions are written in millimetres inside
 * the 10 mm margins and turned into report units with the helpers below; units are 96 per inch, as
 * the font and rendering checks show. A few tests rasterise a prepared page through ReportRenderer
 * and count dark pixels to see where ink lands.
 */
#include "reports/cardsheettemplate.h"
#include "reports/report.h"
#include "reports/reportlayout.h"
#include "reports/reportrenderer.h"
#include "reports/reportunits.h"
#include "reports/summarytemplate.h"
#include "store/cardfields.h"

#include <QGuiApplication>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Used where an exact conversion is expected, such as page sizes and margins; near() below allows
// 1e-3.
constexpr double kTolerance = 1e-6;

// Converts all four values, so a rectangle written in millimetres can be compared with item
// rectangles in report units.
QRectF mm(double left, double top, double width, double height)
{
    return {ReportUnits::fromMm(left), ReportUnits::fromMm(top), ReportUnits::fromMm(width),
            ReportUnits::fromMm(height)};
}

// A rectangle given inside the margins, on the paper.
QRectF onPaper(const QRectF &insideMargins)
{
    // Template positions are measured from the top-left margin corner; shifting by 10 mm on both
    // axes puts mm(1, 0.5, ...) at 11 mm and 10.5 mm on the paper.
    const double margin = ReportUnits::fromMm(10);
    return insideMargins.translated(margin, margin);
}

// Compares left, top, width and height each within 1e-3 units, so a rectangle of the right size
// that has moved still fails.
bool near(const QRectF &a, const QRectF &b)
{
    return std::abs(a.left() - b.left()) < 1e-3 && std::abs(a.top() - b.top()) < 1e-3
        && std::abs(a.width() - b.width()) < 1e-3 && std::abs(a.height() - b.height()) < 1e-3;
}

// Passed to QVERIFY2 so a failure prints the rectangle actually found.
QString describe(const QRectF &r)
{
    return u"(%1, %2, %3 x %4)"_s.arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

// Gives the item only when exactly one matches, so QVERIFY(item) also fails on duplicates; the
// default page -1 is handed to itemsNamed unchanged.
const PreparedReport::Item *only(const PreparedReport &prepared, const QString &name, int page = -1)
{
    const QList<const PreparedReport::Item *> items = prepared.itemsNamed(name, page);
    return items.size() == 1 ? items.constFirst() : nullptr;
}

QStringList summaryLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(u"Carta %1"_s.arg(i, 3, 10, QLatin1Char('0')).leftJustified(143, u' ') + u"1,00"_s);
    return lines;
}

// The summary fill, as the find and for-sale screens do it.
Report filledSummary(const QStringList &lines)
{
    // Steps in the order the screens take them: texts, clear then append lines, object height of
    // lines × kLinePitch, band height of that plus kBandExtra, then prepare(). With no lines the
    // object is 0 high and the band kBandExtra.
    Report report(SummaryTemplate::create());
    report.setText(u"txtTitolo"_s, u"Riepilogo carte Pokémon in archivio"_s);
    report.setText(u"txtPagina"_s, u"Stampa eseguita in data 05/03/2024 alle ore 09:05:07"_s);
    report.clearLines(u"txtRiepilogo"_s);
    for (const QString &line : lines)
        report.appendLine(u"txtRiepilogo"_s, line);
    const double height = lines.size() * SummaryTemplate::kLinePitch;
    report.setObjectHeight(u"txtRiepilogo"_s, height);
    report.setBandHeight(u"MasterData"_s, height + SummaryTemplate::kBandExtra);
    report.prepare();
    return report;
}

} // namespace

// Slots fall into groups: card sheet layout and fill, summary pagination, pictures, and fonts and
// rendering.
class TestReportLayout final : public QObject
{
    Q_OBJECT

private slots:
    void cardSheetTitleArea_data();
    void cardSheetTitleArea();
    void cardSheetCells_data();
    void cardSheetCells();
    void cardSheetIsOnePortraitPage();
    void fillOrder();
    void fillPrintsTheRecord();
    void unknownNamesChangeNothing();

    void emptySummary();
    void hundredLinesContinueOnTheNextPage();
    void longListsNeverCutALine();
    void prepareDiscardsThePreviousResult();

    void pictureScaledToFit_data();
    void pictureScaledToFit();
    void largePictureIsKeptAtPrintResolution();
    void pictureAboveTheLimitIsRefused();

    void standInFonts_data();
    void standInFonts();
    void renderedSummaryShowsItsBars();
    void longTextStaysOnOneLineInsideItsObject();
    void lineBreaksInAOneLineText_data();
    void lineBreaksInAOneLineText();
    void lineTooWideShowsItsBeginning_data();
    void lineTooWideShowsItsBeginning();
};

void TestReportLayout::cardSheetTitleArea_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QString>("designText");
    // Expected rectangles are in millimetres inside the margins; an empty text means the shape and
    // the picture box carry none in the template.
    QTest::newRow("txtNome") << u"txtNome"_s << mm(1, 0.5, 188, 4) << u"NOME ARCHIVIO"_s;
    QTest::newRow("shpTitolo") << u"shpTitolo"_s << mm(1, 5, 188, 8) << QString();
    QTest::newRow("txtTitolo") << u"txtTitolo"_s << mm(2, 6.2, 186, 6) << u"TITOLO"_s;
    QTest::newRow("imgLogo") << u"imgLogo"_s << mm(1, 16, 188, 121) << QString();
}

// Each object is checked in the template as designed, then on paper after a fill and prepare(),
// and then for the style its name calls for.
void TestReportLayout::cardSheetTitleArea()
{
    QFETCH(QString, name);
    QFETCH(QRectF, rect);
    QFETCH(QString, designText);

    const ReportTemplate design = CardSheetTemplate::create();
    const ReportObject *object = design.findObject(name);
    QVERIFY(object);
    QCOMPARE(object->text(), designText);

    Report report(design);
    report.setText(u"txtTitolo"_s, u"Pikachu"_s);
    report.setText(u"txtNome"_s, u"Collezione"_s);
    report.prepare();
    const PreparedReport::Item *item = only(report.prepared(), name);
    QVERIFY(item);
    QVERIFY2(near(item->rect, onPaper(rect)), qPrintable(describe(item->rect)));

    // Royal blue is both the fill and the frame of the title bar.
    const QColor royalBlue(65, 105, 225);
    if (name == u"shpTitolo") {
        QCOMPARE(item->object.fill, royalBlue);
        QCOMPARE(item->object.frame, royalBlue);
    } else if (name == u"txtTitolo") {
        QCOMPARE(item->object.text(), u"Pikachu"_s);
        QCOMPARE(item->object.fontFamily, u"Arial"_s);
        QCOMPARE(item->object.pointSize, 12.0);
        QCOMPARE(item->object.textColor, QColor(Qt::white));
        QCOMPARE(item->object.alignment, Qt::AlignCenter);
    } else if (name == u"txtNome") {
        QCOMPARE(item->object.text(), u"Collezione"_s);
        QCOMPARE(item->object.pointSize, 7.0);
        QCOMPARE(item->object.alignment, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void TestReportLayout::cardSheetCells_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("w");
    // Per field: top y, left x and width in millimetres of its cell; rows are 14 mm apart, from
    // 139 to 265, and each row is named after the value object.
    const struct
    {
        double y, x, w;
        const char16_t *caption, *value;
    } cells[] = {
        {139, 1, 93, u"SET", u"txtTipologia"},
        {139, 96, 93, u"TIPO CARTA", u"txtEditore"},
        {153, 1, 44, u"ANNO DI USCITA", u"txtAnno"},
        {153, 47, 47, u"LINGUA", u"txtDimensioni"},
        {153, 96, 93, u"NUMERO CARTA", u"txtSerie"},
        {167, 1, 93, u"NUMERO POKEDEX", u"txtCarta"},
        {167, 96, 93, u"RARITA'", u"txtRarita"},
        {181, 1, 188, u"DESCRIZIONE CARTA", u"txtDescrizione"},
        {195, 1, 93, u"EVOLVE DA", u"txtMittente"},
        {195, 96, 93, u"STADIO", u"txtIndirizzoMit"},
        {209, 1, 93, u"COMBATTIMENTO", u"txtDestinatario"},
        {209, 96, 93, u"DIFESA", u"txtIndirizzoDes"},
        {223, 1, 44, u"ENERGIA", u"txtFrancobollo"},
        {223, 47, 47, u"VALORE DI MERCATO", u"txtValore"},
        {223, 96, 93, u"EFFETTO", u"txtTimbro"},
        {237, 1, 188, u"TESTO CARTA", u"txtTesto"},
        {251, 1, 44, u"PUNTI SALUTE (PS)", u"txtData"},
        {251, 47, 47, u"STATO CONSERVAZIONE", u"txtStato"},
        {251, 96, 93, u"LUOGO CONSERVAZIONE", u"txtLuogo"},
        {265, 1, 188, u"NOTE", u"txtNote"},
    };
    for (const auto &cell : cells) {
        const QString value = QString::fromUtf16(cell.value);
        QTest::newRow(qPrintable(value)) << value << QString::fromUtf16(cell.caption) << cell.x << cell.y << cell.w;
    }
}

// Every part is placed from the cell's x, y and w: header bar (x, y, w, 4.8), caption inset 1 mm
// (w − 2 wide, 3.6 high), box from y + 5 and 6 high, value text inset 1 mm at y + 6.4 and 4 high.
// For txtNote at y = 265 the box spans 270 to 276 mm and the text 271.4 to 275.4 mm.
void TestReportLayout::cardSheetCells()
{
    QFETCH(QString, value);
    QFETCH(QString, caption);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, w);

    Report report(CardSheetTemplate::create());
    // Every value object in the table accepts a text.
    QCOMPARE(report.setText(value, u"valore di " + value), Report::Outcome::Done);
    report.prepare();
    const PreparedReport &prepared = report.prepared();

    const QColor royalBlue(65, 105, 225);
    const PreparedReport::Item *header = only(prepared, CardSheetTemplate::headerName(value));
    QVERIFY(header);
    QCOMPARE(header->object.kind, ReportObject::Kind::Rectangle);
    QVERIFY2(near(header->rect, onPaper(mm(x, y, w, 4.8))), qPrintable(describe(header->rect)));
    QCOMPARE(header->object.fill, royalBlue);

    const PreparedReport::Item *label = only(prepared, CardSheetTemplate::captionName(value));
    QVERIFY(label);
    QVERIFY2(near(label->rect, onPaper(mm(x + 1, y + 1, w - 2, 3.6))), qPrintable(describe(label->rect)));
    QCOMPARE(label->object.text(), caption);
    QVERIFY(label->object.bold);
    QCOMPARE(label->object.pointSize, 8.0);
    QCOMPARE(label->object.textColor, QColor(Qt::white));

    const PreparedReport::Item *box = only(prepared, CardSheetTemplate::boxName(value));
    QVERIFY(box);
    QVERIFY2(near(box->rect, onPaper(mm(x, y + 5, w, 6))), qPrintable(describe(box->rect)));
    // An invalid fill colour means the box is not filled; only its black frame is drawn.
    QVERIFY(!box->object.fill.isValid());
    QCOMPARE(box->object.frame, QColor(Qt::black));

    const PreparedReport::Item *text = only(prepared, value);
    QVERIFY(text);
    QVERIFY2(near(text->rect, onPaper(mm(x + 1, y + 6.4, w - 2, 4))), qPrintable(describe(text->rect)));
    QCOMPARE(text->object.text(), u"valore di " + value);
    QCOMPARE(text->object.fontFamily, u"Arial"_s);
    QCOMPARE(text->object.pointSize, 8.0);
    QVERIFY(!text->object.bold);
    QCOMPARE(text->object.alignment, Qt::AlignLeft | Qt::AlignVCenter);
}

// A4 portrait is 210 × 297 mm, and the bottom margin lies at 297 − 10 = 287 mm; the last box ends
// at 276 mm inside the margins, 286 mm on paper.
void TestReportLayout::cardSheetIsOnePortraitPage()
{
    Report report(CardSheetTemplate::create());
    report.setOrientation(QPageLayout::Portrait);
    report.prepare();
    const PreparedReport &prepared = report.prepared();
    QCOMPARE(prepared.pages.size(), 1);
    QCOMPARE(prepared.orientation, QPageLayout::Portrait);
    QVERIFY(std::abs(prepared.pageSize.width() - ReportUnits::fromMm(210)) < kTolerance);
    QVERIFY(std::abs(prepared.pageSize.height() - ReportUnits::fromMm(297)) < kTolerance);
    // 4 title objects and 4 parts for each of the 20 cells.
    QCOMPARE(prepared.pages.constFirst().items.size(), 4 + 20 * 4);
    // Nothing reaches past the bottom margin.
    for (const PreparedReport::Item &item : prepared.pages.constFirst().items)
        QVERIFY2(item.rect.bottom() <= ReportUnits::fromMm(287) + kTolerance, qPrintable(item.object.name));
}

void TestReportLayout::fillOrder()
{
    const QList<CardSheetTemplate::Source> &order = CardSheetTemplate::fillOrder();
    QStringList objects;
    for (const CardSheetTemplate::Source &source : order) {
        // The objects are gathered in fill order so the exact order can be compared below.
        objects.append(source.object);
        // Each field's object is named as the editor's box of that field; the
        // catalog name's has no field.
        if (source.object == u"txtNome")
            QVERIFY(!source.field);
        else
            QCOMPARE(CardFields::controlName(source.field.value()), source.object);
    }
    // The expected order: title, catalog name, then the fields as the editor lists them.
    QCOMPARE(objects, (QStringList{u"txtTitolo"_s,       u"txtNome"_s,         u"txtTipologia"_s,    u"txtEditore"_s,
                                   u"txtSerie"_s,        u"txtDescrizione"_s,  u"txtAnno"_s,         u"txtValore"_s,
                                   u"txtDimensioni"_s,   u"txtCarta"_s,        u"txtRarita"_s,       u"txtMittente"_s,
                                   u"txtIndirizzoMit"_s, u"txtDestinatario"_s, u"txtIndirizzoDes"_s, u"txtTesto"_s,
                                   u"txtData"_s,         u"txtFrancobollo"_s,  u"txtTimbro"_s,       u"txtStato"_s,
                                   u"txtLuogo"_s,        u"txtNote"_s}));
    // Every one of them is a text object of the template.
    const ReportTemplate design = CardSheetTemplate::create();
    // An object missing from the template or of another kind fails here with its name.
    for (const QString &name : objects) {
        const ReportObject *object = design.findObject(name);
        QVERIFY2(object && object->kind == ReportObject::Kind::Text, qPrintable(name));
    }
}

// Every text object shows its own field of the record as stored (trimmed),
// the catalog name above the title bar, the photo in its box; nothing else
// of the record (for-sale flag, attachments) is printed.
void TestReportLayout::fillPrintsTheRecord()
{
    TScheda card;
    // Every field, the non-text ones too, gets a padded text, so trimming and what is left off the
    // sheet can both be seen.
    for (int field = TScheda::Titolo; field < TScheda::FieldCount; ++field)
        card.setText(TScheda::Field(field), u"  campo %1  "_s.arg(field));
    // 300 × 200 pixels, so a ratio of 1.5 can be checked after the fill.
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    Report report(CardSheetTemplate::create());
    // Landscape is asked for before the fill, yet the checks below expect a portrait sheet.
    report.setOrientation(QPageLayout::Landscape);

    QCOMPARE(CardSheetTemplate::fill(report, card, u" Kanto "_s, photo), Report::Outcome::Done);

    const PreparedReport &prepared = report.prepared();
    QCOMPARE(prepared.pages.size(), 1);
    QCOMPARE(prepared.orientation, QPageLayout::Portrait);
    // The catalog name is trimmed like the fields.
    QCOMPARE(only(prepared, u"txtNome"_s)->object.lines, QStringList{u"Kanto"_s});
    for (int field = TScheda::Titolo; field < TScheda::TextFieldCount; ++field) {
        const QString object = CardFields::controlName(TScheda::Field(field));
        // As stored: the year holds four characters.
        const QString stored = u"campo %1"_s.arg(field).left(TScheda::capacity(TScheda::Field(field)));
        QCOMPARE(only(prepared, object)->object.lines, QStringList{stored});
    }
    QStringList printed;
    for (const PreparedReport::Item &item : prepared.pages.constFirst().items)
        printed += item.object.lines;
    // Fields from InVendita up to FieldCount are not text fields; none of their texts may appear
    // in any printed line.
    for (int field = TScheda::InVendita; field < TScheda::FieldCount; ++field)
        QVERIFY2(!printed.contains(u"campo %1"_s.arg(field)), qPrintable(TScheda::fieldName(TScheda::Field(field))));
    // The picture keeps the photo's colour and its 1.5 proportions.
    const QImage picture = only(prepared, CardSheetTemplate::photoObject())->object.picture;
    QCOMPARE(picture.pixelColor(4, 4), QColor(Qt::darkCyan));
    QCOMPARE(double(picture.width()) / picture.height(), 1.5);

    // A photo larger than the engine takes stops it.
    report.setMaxPicturePixels(100);
    QCOMPARE(CardSheetTemplate::fill(report, card, u"Kanto"_s, photo), Report::Outcome::PictureTooLarge);
}

// Each call names something that is missing or of the wrong kind: no txtNessuno, a shape for
// lines, a text object for a picture, and a band the card sheet lacks. The template text stays as
// designed.
void TestReportLayout::unknownNamesChangeNothing()
{
    Report report(CardSheetTemplate::create());
    QCOMPARE(report.setText(u"txtNessuno"_s, u"x"_s), Report::Outcome::NoSuchObject);
    QCOMPARE(report.appendLine(u"shpTitolo"_s, u"x"_s), Report::Outcome::NoSuchObject);
    QCOMPARE(report.setPicture(u"txtTitolo"_s, QImage(10, 10, QImage::Format_RGB32)), Report::Outcome::NoSuchObject);
    QCOMPARE(report.setBandHeight(u"MasterData"_s, 10), Report::Outcome::NoSuchObject);
    QCOMPARE(report.findObject(u"txtTitolo"_s)->text(), u"TITOLO"_s);
    // Texts are taken literally, brackets and all.
    QCOMPARE(report.setText(u"txtNote"_s, u"[DATE] [Page#]"_s), Report::Outcome::Done);
    report.prepare();
    QCOMPARE(only(report.prepared(), u"txtNote"_s)->object.text(), u"[DATE] [Page#]"_s);
}

// With no lines the summary still gives one landscape page, 297 mm wide, with the title, an empty
// band and the date line.
void TestReportLayout::emptySummary()
{
    const Report report = filledSummary({});
    const PreparedReport &prepared = report.prepared();
    QCOMPARE(prepared.pages.size(), 1);
    QCOMPARE(prepared.orientation, QPageLayout::Landscape);
    QVERIFY(std::abs(prepared.pageSize.width() - ReportUnits::fromMm(297)) < kTolerance);

    const PreparedReport::Item *title = only(prepared, u"txtTitolo"_s);
    QVERIFY(title);
    QVERIFY2(near(title->rect, onPaper(mm(2, 1, 273, 5))), qPrintable(describe(title->rect)));
    QCOMPARE(title->object.text(), u"Riepilogo carte Pokémon in archivio"_s);
    // Slate grey fill of the title bar.
    QCOMPARE(title->object.fill, QColor(112, 128, 144));

    // The band: no lines, 10 units high; the date line right after it.
    const PreparedReport::Item *lines = only(prepared, u"txtRiepilogo"_s);
    QVERIFY(lines);
    QVERIFY(lines->object.lines.isEmpty());
    QCOMPARE(lines->rect.height(), 0.0);
    // The band starts 8 mm under the top margin: 10 + 8 = 18 mm on the paper.
    const double bandTop = ReportUnits::fromMm(10 + 8);
    QVERIFY(std::abs(lines->rect.top() - bandTop) < kTolerance);

    const PreparedReport::Item *footer = only(prepared, u"txtPagina"_s);
    QVERIFY(footer);
    // The date line sits 3 mm from the left margin and 2 mm below the band, whose bottom is 10
    // units (not millimetres) under its top.
    const QRectF expected = mm(3, 2, 272, 5).translated(ReportUnits::fromMm(10), bandTop + 10);
    QVERIFY2(near(footer->rect, expected), qPrintable(describe(footer->rect)));
    QCOMPARE(footer->object.text(), u"Stampa eseguita in data 05/03/2024 alle ore 09:05:07"_s);
}

void TestReportLayout::hundredLinesContinueOnTheNextPage()
{
    // One hundred lines are more than one landscape page holds, so they split over two.
    QStringList lines = summaryLines(100);
    const Report report = filledSummary(lines);
    const PreparedReport &prepared = report.prepared();
    QCOMPARE(prepared.pages.size(), 2);

    // Title on the first page only, the date line on the last only.
    QVERIFY(only(prepared, u"txtTitolo"_s, 0));
    QVERIFY(prepared.itemsNamed(u"txtTitolo"_s, 1).isEmpty());
    QVERIFY(prepared.itemsNamed(u"txtPagina"_s, 0).isEmpty());
    const PreparedReport::Item *footer = only(prepared, u"txtPagina"_s, 1);
    QVERIFY(footer);

    const PreparedReport::Item *first = only(prepared, u"txtRiepilogo"_s, 0);
    const PreparedReport::Item *second = only(prepared, u"txtRiepilogo"_s, 1);
    QVERIFY(first && second);
    // In order, none lost, none twice.
    QCOMPARE(first->object.lines + second->object.lines, lines);

    // The first page is filled down to the bottom margin with whole lines.
    const double bottom = ReportUnits::fromMm(200);
    const double pitch = SummaryTemplate::kLinePitch;
    QVERIFY(first->rect.bottom() <= bottom + kTolerance);
    // Whole lines only: one more pitch would have crossed the margin.
    QVERIFY(first->rect.bottom() + pitch > bottom);
    QVERIFY(std::abs(first->rect.height() - first->object.lines.size() * pitch) < 1e-3);
    // The rest starts at the top margin of the second page.
    QVERIFY(std::abs(second->rect.top() - ReportUnits::fromMm(10)) < kTolerance);
    QVERIFY(std::abs(second->rect.height() - second->object.lines.size() * pitch) < 1e-3);
    // The date line follows the last line, after the band's 10 units.
    QVERIFY(std::abs(footer->rect.top() - (second->rect.bottom() + 10 + ReportUnits::fromMm(2))) < 1e-3);
}

void TestReportLayout::longListsNeverCutALine()
{
    // A thousand lines span many pages; every part must end above the bottom margin and the parts
    // together must equal the input.
    const QStringList lines = summaryLines(1000);
    const Report report = filledSummary(lines);
    const PreparedReport &prepared = report.prepared();
    QStringList printed;
    for (int page = 0; page < prepared.pages.size(); ++page) {
        for (const PreparedReport::Item *item : prepared.itemsNamed(u"txtRiepilogo"_s, page)) {
            printed += item->object.lines;
            QVERIFY(item->rect.bottom() <= ReportUnits::fromMm(200) + kTolerance);
        }
    }
    QCOMPARE(printed, lines);
    // Exactly one date line, and it is on the last page.
    QCOMPARE(prepared.itemsNamed(u"txtPagina"_s).size(), 1);
    QVERIFY(only(prepared, u"txtPagina"_s, int(prepared.pages.size()) - 1));
}

void TestReportLayout::prepareDiscardsThePreviousResult()
{
    // Two pages from the first prepare(); after shrinking to one line, the next prepare() must
    // replace the result, leaving one page.
    Report report = filledSummary(summaryLines(100));
    QCOMPARE(report.prepared().pages.size(), 2);
    report.clearLines(u"txtRiepilogo"_s);
    report.appendLine(u"txtRiepilogo"_s, u"una sola riga"_s);
    report.setObjectHeight(u"txtRiepilogo"_s, SummaryTemplate::kLinePitch);
    report.setBandHeight(u"MasterData"_s, SummaryTemplate::kLinePitch + SummaryTemplate::kBandExtra);
    report.prepare();
    QCOMPARE(report.prepared().pages.size(), 1);
    QCOMPARE(report.prepared().itemsNamed(u"txtRiepilogo"_s).constFirst()->object.lines,
             QStringList{u"una sola riga"_s});
}

void TestReportLayout::pictureScaledToFit_data()
{
    QTest::addColumn<QSize>("pixels");
    // Wider than the box, taller, smaller, and the same 188:121 ratio as the box itself.
    QTest::newRow("12 megapixel landscape") << QSize(4000, 3000);
    QTest::newRow("tall portrait") << QSize(1200, 4000);
    QTest::newRow("small") << QSize(120, 90);
    QTest::newRow("exact shape of the box") << QSize(1880, 1210);
}

// The box stays where the template puts it while pictureRect is letterboxed inside it: 4000 × 3000
// has ratio 1.33 against the box's 1.55, so it fills the 121 mm height, is 161.3 mm wide and
// leaves 13.3 mm at each side. Small pictures must grow until they touch too.
void TestReportLayout::pictureScaledToFit()
{
    QFETCH(QSize, pixels);
    QImage picture(pixels, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);

    Report report(CardSheetTemplate::create());
    QCOMPARE(report.setPicture(u"imgLogo"_s, picture), Report::Outcome::Done);
    report.prepare();
    const PreparedReport::Item *item = only(report.prepared(), u"imgLogo"_s);
    QVERIFY(item);
    const QRectF box = onPaper(mm(1, 16, 188, 121));
    QVERIFY(near(item->rect, box));
    const QRectF drawn = item->pictureRect;
    // Inside the box, centred, touching two opposite sides, proportions kept.
    QVERIFY2(box.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(drawn), qPrintable(describe(drawn)));
    QVERIFY(std::abs(drawn.center().x() - box.center().x()) < 1e-6);
    QVERIFY(std::abs(drawn.center().y() - box.center().y()) < 1e-6);
    QVERIFY(std::abs(drawn.width() - box.width()) < 1e-6 || std::abs(drawn.height() - box.height()) < 1e-6);
    const double ratio = double(pixels.width()) / pixels.height();
    QVERIFY(std::abs(drawn.width() / drawn.height() - ratio) < 0.01);
}

// 188 mm at 300 dpi is 188 / 25.4 × 300 ≈ 2220.5 pixels. For 4000 × 3000 the height limit binds:
// 1430 high and about 1907 wide.
void TestReportLayout::largePictureIsKeptAtPrintResolution()
{
    QImage picture(4000, 3000, QImage::Format_RGB32);
    picture.fill(Qt::red);
    Report report(CardSheetTemplate::create());
    QCOMPARE(report.setPicture(u"imgLogo"_s, picture), Report::Outcome::Done);
    const QImage kept = report.findObject(u"imgLogo"_s)->picture;
    // 188 x 121 mm at 300 dpi is about 2221 x 1430 pixels.
    QVERIFY(kept.width() <= 2221 && kept.height() <= 1430);
    QVERIFY(kept.width() == 2221 || kept.height() == 1430);
    QCOMPARE(kept.pixelColor(10, 10), QColor(Qt::red));
    // A small picture is kept as it is.
    QImage small(200, 100, QImage::Format_RGB32);
    small.fill(Qt::blue);
    report.setPicture(u"imgLogo"_s, small);
    // 200 × 100 is under both limits and comes back equal to what was set.
    QCOMPARE(report.findObject(u"imgLogo"_s)->picture, small);
}

// The limit is 50 × 50 = 2500 pixels; 60 × 50 = 3000 is refused and the earlier 100 × 100 picture,
// set before the limit, stays.
void TestReportLayout::pictureAboveTheLimitIsRefused()
{
    Report report(CardSheetTemplate::create());
    QImage first(100, 100, QImage::Format_RGB32);
    first.fill(Qt::blue);
    QCOMPARE(report.setPicture(u"imgLogo"_s, first), Report::Outcome::Done);
    report.setMaxPicturePixels(50 * 50);
    QCOMPARE(report.setPicture(u"imgLogo"_s, QImage(60, 50, QImage::Format_RGB32)), Report::Outcome::PictureTooLarge);
    QCOMPARE(report.findObject(u"imgLogo"_s)->picture, first);
}

void TestReportLayout::standInFonts_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("acceptable");
    // Each family with the replacements accepted when it is not installed.
    QTest::newRow("Arial") << u"Arial"_s << QStringList{u"Arial"_s, u"Liberation Sans"_s};
    QTest::newRow("Courier New") << u"Courier New"_s << QStringList{u"Courier New"_s, u"Liberation Mono"_s};
    QTest::newRow("Verdana") << u"Verdana"_s << QStringList{u"Verdana"_s, u"DejaVu Sans"_s};
}

void TestReportLayout::standInFonts()
{
    QFETCH(QString, family);
    QFETCH(QStringList, acceptable);
    ReportObject text;
    text.fontFamily = family;
    text.pointSize = 8;
    // QFontInfo reports the family the font resolved to on this system.
    const QFont font = ReportLayout::font(text);
    QVERIFY2(acceptable.contains(QFontInfo(font).family()), qPrintable(QFontInfo(font).family()));
    // 8 points are 10.67 units at any device resolution.
    QCOMPARE(ReportLayout::font(text, 1200).pointSizeF(), 8.0 * 96 / 1200);
}

void TestReportLayout::renderedSummaryShowsItsBars()
{
    const Report report = filledSummary(summaryLines(3));
    // At scale 1.0 one pixel is one unit, so A4 landscape is 1123 × 794 pixels.
    const QImage page = ReportRenderer::pageImage(report.prepared(), 0, 1.0);
    QCOMPARE(page.size(), QSize(1123, 794));
    const QColor slateGrey(112, 128, 144);
    // Left end of the title bar (no text there) and the paper beside it.
    const QPoint inTitle = onPaper(mm(4, 3, 1, 1)).center().toPoint();
    QCOMPARE(page.pixelColor(inTitle), slateGrey);
    // 0.5 to 1.5 mm from the margin is left of the bar, which starts at 2 mm, so it must be bare
    // paper.
    QCOMPARE(page.pixelColor(onPaper(mm(0.5, 3, 1, 1)).center().toPoint()), QColor(Qt::white));
    // Some ink on the first summary line.
    const QRect firstLine = onPaper(mm(3, 8, 40, 3.3)).toRect();
    bool ink = false;
    for (int y = firstLine.top(); y <= firstLine.bottom() && !ink; ++y)
        for (int x = firstLine.left(); x <= firstLine.right() && !ink; ++x)
            ink = qGray(page.pixel(x, y)) < 100;
    QVERIFY(ink);
}

void TestReportLayout::longTextStaysOnOneLineInsideItsObject()
{
    Report report(CardSheetTemplate::create());
    // The last cell: only paper below it and to its right.
    report.setText(u"txtNote"_s, QString(u"Nota lunghissima "_s).repeated(30));
    report.prepare();
    // Two pixels per unit; dark() maps a millimetre area inside the margins to page pixels and
    // counts pixels darker than 160.
    const double scale = 2.0;
    const QImage page = ReportRenderer::pageImage(report.prepared(), 0, scale);
    QVERIFY(!page.isNull());
    auto dark = [&](const QRectF &areaMm) {
        const QRect area =
            QRectF(onPaper(mm(areaMm.x(), areaMm.y(), areaMm.width(), areaMm.height())).topLeft() * scale,
                   onPaper(mm(areaMm.x(), areaMm.y(), areaMm.width(), areaMm.height())).size() * scale)
                .toRect();
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += qGray(page.pixel(x, y)) < 160;
        return count;
    };
    // Ink in the value box, none under it (no second line) and none beyond
    // the box's right side.
    QVERIFY(dark(QRectF(2, 271.5, 100, 3)) > 0);
    QVERIFY2(dark(QRectF(0, 276.6, 190, 10)) == 0, "text below the note's box");
    QVERIFY2(dark(QRectF(189.5, 265, 9.5, 12)) == 0, "text beyond the note's box");
}

void TestReportLayout::lineBreaksInAOneLineText_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // A card field written by another program may hold line breaks.
    QTest::newRow("LF") << u"txtNote"_s << u"Prima riga\nSeconda riga"_s << QStringList{u"Prima riga Seconda riga"_s};
    QTest::newRow("CR LF") << u"txtTesto"_s << u"Prima riga\r\nSeconda riga"_s
                           << QStringList{u"Prima riga Seconda riga"_s};
    QTest::newRow("CR") << u"txtTitolo"_s << u"Pikachu\rVolante"_s << QStringList{u"Pikachu Volante"_s};
    QTest::newRow("two LF") << u"txtNome"_s << u"a\n\nb"_s << QStringList{u"a  b"_s};
}

// A one-line object prints a text with line breaks on its one line, each
// break a blank: never as clipped lines on top of one another.
void TestReportLayout::lineBreaksInAOneLineText()
{
    QFETCH(QString, object);
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    Report report(CardSheetTemplate::create());
    QCOMPARE(report.setText(object, text), Report::Outcome::Done);
    report.prepare();
    QCOMPARE(only(report.prepared(), object)->object.lines, lines);

    // The summary's own one-line objects alike; its list keeps its lines.
    Report summary(SummaryTemplate::create());
    summary.setText(u"txtTitolo"_s, text);
    summary.setText(u"txtRiepilogo"_s, u"uno\ndue"_s);
    QCOMPARE(summary.findObject(u"txtTitolo"_s)->lines.size(), 1);
    QCOMPARE(summary.findObject(u"txtRiepilogo"_s)->lines, (QStringList{u"uno"_s, u"due"_s}));
}

void TestReportLayout::lineTooWideShowsItsBeginning_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("fits");
    // Alignments are stored as int and turned back into Qt::Alignment in the test.
    const int centred = Qt::AlignHCenter | Qt::AlignVCenter;
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    const QString longName = u"Charizard VMAX Gigantamax Rainbow Rare Secret Full Art Shiny Vault Edizione Speciale "
                             u"Giapponese con bordo dorato"_s;
    QTest::newRow("short, centred") << u"Charizard"_s << centred << true;
    QTest::newRow("long, centred") << longName << centred << false;
    QTest::newRow("short, left") << u"Base"_s << left << true;
    QTest::newRow("long, left") << longName << left << false;
}

// The card name in the title bar (centred): a name too long for the bar
// prints its beginning, from the left edge, with "…" at the right edge.
void TestReportLayout::lineTooWideShowsItsBeginning()
{
    QFETCH(QString, line);
    QFETCH(int, alignment);
    QFETCH(bool, fits);
    const ReportTemplate sheet = CardSheetTemplate::create();
    const ReportObject *title = sheet.findObject(u"txtTitolo"_s);
    QVERIFY(title);
    QImage device(10, 10, QImage::Format_RGB32);
    const double dpi = 300;
    device.setDotsPerMeterX(qRound(dpi / 0.0254));
    device.setDotsPerMeterY(qRound(dpi / 0.0254));
    const QFontMetricsF metrics(ReportLayout::font(*title, dpi), &device);

    const ReportLayout::FittedLine fitted =
        ReportLayout::fitLine(line, title->rect.width(), Qt::Alignment(alignment), metrics);
    // Fitted or cut, the text never runs wider than the object.
    QVERIFY(metrics.horizontalAdvance(fitted.text) <= title->rect.width() + 1e-6);
    if (fits) {
        QCOMPARE(fitted.text, line);
        // A line that fits keeps the horizontal part of the requested alignment, for instance
        // AlignHCenter when centred.
        QCOMPARE(fitted.horizontal, Qt::Alignment(alignment) & Qt::AlignHorizontal_Mask);
        return;
    }
    // A cut line is drawn from the left edge, ends in the ellipsis, and everything before the
    // ellipsis is a prefix of the original.
    QCOMPARE(fitted.horizontal, Qt::AlignLeft);
    QVERIFY2(fitted.text.endsWith(u'…'), qPrintable(fitted.text));
    QVERIFY2(fitted.text.startsWith(u"Charizard VMAX Gigantamax"_s), qPrintable(fitted.text));
    QVERIFY(line.startsWith(fitted.text.chopped(1)));
}

// Creates the application object that QPainter text and font matching need, then runs every slot.
QTEST_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"
