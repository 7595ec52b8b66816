/*
 * Builds the "Scheda Carta" template from page objects placed in millimetres, and fills it for one
 * card. create() lays out the catalog-name line, the title bar and the photo, then four objects
 * for each entry of kCells: a blue header bar, a bold white caption, a framed box and the value
 * text. fill() sets the photo and then each Source of fillOrder() through Report, and prepares the
 * layout. The value-object names in kCells tie the two halves together. headerName(),
 * captionName() and boxName() derive a cell's other object names from them.
 */
#include "reports/cardsheettemplate.h"

#include "base/text.h"
#include "reports/reportunits.h"

namespace CardSheetTemplate {

namespace {

using ReportUnits::fromMm;

const QColor kRoyalBlue(65, 105, 225);
const QString kArial = QStringLiteral("Arial");

// Converts a rectangle given in millimetres to template units through ReportUnits::fromMm.
QRectF mm(double left, double top, double width, double height)
{
    return {fromMm(left), fromMm(top), fromMm(width), fromMm(height)};
}

ReportObject rectangle(const QString &name, const QRectF &rect, const QColor &fill, const QColor &frame)
{
    ReportObject object;
    object.kind = ReportObject::Kind::Rectangle;
    object.name = name;
    object.rect = rect;
    object.fill = fill;
    object.frame = frame;
    return object;
}

ReportObject text(const QString &name, const QRectF &rect, double points, bool bold, const QColor &colour,
                  Qt::Alignment alignment, const QString &designText = {})
{
    ReportObject object;
    object.kind = ReportObject::Kind::Text;
    object.name = name;
    object.rect = rect;
    object.fontFamily = kArial;
    object.pointSize = points;
    object.bold = bold;
    object.textColor = colour;
    object.alignment = alignment;
    // Design text is stored only when given, so value objects start with no lines.
    if (!designText.isEmpty())
        object.lines = QStringList{designText};
    return object;
}

// y and x are the cell's top and left in millimetres from the printable area's corner, and w is
// its width. caption is the header text, and value is the name of the text object that receives
// field. Rows are 14 mm apart.
struct Cell
{
    double y;
    double x;
    double w;
    const char16_t *caption;
    const char16_t *value;
    TScheda::Field field;
};

// Full width x = 1, w = 188; halves 1/93 and 96/93; thirds 1/44, 47/47, 96/93.
// Each value object is named as the editor's box of its field.
const Cell kCells[] = {
    {139, 1, 93, u"SET", u"txtTipologia", TScheda::Tipologia},
    {139, 96, 93, u"TIPO CARTA", u"txtEditore", TScheda::Editore},
    {153, 1, 44, u"ANNO DI USCITA", u"txtAnno", TScheda::Anno},
    {153, 47, 47, u"LINGUA", u"txtDimensioni", TScheda::Dimensioni},
    {153, 96, 93, u"NUMERO CARTA", u"txtSerie", TScheda::Serie},
    {167, 1, 93, u"NUMERO POKEDEX", u"txtCarta", TScheda::Carta},
    {167, 96, 93, u"RARITA'", u"txtRarita", TScheda::Rarita},
    {181, 1, 188, u"DESCRIZIONE CARTA", u"txtDescrizione", TScheda::Descrizione},
    {195, 1, 93, u"EVOLVE DA", u"txtMittente", TScheda::Mittente},
    {195, 96, 93, u"STADIO", u"txtIndirizzoMit", TScheda::IndirizzoMit},
    {209, 1, 93, u"COMBATTIMENTO", u"txtDestinatario", TScheda::Destinatario},
    {209, 96, 93, u"DIFESA", u"txtIndirizzoDes", TScheda::IndirizzoDes},
    {223, 1, 44, u"ENERGIA", u"txtFrancobollo", TScheda::Francobollo},
    {223, 47, 47, u"VALORE DI MERCATO", u"txtValore", TScheda::Valore},
    {223, 96, 93, u"EFFETTO", u"txtTimbro", TScheda::Timbro},
    {237, 1, 188, u"TESTO CARTA", u"txtTesto", TScheda::Testo},
    {251, 1, 44, u"PUNTI SALUTE (PS)", u"txtData", TScheda::Data},
    {251, 47, 47, u"STATO CONSERVAZIONE", u"txtStato", TScheda::Stato},
    {251, 96, 93, u"LUOGO CONSERVAZIONE", u"txtLuogo", TScheda::Luogo},
    {265, 1, 188, u"NOTE", u"txtNote", TScheda::Note},
};

// Drops a leading "txt", so "txtAnno" becomes "Anno". A name without that prefix is used whole.
QString stem(const QString &valueObject)
{
    return valueObject.startsWith(u"txt") ? valueObject.mid(3) : valueObject;
}

} // namespace

// "txtAnno" gives "shpAnno".
QString headerName(const QString &valueObject)
{
    return u"shp" + stem(valueObject);
}

QString captionName(const QString &valueObject)
{
    // "txtAnno" gives "lblAnno".
    return u"lbl" + stem(valueObject);
}

QString boxName(const QString &valueObject)
{
    // "txtAnno" gives "shpRiquadroAnno".
    return u"shpRiquadro" + stem(valueObject);
}

ReportTemplate create()
{
    ReportTemplate design;
    design.name = QStringLiteral("Scheda Carta");
    // A4 in millimetres with a 10 mm margin on every side.
    design.paperMm = QSizeF(210, 297);
    design.orientation = QPageLayout::Portrait;
    design.marginMm = 10;

    const Qt::Alignment leftMiddle = Qt::AlignLeft | Qt::AlignVCenter;
    QList<ReportObject> &objects = design.pageObjects;
    // The catalog name sits in a 4 mm line above the 8 mm title bar, which starts at 5 mm. The
    // title text is drawn in white inside the bar, 1.2 mm below its top.
    objects.append(text(QStringLiteral("txtNome"), mm(1, 0.5, 188, 4), 7, false, Qt::black, leftMiddle,
                        QStringLiteral("NOME ARCHIVIO")));
    objects.append(rectangle(QStringLiteral("shpTitolo"), mm(1, 5, 188, 8), kRoyalBlue, kRoyalBlue));
    objects.append(text(QStringLiteral("txtTitolo"), mm(2, 6.2, 186, 6), 12, false, Qt::white, Qt::AlignCenter,
                        QStringLiteral("TITOLO")));
    ReportObject photo;
    photo.kind = ReportObject::Kind::Picture;
    photo.name = photoObject();
    // The photo fills the 121 mm between the end of the title bar at 13 mm and the first row of
    // cells at 139 mm, leaving small gaps on both sides.
    photo.rect = mm(1, 16, 188, 121);
    objects.append(photo);

    for (const Cell &cell : kCells) {
        const QString value = QString::fromUtf16(cell.value);
        // Each cell is 11 mm tall: a 4.8 mm header bar at y, the caption 1 mm inside it, a framed
        // box from y + 5 to y + 11, and the value text 1.4 mm inside the box. For y = 139 the box
        // runs from 144 to 150 mm.
        objects.append(rectangle(headerName(value), mm(cell.x, cell.y, cell.w, 4.8), kRoyalBlue, kRoyalBlue));
        objects.append(text(captionName(value), mm(cell.x + 1, cell.y + 1, cell.w - 2, 3.6), 8, true, Qt::white,
                            leftMiddle, QString::fromUtf16(cell.caption)));
        ReportObject box = rectangle(boxName(value), mm(cell.x, cell.y + 5, cell.w, 6), QColor(), Qt::black);
        box.frameWidth = 0.75;
        objects.append(box);
        objects.append(text(value, mm(cell.x + 1, cell.y + 6.4, cell.w - 2, 4), 8, false, Qt::black, leftMiddle));
    }
    return design;
}

const QList<Source> &fillOrder()
{
    // The list is built once, on the first call, and kept from then on.
    static const QList<Source> order = [] {
        QList<Source> list;
        // The title, the catalog name, then the cells in the record's order.
        list.append({QStringLiteral("txtTitolo"), TScheda::Titolo});
        list.append({QStringLiteral("txtNome"), std::nullopt});
        // Walks the field numbers from Tipologia to Note and picks the cells of each, so the fill
        // follows the field enumeration and not the table's order. A field with no cell is
        // skipped, and a field listed twice would appear twice.
        for (int field = TScheda::Tipologia; field <= TScheda::Note; ++field) {
            for (const Cell &cell : kCells) {
                if (cell.field == field)
                    list.append({QString::fromUtf16(cell.value), cell.field});
            }
        }
        return list;
    }();
    return order;
}

Report::Outcome fill(Report &report, const TScheda &card, const QString &catalogName, const QImage &photo)
{
    report.setOrientation(QPageLayout::Portrait);
    // The photo is set first. A refusal stops the fill before any text is set, and that outcome is
    // returned unchanged.
    if (const Report::Outcome placed = report.setPicture(photoObject(), photo); placed != Report::Outcome::Done)
        return placed;
    for (const Source &source : fillOrder()) {
        // A source without a field takes the trimmed catalog name. Fields are used as card.text()
        // returns them.
        const QString text = source.field ? card.text(*source.field) : Text::trimmed(catalogName);
        // The first missing object stops the fill, leaving earlier objects set and the report not
        // prepared.
        if (const Report::Outcome set = report.setText(source.object, text); set != Report::Outcome::Done)
            return set;
    }
    // The layout copies the filled objects, so it runs only once everything is set.
    report.prepare();
    return Report::Outcome::Done;
}

} // namespace CardSheetTemplate
