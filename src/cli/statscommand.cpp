// velmira-cli stats: a catalog's figures, as text or JSON.
#include "base/format.h"
#include "cli/cliapp.h"
#include "cli/cliwords.h"
#include "cli/commandtable.h"
#include "cli/progressbar.h"
#include "search/catalogstats.h"
#include "store/valuehistory.h"
#include "store/catalogselection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Turns cents into euros for JSON, for example 1250 into 12.5.
double euros(qint64 cents)
{
    return double(cents) / 100.0;
}

QString groupTable(const QString &title, const QList<CatalogStats::Group> &groups)
{
    // The key column is at least 14 characters wide and widens to the longest key, but only up to
    // 40. Longer keys are not cut, because leftJustified is called with truncate false, so they
    // push that row's columns to the right.
    qsizetype width = 14;
    for (const auto &g : groups)
        width = std::max(width, std::min<qsizetype>(g.key.size(), 40));
    QString out = u'\n' + title + u'\n';
    for (const auto &g : groups) {
        // An empty key is shown as "(non indicato)" rather than as a blank cell.
        const QString key = g.key.isEmpty() ? QStringLiteral("(non indicato)") : g.key;
        // Each row holds the key padded to the width, the count right-aligned in 8 characters,
        // "carta" for exactly one card and "carte" otherwise, and the amount right-aligned in 16.
        out += QStringLiteral("  %1  %2 %3  %4\n")
                   .arg(key.leftJustified(width, u' ', false))
                   .arg(g.cards, 8)
                   .arg(g.cards == 1 ? QStringLiteral("carta") : QStringLiteral("carte"))
                   .arg(Format::money(g.cents), 16);
    }
    return out;
}

QJsonArray groupJson(const QList<CatalogStats::Group> &groups)
{
    QJsonArray array;
    // Counts go into JSON as doubles, the number type that QJsonObject stores.
    for (const auto &g : groups)
        array.append(QJsonObject{{QStringLiteral("nome"), g.key},
                                 {QStringLiteral("carte"), double(g.cards)},
                                 {QStringLiteral("valore"), euros(g.cents)}});
    return array;
}

QJsonArray topJson(const QList<CatalogStats::TopCard> &cards)
{
    QJsonArray array;
    for (const auto &card : cards)
        array.append(QJsonObject{{QStringLiteral("posizione"), double(card.position)},
                                 {QStringLiteral("nome"), card.name},
                                 {QStringLiteral("set"), card.set},
                                 {QStringLiteral("numero"), card.number},
                                 {QStringLiteral("valore"), euros(card.cents)}});
    return array;
}

// The value history, one line per day, amounts in the Italian way.
QString historyText(const QString &catalogFileName, const QList<ValueHistory::Entry> &entries)
{
    // With no entries, a single message line replaces the header and rows.
    if (entries.isEmpty())
        return QStringLiteral("Nessuno storico del valore per l'archivio %1.\n").arg(catalogFileName);
    QString out = QStringLiteral("Storico del valore dell'archivio %1:\n").arg(catalogFileName);
    // A negative field width left-aligns, so dates line up at the left and the numbers at the
    // right.
    out += QStringLiteral("  %1  %2  %3  %4\n")
               .arg(QStringLiteral("Data"), -10)
               .arg(QStringLiteral("Carte"), 10)
               .arg(QStringLiteral("Valore totale"), 22)
               .arg(QStringLiteral("Valore in vendita"), 22);
    for (const ValueHistory::Entry &e : entries)
        out += QStringLiteral("  %1  %2  %3  %4\n")
                   .arg(Format::date(e.date), -10)
                   .arg(Format::integer(e.cards), 10)
                   .arg(Format::money(e.totalCents), 22)
                   .arg(Format::money(e.forSaleCents), 22);
    return out;
}

QJsonArray historyJson(const QList<ValueHistory::Entry> &entries)
{
    QJsonArray array;
    // The date is written as ISO text in JSON, unlike the text output, which uses Format::date.
    for (const ValueHistory::Entry &e : entries)
        array.append(QJsonObject{{QStringLiteral("data"), e.date.toString(Qt::ISODate)},
                                 {QStringLiteral("carte"), double(e.cards)},
                                 {QStringLiteral("valore_totale"), euros(e.totalCents)},
                                 {QStringLiteral("valore_in_vendita"), euros(e.forSaleCents)}});
    return array;
}

