/*
 * Builds fixed inputs for the report tests and benchmark: a card record with every listed field
 * given a text, a catalog name, a photo painted with QPainter at whatever size is asked, and a
 * list of padded summary lines. The functions share no state and each call rebuilds its result
 * from constants, so card() and summaryLines() give equal results on every call. photo() paints
 * back to front: table, shadow, card, name bar, picture window and attack text, each size taken as
 * a fraction of the card width so the drawing scales with the requested size.
 */
#include "samplecard.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

using namespace Qt::StringLiterals;

namespace SampleCard {

TScheda card()
{
    // Field and text pairs, applied in list order by the loop below; whatever trimming or length
    // limit applies to a field is up to TScheda::setText, not to this list.
    const QList<QPair<TScheda::Field, QString>> texts = {
        {TScheda::Titolo, u"Pikachu"_s},
        {TScheda::Tipologia, u"Set Base"_s},
        {TScheda::Editore, u"Pokémon Lampo"_s},
        {TScheda::Serie, u"58/102"_s},
        {TScheda::Descrizione, u"Carta Pokémon di tipo Lampo, prima edizione italiana"_s},
        {TScheda::Anno, u"1999"_s},
        {TScheda::Valore, u"12,50"_s},
        {TScheda::Dimensioni, u"Italiano"_s},
        {TScheda::Carta, u"025"_s},
        {TScheda::Rarita, u"Comune"_s},
        {TScheda::Mittente, u"Pichu"_s},
        {TScheda::IndirizzoMit, u"Pokémon Base"_s},
        {TScheda::Destinatario, u"Tuonoshock 20"_s},
        {TScheda::IndirizzoDes, u"Debolezza Lotta"_s},
        {TScheda::Testo, u"Lancia una moneta: se esce testa, il Pokémon difensore è paralizzato."_s},
        {TScheda::Data, u"40"_s},
        {TScheda::Francobollo, u"Lampo"_s},
        {TScheda::Timbro, u"Paralisi"_s},
        {TScheda::Stato, u"Ottimo"_s},
        {TScheda::Luogo, u"Raccoglitore 1, pagina 3"_s},
        {TScheda::Note, u"Acquistata a una fiera nel 2001."_s},
    };
    TScheda record;
    for (const auto &[field, text] : texts)
        record.setText(field, text);
    return record;
}

QString catalogName()
{
    return u"Collezione Kanto"_s;
}

QImage photo(QSize size)
{
    // QImage memory starts uninitialised; the wood fill below covers every pixel before anything
    // else is drawn.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Doubles, so that fractions such as h * i / 40 keep their remainder instead of being cut by
    // integer division.
    const double w = size.width();
    const double h = size.height();

    // The table.
    QLinearGradient wood(0, 0, w, h);
    wood.setColorAt(0, QColor(0x8b, 0x5a, 0x2b));
    wood.setColorAt(1, QColor(0x5c, 0x3a, 0x1a));
    painter.fillRect(image.rect(), wood);
    // The grain pen width follows the image width: 1 pixel at 400 wide, 10 pixels at 4000.
    painter.setPen(QPen(QColor(0x4a, 0x2e, 0x14, 90), w / 400));
    // Forty lines, evenly spaced down the image, each dropping h / 30 from left to right so they
    // run slightly slanted.
    for (int i = 0; i < 40; ++i)
        painter.drawLine(QPointF(0, h * i / 40), QPointF(w, h * i / 40 + h / 30));

    // The card, upright in the middle, 63 x 88 proportions.
    const double ch = h * 0.86;
    // Width comes from height alone: for h = 1000, ch = 860 and cw = 860 * 63 / 88 ≈ 615.7.
    const double cw = ch * 63 / 88;
    const QRectF card((w - cw) / 2, (h - ch) / 2, cw, ch);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 80));
    // The shadow goes first, 2% of the card width right and 3% down, in translucent black, so the
    // card drawn next covers all but its offset edge.
    painter.drawRoundedRect(card.translated(cw * 0.02, cw * 0.03), cw * 0.04, cw * 0.04);
    painter.setBrush(QColor(0xf2, 0xd0, 0x2a));
    painter.drawRoundedRect(card, cw * 0.04, cw * 0.04);
    // The inner panel is inset 5% of the card width on all four sides, vertically too.
    const QRectF inner = card.adjusted(cw * 0.05, cw * 0.05, -cw * 0.05, -cw * 0.05);
    painter.setBrush(QColor(0xfb, 0xf3, 0xc8));
    painter.drawRect(inner);

    // Name bar and the picture window with a drawn landscape.
    painter.setPen(QColor(0x20, 0x20, 0x20));
    QFont font(u"DejaVu Sans"_s);
    font.setBold(true);
    // Truncated to whole pixels: cw ≈ 615.7 gives 43 pixels.
    font.setPixelSize(int(cw * 0.07));
    painter.setFont(font);
    painter.drawText(QRectF(inner.left() + cw * 0.03, inner.top(), inner.width(), cw * 0.1),
                     Qt::AlignLeft | Qt::AlignVCenter, u"Pikachu"_s);
    // Same strip as the name, the HP text right-aligned with the same 3% padding on the right.
    painter.drawText(QRectF(inner.left(), inner.top(), inner.width() - cw * 0.03, cw * 0.1),
                     Qt::AlignRight | Qt::AlignVCenter, u"40 PS"_s);
    // The window is inset 4% of the card width at the sides, starts 11% of it below the panel top,
    // and takes 42% of the panel height.
    const QRectF window(inner.left() + cw * 0.04, inner.top() + cw * 0.11, inner.width() - cw * 0.08,
                        inner.height() * 0.42);
    QLinearGradient sky(window.topLeft(), window.bottomLeft());
    sky.setColorAt(0, QColor(0x6c, 0xb4, 0xee));
    sky.setColorAt(1, QColor(0xd8, 0xf0, 0xff));
    painter.fillRect(window, sky);
    painter.setBrush(QColor(0x5d, 0xa1, 0x3a));
    painter.setPen(Qt::NoPen);
    // From the bottom-left corner a curve reaches the right edge at 55% of the window height, then
    // the path drops to the bottom-right corner and closes, giving a filled hill with no outline.
    QPainterPath hills;
    hills.moveTo(window.bottomLeft());
    hills.cubicTo(window.left() + window.width() * 0.3, window.top() + window.height() * 0.45,
                  window.left() + window.width() * 0.6, window.top() + window.height() * 0.9, window.right(),
                  window.top() + window.height() * 0.55);
    hills.lineTo(window.bottomRight());
    hills.closeSubpath();
    painter.drawPath(hills);
    // The gradient radius is 18% of the window height while the disc is 15%, so the disc edge
    // stops short of the outer colour.
    QRadialGradient sun(window.left() + window.width() * 0.75, window.top() + window.height() * 0.3,
                        window.height() * 0.18);
    sun.setColorAt(0, QColor(0xff, 0xf4, 0x9c));
    sun.setColorAt(1, QColor(0xff, 0xc8, 0x2a));
    painter.setBrush(sun);
    painter.drawEllipse(sun.center(), window.height() * 0.15, window.height() * 0.15);
    // The frame is drawn last and with no brush, so only its outline covers the edges of sky,
    // hills and sun.
    painter.setPen(QPen(QColor(0x90, 0x70, 0x10), cw * 0.01));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(window);

    // Attack lines.
    font.setPixelSize(int(cw * 0.05));
    painter.setFont(font);
    painter.setPen(QColor(0x20, 0x20, 0x20));
    double y = window.bottom() + cw * 0.08;
    for (const QString &line : {u"Tuonoshock                      20"_s, u"Lancia una moneta. Se esce testa,"_s,
                                u"il difensore è paralizzato."_s}) {
        painter.drawText(QPointF(inner.left() + cw * 0.06, y), line);
        // Turned off after the first pass, so only the attack name line is bold.
        font.setBold(false);
        painter.setFont(font);
        y += cw * 0.08;
    }
    // Painting is ended explicitly before the image is handed back.
    painter.end();
    return image;
}

