// velmira-cli import: the rows of a CSV file appended to a catalog as cards.
#include "cli/cliapp.h"
#include "cli/cliwords.h"
#include "cli/commandtable.h"
#include "cli/progressbar.h"
#include "store/cardfields.h"
#include "store/csvimport.h"
#include "store/programfolder.h"
#include "search/historyupdate.h"

namespace {

// None, and any value outside the listed cases, gives an empty string.
QString csvError(CsvReader::Error error)
{
    switch (error) {
    case CsvReader::Error::UnclosedQuote:
        return QStringLiteral("virgolette aperte e mai chiuse");
    case CsvReader::Error::TextAfterQuote:
        return QStringLiteral("testo dopo le virgolette di chiusura di una cella");
    case CsvReader::Error::None:
        break;
    }
    return {};
}

// One line of Italian text for a problem of a row.
QString describe(const CsvImport::Problem &p)
{
    using Kind = CsvImport::Problem::Kind;
    // p.length means different things by kind: the character count for TooLong, the cell number
    // for ExtraCells and BadQuantity.
    switch (p.kind) {
    case Kind::NotEncodable:
        return QStringLiteral("riga %1, %2: caratteri non memorizzabili (Windows-1252): %3")
            .arg(p.line)
            .arg(CliWords::fieldTitle(p.field), p.text);
    case Kind::TooLong:
        return QStringLiteral("riga %1, %2: %3 caratteri, il campo ne contiene al massimo %4")
            .arg(p.line)
            .arg(CliWords::fieldTitle(p.field))
            .arg(p.length)
            .arg(TScheda::capacity(TScheda::Field(p.field)));
    case Kind::BadValue:
        return QStringLiteral("riga %1, %2: \"%3\" non è un valore leggibile (cifre e una virgola, come 12,50)")
            .arg(p.line)
            .arg(CliWords::fieldTitle(p.field), p.text);
    case Kind::BadForSale:
        return QStringLiteral("riga %1, %2: \"%3\" non è né Sì né No")
            .arg(p.line)
            .arg(CliWords::fieldTitle(p.field), p.text);
    case Kind::ExtraCells:
        return QStringLiteral("riga %1: la cella %2 non ha una colonna nell'intestazione").arg(p.line).arg(p.length);
    case Kind::BadQuantity:
        return QStringLiteral("riga %1, cella %2: \"%3\" non è un numero di carte da 1 a %4")
            .arg(p.line)
            .arg(p.length)
            .arg(p.text)
            .arg(CsvImport::MaxQuantity);
    }
    return {};
}

// Why the catalog could not be used or written.
QString catalogProblem(const CsvImport::Result &result)
{
    // A failed creation takes precedence over catalogFailure; without an operating system text a
    // generic message is used.
    if (result.catalogCreateFailed)
        return result.systemError.isEmpty() ? QStringLiteral("impossibile creare l'archivio") : result.systemError;
    // Only Busy and NotOnDisk have words of their own; every other failure falls through to the
    // system error, or a generic write failure when there is none.
    switch (result.catalogFailure) {
    case CatalogFile::Failure::Busy:
        return CliWords::catalogLocked();
    case CatalogFile::Failure::NotOnDisk:
        return QStringLiteral("scrittura su disco non riuscita");
    case CatalogFile::Failure::None:
    case CatalogFile::Failure::NotOpen:
    case CatalogFile::Failure::NotFound:
    case CatalogFile::Failure::ReadOnly:
    case CatalogFile::Failure::OutOfRange:
    case CatalogFile::Failure::PastEnd:
    case CatalogFile::Failure::System:
        break;
    }
    return result.systemError.isEmpty() ? QStringLiteral("scrittura su disco non riuscita") : result.systemError;
}

// The catalog's new figures go to its value history, as after a save on the
// screens. The cards are in the catalog whatever happens here: a history
// that cannot be written is only mentioned.
void recordHistory(CliSession &session, const CsvImport::Result &result)
{
    // Nothing added, so the figures are unchanged and no history entry is written.
    if (result.cards == 0)
        return;
    // Uses the file name the import reports in its result rather than the name typed on the
    // command line.
    const QString catalog = ProgramFolder(session.folder()).catalogPath(result.catalogFileName);
    // The entry is dated with today's local date.
    const HistoryUpdate::Result update = HistoryUpdate::run(catalog, QDate::currentDate());
    if (update.outcome == HistoryUpdate::Result::Outcome::WriteFailed)
        session.out() << QStringLiteral("Nota: non è stato possibile aggiornare lo storico del valore (%1).\n")
                             .arg(update.systemError.isEmpty() ? QStringLiteral("scrittura non riuscita")
                                                               : update.systemError);
}

// Builds the options, runs the import with a progress bar and a card visitor, then reports in two
// passes: first the outcomes that end before any row is judged, then the row problems followed by
// the final outcome. Every outcome except Imported and a clean DryRun exits with Failure.
int import(CliSession &session, const CliArguments &arguments)
{
    QTextStream &out = session.out();
    QTextStream &err = session.err();
    CsvImport::Options options;
    char separator = ';';
    // Stays ';' unless the arguments give a separator; checkOptions has already rejected a bad one
    // before this runs.
    arguments.separator(&separator);
    options.separator = QLatin1Char(separator);
    options.dryRun = arguments.flags.contains(QStringLiteral("--dry-run"));
    options.cut = arguments.flags.contains(QStringLiteral("--cut"));
    // A command on the terminal waits for a workstation that is saving as
    // long as it takes; the user can always interrupt it.
    options.lockTimeoutMs = -1;
    // Exactly two positional arguments are present, because the command declares a minimum and a
    // maximum of 2.
    const QString csv = arguments.positional.at(0);
    const QString catalog = arguments.positional.at(1);

    ProgressBar bar(session.showsProgress());
    // A dry run lists the cards as they are made; they come after the
    // problems, which are only known at the end.
    QString cards;
    QTextStream cardsOut(&cards);
    qint64 shown = 0;
    // shown numbers the cards from 1 in the order they are visited; line is the card's CSV line,
    // and the third argument is ignored.
    const auto visit = [&](qint64 line, const TScheda &card, int) {
        cardsOut << QStringLiteral("Scheda %1 (riga %2):\n").arg(++shown).arg(line);
        // Only fields with text are listed, so an empty field leaves no line.
        for (int f = 0; f < TScheda::FieldCount; ++f) {
            const QString text = card.text(TScheda::Field(f));
            if (!text.isEmpty())
                cardsOut << QStringLiteral("  %1: %2\n").arg(CardFields::title(TScheda::Field(f)), text);
        }
    };
    const CsvImport::Result result = CsvImport::run(
        session.folder(), csv, catalog, options,
        bar.reporter(options.dryRun ? QStringLiteral("Lettura") : QStringLiteral("Importazione")), visit);
    // QTextStream buffers, so without this flush the end of the listing could be missing from
    // cards.
    cardsOut.flush();
    // Finishing the bar first keeps the notes and messages below from mixing with the progress
    // line.
    bar.finish();

    // These notes come before any outcome message, including failures.
    if (result.windows1252)
        out << QStringLiteral("Nota: il file non è in UTF-8; è stato letto come Windows-1252.\n");
    for (const QString &column : result.ignoredColumns)
        out << QStringLiteral("Nota: la colonna \"%1\" non corrisponde a nessun campo ed è ignorata.\n").arg(column);

    using Outcome = CsvImport::Result::Outcome;
    // Each of these outcomes returns with nothing but a single error line; the outcomes that carry
    // row problems wait for the second switch.
    switch (result.outcome) {
    case Outcome::FileUnreadable:
        err << QStringLiteral("Attenzione: impossibile leggere %1: %2\n").arg(csv, result.systemError);
        return CliApp::Failure;
    case Outcome::BadCsv:
        err << QStringLiteral("Attenzione: CSV non valido alla riga %1: %2. Nulla è stato scritto.\n")
                   .arg(result.errorLine)
                   .arg(csvError(result.csvError));
        return CliApp::Failure;
    case Outcome::NoFieldColumns:
        err << QStringLiteral("Attenzione: nessuna colonna dell'intestazione corrisponde a un campo della scheda "
                              "(controllare il separatore). Nulla è stato scritto.\n");
        return CliApp::Failure;
    case Outcome::DuplicateColumn:
        err << QStringLiteral("Attenzione: due colonne per il campo \"%1\". Nulla è stato scritto.\n")
                   .arg(CliWords::fieldTitle(result.duplicateField));
        return CliApp::Failure;
    case Outcome::BadCatalogName:
        err << QStringLiteral("Attenzione: \"%1\" non è un nome di archivio valido.\n").arg(catalog);
        return CliApp::Failure;
    case Outcome::Imported:
    case Outcome::DryRun:
    case Outcome::Refused:
    case Outcome::CatalogFailure:
    case Outcome::WriteFailed:
    case Outcome::Cancelled:
        break;
    }

    // Problems go to standard output, ahead of the outcome message, for every remaining outcome.
    for (const CsvImport::Problem &p : result.problems)
        out << QStringLiteral("Problema: ") << describe(p) << u'\n';

    switch (result.outcome) {
    // The buffered card listing is printed only for a dry run, after the problems, and the exit
    // code is Failure whenever a problem was found even though nothing was written.
    case Outcome::DryRun:
        out << cards;
        out << QStringLiteral("Prova senza scrittura: %1 schede verrebbero aggiunte a %2, %3 problemi.\n")
                   .arg(result.cards)
                   .arg(result.catalogFileName)
                   .arg(result.problems.size());
        return result.problems.isEmpty() ? CliApp::Success : CliApp::Failure;
    case Outcome::Refused: {
        // The --cut hint is shown only if every problem is cuttable; a single problem that is not
        // suppresses it.
        bool cuttable = true;
        for (const CsvImport::Problem &p : result.problems)
            cuttable = cuttable && p.cuttable();
        err << QStringLiteral("Attenzione: %1 problemi; nulla è stato scritto.").arg(result.problems.size());
        if (cuttable)
            err << QStringLiteral(" Con --cut il testo viene tagliato e memorizzato comunque.");
        err << u'\n';
        return CliApp::Failure;
    }
    case Outcome::CatalogFailure:
        err << QStringLiteral("Attenzione: impossibile usare l'archivio %1: %2\n")
                   .arg(result.catalogFileName, catalogProblem(result));
        return CliApp::Failure;
    case Outcome::WriteFailed:
    case Outcome::Cancelled:
        // restored says whether the catalog was returned to its earlier state; when it was not,
        // the user is pointed to the check command.
        if (!result.restored) {
            err << QStringLiteral("Attenzione: importazione interrotta (%1). Non è stato possibile riportare "
                                  "l'archivio com'era prima: controllarlo con \"velmira-cli check\".\n")
                       .arg(catalogProblem(result));
            return CliApp::Failure;
        }
        err << QStringLiteral("Attenzione: importazione interrotta (%1). L'archivio è tornato com'era prima: "
                              "nessuna scheda è stata aggiunta.\n")
                   .arg(catalogProblem(result));
        return CliApp::Failure;
    case Outcome::Imported:
        if (result.catalogCreated)
            out << QStringLiteral("Creato l'archivio %1.\n").arg(result.catalogFileName);
        // The last position is firstPosition + cards - 1: three cards starting at position 10
        // occupy 10 to 12.
        if (result.cards == 0)
            out << QStringLiteral("Nessuna riga da importare.\n");
        else
            out << QStringLiteral("Importate %1 schede in %2, posizioni da %3 a %4.\n")
                       .arg(result.cards)
                       .arg(result.catalogFileName)
                       .arg(result.firstPosition)
                       .arg(result.firstPosition + result.cards - 1);
        // A history that cannot be written only prints a note; the exit code stays Success.
        recordHistory(session, result);
        return CliApp::Success;
    case Outcome::FileUnreadable:
    case Outcome::BadCsv:
    case Outcome::NoFieldColumns:
    case Outcome::DuplicateColumn:
    case Outcome::BadCatalogName:
        break;
    }
    // The outcomes that reach here already returned in the first switch.
    return CliApp::Failure;
}

} // namespace