// Prints the history beside the catalog; the catalog itself is not read.
int history(CliSession &session, const CliArguments &arguments, const CatalogSelection::Result &catalog)
{
    // The history file's path is derived from the catalog's path. Only an Unreadable outcome is a
    // failure; any other outcome goes on with read.entries, which may be empty.
    const ValueHistory::Read read = ValueHistory::read(ValueHistory::pathFor(catalog.path));
    if (read.outcome == ValueHistory::Read::Outcome::Unreadable) {
        session.err() << QStringLiteral("Attenzione: impossibile leggere lo storico del valore di %1: %2\n")
                             .arg(catalog.fileName, read.systemError);
        return CliApp::Failure;
    }
    // The JSON form leaves out the count of ignored lines; only the text form reports it.
    if (arguments.flags.contains(QStringLiteral("--json"))) {
        const QJsonObject json{{QStringLiteral("archivio"), catalog.name},
                               {QStringLiteral("storico"), historyJson(read.entries)}};
        session.out() << QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented));
    } else {
        session.out() << historyText(catalog.fileName, read.entries);
        // The note appears only when some lines of the file were not history data.
        if (read.otherLines > 0)
            session.out() << QStringLiteral("Nota: %1 righe del file non sono dati dello storico e sono state "
                                            "ignorate.\n")
                                 .arg(read.otherLines);
    }
    return CliApp::Success;
}

// A plain table for the terminal, amounts in the Italian way.
QString figuresText(const CatalogStats::Figures &f)
{
    QString out;
    out += QStringLiteral("Archivio: %1\n").arg(f.catalogName);
    out += QStringLiteral("Carte: %1\n").arg(f.cards);
    out += QStringLiteral("Valore di mercato totale: %1\n").arg(Format::money(f.totalCents));
    // The count of valued cards shows how many cards the average rests on.
    out += QStringLiteral("Valore medio: %1 (su %2 carte con un valore)\n")
               .arg(Format::money(f.averageCents()))
               .arg(f.valuedCards);
    out += QStringLiteral("Carte in vendita: %1, per un valore di %2\n")
               .arg(f.forSaleCards)
               .arg(Format::money(f.forSaleCents));
    if (f.emptyValues > 0)
        out += QStringLiteral("Carte senza valore di mercato: %1\n").arg(f.emptyValues);
    if (!f.unreadablePositions.isEmpty()) {
        QStringList shown;
        // At most 20 positions are listed, followed by "..." when there are more. For example, 25
        // unreadable positions show the first 20 and "...", while the count still says 25.
        for (qsizetype i = 0; i < std::min<qsizetype>(f.unreadablePositions.size(), 20); ++i)
            shown.append(QString::number(f.unreadablePositions.at(i)));
        if (f.unreadablePositions.size() > 20)
            shown.append(QStringLiteral("..."));
        out += QStringLiteral("Valori di mercato non leggibili, esclusi dai totali: %1 (posizioni %2)\n")
                   .arg(f.unreadablePositions.size())
                   .arg(shown.join(QStringLiteral(", ")));
    }
    // Set when a total went past the numeric limit, so the printed figures are flagged as wrong.
    if (f.overflow)
        out += QStringLiteral("Attenzione: un totale supera il limite dei numeri calcolabili ed è errato.\n");
    // The six breakdowns always appear in this order, each under its own heading.
    out += groupTable(QStringLiteral("Per set:"), f.bySet);
    out += groupTable(QStringLiteral("Per rarità:"), f.byRarity);
    out += groupTable(QStringLiteral("Per anno:"), f.byYear);
    out += groupTable(QStringLiteral("Per lingua:"), f.byLanguage);
    out += groupTable(QStringLiteral("Per luogo di conservazione:"), f.byPlace);
    out += groupTable(QStringLiteral("Per stato di conservazione:"), f.byCondition);
    // The section on the most valuable cards is printed only when there is at least one such card.
    if (!f.mostValuable.isEmpty()) {
        out += QStringLiteral("\nLe carte di maggior valore:\n");
        for (const CatalogStats::TopCard &card : f.mostValuable)
            out += QStringLiteral("  %1  %2  %3\n")
                       .arg(Format::money(card.cents), 16)
                       .arg(QStringLiteral("posizione %1").arg(card.position), -18)
                       .arg(card.name);
    }
    return out;
}