QStringList summaryLines(int count)
{
    // Fifteen names, indexed with i % 15 below.
    static const char16_t *names[] = {u"Abra",    u"Bulbasaur",  u"Charmander", u"Dragonite", u"Eevee",
                                      u"Gengar",  u"Jigglypuff", u"Machamp",    u"Mewtwo",    u"Onix",
                                      u"Pikachu", u"Snorlax",    u"Squirtle",   u"Vulpix",    u"Zapdos"};
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        // The number after the name counts the rounds through the list: i = 17 gives "Bulbasaur
        // 2".
        const QString name = QString(QString::fromUtf16(names[i % 15]) + u' ' + QString::number(i / 15 + 1));
        // Each column is padded and, with the truncate flag, cut to 35, 30, 22 and 20 characters
        // so columns line up; i = 17 gives number "18/102" and price "€ 18,00".
        const QString line = name.leftJustified(35, u' ', true) + u"  Set: "_s
            + u"Set Base"_s.leftJustified(30, u' ', true) + u"  Tipo: "_s + u"Base"_s.leftJustified(22, u' ', true)
            + u"  N. "_s + QString(QString::number(i % 102 + 1) + u"/102"_s).leftJustified(20, u' ', true)
            + u"  Anno: "_s + u"1999"_s + u"  € "_s + QString::number(i % 40 + 1) + u",00"_s;
        lines.append(line);
    }
    // Compared in upper case, so order ignores case; as plain string order "Abra 10" comes before
    // "Abra 2". A count of zero or less leaves the list empty.
    std::sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) { return a.toUpper() < b.toUpper(); });
    return lines;
}

} // namespace SampleCard