// Registers the command with exactly two positional arguments, --separator taking a value and two
// plain flags; checkOptions validates the separator before import() runs.
CliCommand CommandTable::importCommand()
{
    CliCommand command;
    command.name = QStringLiteral("import");
    command.minArguments = 2;
    command.maxArguments = 2;
    command.valueOptions = {QStringLiteral("--separator")};
    command.flags = {QStringLiteral("--dry-run"), QStringLiteral("--cut")};
    command.overview = QStringLiteral("  import CSV ARCHIVIO [--dry-run] [--cut] [--separator X]\n"
                                      "                                aggiunge all'archivio le carte di un file CSV\n");
    command.help = QStringLiteral("Uso: velmira-cli import CSV ARCHIVIO [--dry-run] [--cut] [--separator X]\n"
                                  "\n"
                                  "Aggiunge all'archivio una carta per ogni riga del file CSV (l'archivio è\n"
                                  "creato se non esiste). La prima riga indica le colonne: etichette come\n"
                                  "\"Nome carta\" o nomi di campo come \"Titolo\", senza badare a maiuscole e\n"
                                  "accenti. Le colonne Posizione, Foto fronte e Foto retro di un'esportazione\n"
                                  "sono ignorate. Il CSV è in UTF-8 (un file che non lo è viene letto come\n"
                                  "Windows-1252, e lo si dice).\n"
                                  "\n"
                                  "Testo che Windows-1252 non può memorizzare, o più lungo del suo campo, è\n"
                                  "segnalato per riga e cella: in quel caso non si scrive nulla, a meno di\n"
                                  "--cut. Tutto o niente: se la scrittura si interrompe, l'archivio torna com'era.\n"
                                  "\n"
                                  "  --dry-run        mostra cosa verrebbe memorizzato, senza scrivere (esce\n"
                                  "                   con 1 se trova problemi)\n"
                                  "  --cut            memorizza comunque, tagliando il testo troppo lungo e\n"
                                  "                   sostituendo con ? i caratteri non memorizzabili\n"
                                  "  --separator X    separatore del CSV (predefinito ;), un carattere o tab\n");
    command.checkOptions = &CliArguments::separatorError;
    command.run = import;
    return command;
}