// For other programs: plain numbers, euros with a decimal point.
QJsonObject figuresJson(const CatalogStats::Figures &f)
{
    QJsonArray unreadable;
    for (const qint64 p : f.unreadablePositions)
        unreadable.append(double(p));
    // Unlike the text form, which hides zero counts, the JSON always has every key, so a program
    // reading it finds the same fields each time.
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
        {QStringLiteral("per_luogo"), groupJson(f.byPlace)},
        {QStringLiteral("per_stato"), groupJson(f.byCondition)},
        {QStringLiteral("carte_di_maggior_valore"), topJson(f.mostValuable)},
    };
}

int stats(CliSession &session, const CliArguments &arguments)
{
    // Takes the first positional argument; statsCommand declares exactly one.
    const QString typed = arguments.positional.first();
    const CatalogSelection::Result catalog = CatalogSelection::find(session.folder(), typed);
    if (catalog.outcome != CatalogSelection::Outcome::Found) {
        session.err() << CliWords::catalogNotFound(typed) << u'\n';
        return CliApp::Failure;
    }
    // With --history the catalog itself is never read and no progress bar is made; --json still
    // applies to the history.
    if (arguments.flags.contains(QStringLiteral("--history")))
        return history(session, arguments, catalog);
    // The bar draws only when the session allows progress output.
    ProgressBar bar(session.showsProgress());
    const CatalogStats::Result result =
        CatalogStats::compute(catalog.path, catalog.name, bar.reporter(QStringLiteral("Lettura")));
    // The bar's line is cleared before anything is printed, so an error or the figures start on a
    // clean line.
    bar.finish();
    if (result.outcome != CatalogStats::Result::Outcome::Computed) {
        // CliWords turns the failure kind, system error and failing position into readable text.
        session.err() << QStringLiteral("Attenzione: impossibile leggere l'archivio %1: %2\n")
                             .arg(catalog.fileName,
                                  CliWords::catalogReadFailure(result.failure, result.systemError,
                                                               result.failedPosition));
        return CliApp::Failure;
    }
    // The JSON is turned to text as UTF-8 before it is written to the session's output.
    if (arguments.flags.contains(QStringLiteral("--json")))
        session.out() << QString::fromUtf8(QJsonDocument(figuresJson(result.figures)).toJson(QJsonDocument::Indented));
    else
        session.out() << figuresText(result.figures);
    return CliApp::Success;
}

} // namespace

// Describes the stats command: its name, its single catalog argument, its two flags, its help
// texts and the function that runs it.
CliCommand CommandTable::statsCommand()
{
    CliCommand command;
    command.name = QStringLiteral("stats");
    command.minArguments = 1;
    command.maxArguments = 1;
    // Only these two flags are listed for stats.
    command.flags = {QStringLiteral("--json"), QStringLiteral("--history")};
    command.overview = QStringLiteral("  stats ARCHIVIO [--json] [--history]\n"
                                      "                                carte, valore di mercato, carte in vendita,\n"
                                      "                                ripartizione per set, rarità, anno, lingua,\n"
                                      "                                luogo e stato; lo storico del valore\n");
    command.help = QStringLiteral("Uso: velmira-cli stats ARCHIVIO [--json] [--history]\n"
                                  "\n"
                                  "Mostra il numero di carte, il valore di mercato totale e medio, le carte in\n"
                                  "vendita con il loro valore, la ripartizione per set, rarità, anno di uscita,\n"
                                  "lingua, luogo e stato di conservazione e le dieci carte di maggior valore.\n"
                                  "\n"
                                  "I valori di mercato sono letti come li normalizza la scheda (12,5 vale\n"
                                  "12,50). Un valore che non è un numero (per esempio 12.50 o abc) non viene\n"
                                  "indovinato: è escluso dai totali, contato e indicato con la posizione.\n"
                                  "\n"
                                  "  --json      risultato in JSON, per altri programmi\n"
                                  "  --history   lo storico del valore: una riga per ogni giorno in cui il\n"
                                  "              valore dell'archivio è cambiato (file ARCHIVIO.storico)\n");
    // The command's run function is stats, defined above.
    command.run = stats;
    return command;
}
