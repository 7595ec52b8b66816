/*
 * Computes a catalog's figures in one pass over a CatalogReader. Each record's market value is
 * parsed by ValueReading and added to the overall and for-sale totals. The same amount is tallied
 * into four Tally maps keyed by four fields' texts. The tallies are sorted only once the read has
 * reached the record count, and the Figures are then rendered as an Italian text table or as a
 * JSON object with euro amounts. Any 64-bit overflow in a sum sets a single shared flag rather
 * than stopping the count.
 */
#include "cli/catalogstats.h"

#include "cli/catalogreader.h"
#include "cli/valuereading.h"
#include "base/text.h"

#include <QHash>
#include <QJsonArray>

#include <algorithm>

namespace {

// Groups cards by a field's exact text. groups[key] creates a zeroed group the first time a key is
// seen, so every group holds at least one card.
struct Tally
{
    QHash<QString, CatalogStats::Group> groups;

    void add(const QString &key, qint64 cents, bool *overflow)
    {
        CatalogStats::Group &g = groups[key];
        g.key = key;
        ++g.cards;
        // qAddOverflow stores the wrapped sum and reports the overflow. The flag is the Figures'
        // own, so one group overflowing marks the whole result.
        if (qAddOverflow(g.cents, cents, &g.cents))
            *overflow = true;
    }

    QList<CatalogStats::Group> sorted() const
    {
        QList<CatalogStats::Group> list = groups.values();
        // Blank keys sort after all others. Keys that compare equal after folding fall back to a
        // plain comparison, so their order never depends on the hash's iteration order.
        std::sort(list.begin(), list.end(), [](const CatalogStats::Group &a, const CatalogStats::Group &b) {
            // Blank last, the rest in the catalog list's order.
            if (a.key.isEmpty() != b.key.isEmpty())
                return b.key.isEmpty();
            const int folded = Text::compareFolded(a.key, b.key);
            return folded != 0 ? folded < 0 : a.key < b.key;
        });
        return list;
    }
};

QString money(qint64 cents)
{
    return ValueReading::formatCents(cents) + QStringLiteral(" €");
}

double euros(qint64 cents)
{
    // For JSON output only; 12345 cents become 123.45.
    return double(cents) / 100.0;
}

QString groupTable(const QString &title, const QList<CatalogStats::Group> &groups)
{
    // The key column is 14 characters wide at least and grows with the longest key up to 40. A
    // longer key is not cut (leftJustified with truncate false) and pushes its own row's other
    // columns right.
    qsizetype width = 14;
    for (const auto &g : groups)
        width = std::max(width, std::min<qsizetype>(g.key.size(), 40));
    QString out = u'\n' + title + u'\n';
    for (const auto &g : groups) {
        const QString key = g.key.isEmpty() ? QStringLiteral("(non indicato)") : g.key;
        // The card count is right-aligned in 8 characters and the amount in 16, so the rows line
        // up under a shared key width.
        out += QStringLiteral("  %1  %2 %3  %4\n")
                   .arg(key.leftJustified(width, u' ', false))
                   .arg(g.cards, 8)
                   .arg(g.cards == 1 ? QStringLiteral("carta") : QStringLiteral("carte"))
                   .arg(money(g.cents), 16);
    }
    return out;
}

QJsonArray groupJson(const QList<CatalogStats::Group> &groups)
{
    QJsonArray array;
    for (const auto &g : groups)
        array.append(QJsonObject{{QStringLiteral("nome"), g.key},
                                 {QStringLiteral("carte"), double(g.cards)},
                                 {QStringLiteral("valore"), euros(g.cents)}});
    return array;
}

} // namespace

qint64 CatalogStats::Figures::averageCents() const
{
    if (valuedCards == 0)
        return 0;
    // Adding half the divisor before integer division rounds half up: 1001 cents over 2 cards
    // gives (1001 + 1) / 2 = 501.
    return (totalCents + valuedCards / 2) / valuedCards;
}

