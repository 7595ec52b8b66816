/*
 * Turns catalog figures into the Italian text used by both the statistics screen and the printout.
 * headline builds fixed caption, value and note lines, and the title functions name groupings and
 * charts. bars reduces a grouping's groups to the bars a chart draws, and barLabel labels each
 * bar. The functions keep no state of their own, so the screen and the report get the same words
 * from the same figures.
 */
#include "reports/statisticstext.h"

#include "base/format.h"

#include <algorithm>
#include <numeric>

namespace StatisticsText {

namespace {

QString cardsText(qint64 cards)
{
    // The singular is used for exactly one only: 1 gives "1 carta", while 0 and 2 give "0 carte"
    // and "2 carte".
    return Format::integer(cards) + (cards == 1 ? QStringLiteral(" carta") : QStringLiteral(" carte"));
}

} // namespace

QList<Line> headline(const CatalogStats::Figures &f)
{
    QList<Line> lines;
    // Each line is caption, value, note and alert. Only the total, the average and the unreadable
    // values can carry a note, so no more than three notes appear. Only the total and the
    // unreadable values raise an alert.
    lines.append({QStringLiteral("Carte in archivio:"), Format::integer(f.cards), {}, false});
    lines.append({QStringLiteral("Valore di mercato totale:"), Format::money(f.totalCents),
                  f.overflow ? QStringLiteral("Attenzione: un totale supera il limite dei numeri calcolabili ed è "
                                              "errato.")
                             : QString(),
                  true});
    // With no valued card the average is not computed at all, and the line shows "non calcolabile"
    // without a note.
    lines.append({QStringLiteral("Valore medio:"),
                  f.valuedCards == 0 ? QStringLiteral("non calcolabile") : Format::money(f.averageCents()),
                  f.valuedCards == 0 ? QString()
                                     : QStringLiteral("calcolato su ") + cardsText(f.valuedCards)
                          + QStringLiteral(" con un valore di mercato"),
                  false});
    lines.append({QStringLiteral("Carte in vendita:"), Format::integer(f.forSaleCards), {}, false});
    lines.append({QStringLiteral("Valore delle carte in vendita:"), Format::money(f.forSaleCents), {}, false});
    lines.append({QStringLiteral("Carte senza valore di mercato:"), Format::integer(f.emptyValues), {}, false});
    const qsizetype unreadable = f.unreadablePositions.size();
    // At most eight positions go into the note and the rest are counted. For twelve this gives
    // "Posizioni 1, 2, 3, 4, 5, 6, 7, 8 e altre 4".
    lines.append({QStringLiteral("Valori non leggibili, esclusi dai totali:"), Format::integer(unreadable),
                  unreadable == 0 ? QString()
                                  : (unreadable == 1 ? QStringLiteral("Posizione ") : QStringLiteral("Posizioni "))
                          + positions(f.unreadablePositions, 8),
                  true});
    return lines;
}

QString groupingName(CatalogStats::Grouping grouping)
{
    // Condition leaves the switch and shares the fallback return with any value outside the
    // enumeration, so both give "Stato".
    switch (grouping) {
    case CatalogStats::Grouping::Set:
        return QStringLiteral("Set");
    case CatalogStats::Grouping::Rarity:
        return QStringLiteral("Rarità");
    case CatalogStats::Grouping::Year:
        return QStringLiteral("Anno");
    case CatalogStats::Grouping::Language:
        return QStringLiteral("Lingua");
    case CatalogStats::Grouping::Place:
        return QStringLiteral("Luogo");
    case CatalogStats::Grouping::Condition:
        break;
    }
    return QStringLiteral("Stato");
}

QString chartTitle(CatalogStats::Grouping grouping, Measure measure)
{
    QString what;
    switch (grouping) {
    case CatalogStats::Grouping::Set:
        what = QStringLiteral("set");
        break;
    case CatalogStats::Grouping::Rarity:
        what = QStringLiteral("rarità");
        break;
    case CatalogStats::Grouping::Year:
        what = QStringLiteral("anno di uscita");
        break;
    case CatalogStats::Grouping::Language:
        what = QStringLiteral("lingua");
        break;
    case CatalogStats::Grouping::Place:
        what = QStringLiteral("luogo di conservazione");
        break;
    case CatalogStats::Grouping::Condition:
        what = QStringLiteral("stato di conservazione");
        break;
    }
    // Set with Value gives "Valore di mercato per set", and Rarity with Count gives "Numero di
    // carte per rarità".
    return (measure == Measure::Value ? QStringLiteral("Valore di mercato per ") : QStringLiteral("Numero di carte per "))
        + what;
}

QString historyTitle()
{
    return QStringLiteral("Andamento del valore");
}

QString blankKey()
{
    return QStringLiteral("(non indicato)");
}

QString positions(const QList<qint64> &list, int shown)
{
    QStringList parts;
    // With the list {3, 9, 14} and shown 2 this gives "3, 9 e altre 1". When shown is at least the
    // list's size no count follows, and an empty list gives an empty string.
    const qsizetype n = std::min<qsizetype>(list.size(), shown);
    for (qsizetype i = 0; i < n; ++i)
        parts.append(QString::number(list.at(i)));
    QString text = parts.join(QStringLiteral(", "));
    if (list.size() > n)
        text += QStringLiteral(" e altre ") + Format::integer(list.size() - n);
    return text;
}

QList<Bar> bars(const QList<CatalogStats::Group> &groups, CatalogStats::Grouping grouping, Measure measure, int most)
{
    const auto measured = [measure](const CatalogStats::Group &g) {
        return measure == Measure::Value ? g.cents : g.cards;
    };
    // The indexes of the groups, largest first; equal ones in the list's
    // order.
    QList<qsizetype> order(groups.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    // The stable sort keeps groups of equal measure in their list order, so ties always break the
    // same way.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return measured(groups.at(a)) > measured(groups.at(b));
    });
    // For example, 12 groups with most 10 keep the 10 largest and add "Altri 2 gruppi". Ten groups
    // or fewer are all kept and get no extra bar.
    const bool all = groups.size() <= most;
    QList<qsizetype> kept = all ? order : order.mid(0, most);
    // Sorting the kept indexes ascending puts the kept groups back in their order within groups.
    // The merged bar is still appended last.
    if (grouping == CatalogStats::Grouping::Year)
        std::sort(kept.begin(), kept.end()); // the groups come in the order of the years