CatalogStats::Result CatalogStats::compute(const QString &catalogPath, const QString &catalogName,
                                           const std::function<void(qint64, qint64)> &progress)
{
    Result result;
    Figures &f = result.figures;
    f.catalogName = catalogName;
    CatalogReader reader(catalogPath);
    if (!reader.open()) {
        result.error = reader.errorString();
        return result;
    }
    Tally sets, rarities, years, languages;
    const qint64 total = reader.recordCount();
    while (const TScheda *record = reader.next()) {
        ++f.cards;
        const ValueReading::Result value = ValueReading::read(record->text(TScheda::Valore));
        // cents stays 0 for empty and unreadable values. Those cards still count in their groups
        // and, when for sale, in the for-sale count, but they add nothing to any sum.
        qint64 cents = 0;
        switch (value.status) {
        case ValueReading::Status::Readable:
            cents = value.cents;
            ++f.valuedCards;
            if (qAddOverflow(f.totalCents, cents, &f.totalCents))
                f.overflow = true;
            break;
        case ValueReading::Status::Empty:
            ++f.emptyValues;
            break;
        case ValueReading::Status::Unreadable:
            // position() is 1-based and refers to the record just returned, so the listed
            // positions match the card numbers.
            f.unreadablePositions.append(reader.position());
            break;
        }
        if (record->isForSale()) {
            ++f.forSaleCards;
            if (qAddOverflow(f.forSaleCents, cents, &f.forSaleCents))
                f.overflow = true;
        }
        sets.add(record->text(TScheda::Tipologia), cents, &f.overflow);
        rarities.add(record->text(TScheda::Rarita), cents, &f.overflow);
        years.add(record->text(TScheda::Anno), cents, &f.overflow);
        languages.add(record->text(TScheda::Dimensioni), cents, &f.overflow);
        if (progress)
            progress(reader.position(), total);
    }
    // A read that stopped short yields an error, and the partial figures are left unsorted with ok
    // still false.
    if (reader.position() < total) {
        result.error = reader.errorString();
        return result;
    }
    f.bySet = sets.sorted();
    f.byRarity = rarities.sorted();
    f.byYear = years.sorted();
    f.byLanguage = languages.sorted();
    result.ok = true;
    return result;
}

QString CatalogStats::toText(const Figures &f)
{
    QString out;
    out += QStringLiteral("Archivio: %1\n").arg(f.catalogName);
    out += QStringLiteral("Carte: %1\n").arg(f.cards);
    out += QStringLiteral("Valore di mercato totale: %1\n").arg(money(f.totalCents));
    out += QStringLiteral("Valore medio: %1 (su %2 carte con un valore)\n")
               .arg(money(f.averageCents()))
               .arg(f.valuedCards);
    out += QStringLiteral("Carte in vendita: %1, per un valore di %2\n").arg(f.forSaleCards).arg(money(f.forSaleCents));
    if (f.emptyValues > 0)
        out += QStringLiteral("Carte senza valore di mercato: %1\n").arg(f.emptyValues);
    if (!f.unreadablePositions.isEmpty()) {
        QStringList shown;
        // At most the first 20 positions are listed, followed by "..." when there are more; the
        // count before them is always the full one.
        for (qsizetype i = 0; i < std::min<qsizetype>(f.unreadablePositions.size(), 20); ++i)
            shown.append(QString::number(f.unreadablePositions.at(i)));
        if (f.unreadablePositions.size() > 20)
            shown.append(QStringLiteral("..."));
        out += QStringLiteral("Valori di mercato non leggibili, esclusi dai totali: %1 (posizioni %2)\n")
                   .arg(f.unreadablePositions.size())
                   .arg(shown.join(QStringLiteral(", ")));
    }
    if (f.overflow)
        out += QStringLiteral("Attenzione: un totale supera il limite dei numeri calcolabili ed è errato.\n");
    out += groupTable(QStringLiteral("Per set:"), f.bySet);
    out += groupTable(QStringLiteral("Per rarità:"), f.byRarity);
    out += groupTable(QStringLiteral("Per anno:"), f.byYear);
    out += groupTable(QStringLiteral("Per lingua:"), f.byLanguage);
    return out;
}

QJsonObject CatalogStats::toJson(const Figures &f)
{
    QJsonArray unreadable;
    for (const qint64 p : f.unreadablePositions)
        unreadable.append(double(p));
    // Counts become JSON numbers as doubles, and amounts become euros through euros().
    return QJsonObject{
        {QStringLiteral("archivio"), f.catalogName},
        {QStringLiteral("carte"), double(f.cards)},
        {QStringLiteral("valore_totale"), euros(f.totalCents)},
        {QStringLiteral("valore_medio"), euros(f.averageCents())},
        {QStringLiteral("carte_con_valore"), double(f.valuedCards)},
        {QStringLiteral("carte_senza_valore"), double(f.emptyValues)},
        {QStringLiteral("valori_non_leggibili"), double(f.unreadablePositions.size())},
        {QStringLiteral("posizioni_valori_non_leggibili"), unreadable},
        {QStringLiteral("in_vendita"),
         QJsonObject{{QStringLiteral("carte"), double(f.forSaleCards)},
                     {QStringLiteral("valore"), euros(f.forSaleCents)}}},
        {QStringLiteral("totali_errati"), f.overflow},
        {QStringLiteral("per_set"), groupJson(f.bySet)},
        {QStringLiteral("per_rarita"), groupJson(f.byRarity)},
        {QStringLiteral("per_anno"), groupJson(f.byYear)},
        {QStringLiteral("per_lingua"), groupJson(f.byLanguage)},
    };
}