    QList<Bar> result;
    for (const qsizetype i : std::as_const(kept)) {
        const CatalogStats::Group &g = groups.at(i);
        // A group with an empty key is shown as blankKey().
        result.append({g.key.isEmpty() ? blankKey() : g.key, g.cards, g.cents, false});
    }
    if (!all) {
        Bar rest;
        rest.others = true;
        // The merged bar sums the cards and the cents of every group past the first most in
        // measured order, whichever measure chose them.
        for (qsizetype k = most; k < order.size(); ++k) {
            rest.cards += groups.at(order.at(k)).cards;
            rest.cents += groups.at(order.at(k)).cents;
        }
        const qsizetype count = order.size() - most;
        rest.label = QStringLiteral("Altri ") + Format::integer(count)
            + (count == 1 ? QStringLiteral(" gruppo") : QStringLiteral(" gruppi"));
        result.append(rest);
    }
    return result;
}

QString barLabel(const Bar &bar, Measure measure, int width)
{
    QString name = bar.label;
    // The name is cut to width characters, the last being the ellipsis: width 5 turns "Set Base"
    // into "Set …".
    if (name.size() > width)
        name = name.left(width - 1) + u'…';
    const QString figure = measure == Measure::Value ? Format::money(bar.cents) : cardsText(bar.cards);
    return name + QStringLiteral("  ·  ") + figure;
}

} // namespace StatisticsText
