// velmira-cli check: catalogs looked over, nothing changed.
#include "cli/cliapp.h"
#include "cli/cliwords.h"
#include "cli/commandtable.h"
#include "cli/progressbar.h"
#include "store/catalogcheck.h"
#include "store/catalogfolder.h"
#include "store/catalogselection.h"
#include "store/tscheda.h"

namespace {

// Shows a field as its Italian title followed by its TScheda name in brackets.
QString fieldWithName(int field)
{
    return QStringLiteral("%1 (%2)").arg(CliWords::fieldTitle(field), TScheda::fieldName(TScheda::Field(field)));
}

// One line of Italian text for a problem.
QString describe(const CatalogCheck::Problem &p)
{
    using Kind = CatalogCheck::Problem::Kind;
    // Each problem kind uses its own members: position for a card, field and detail for record
    // contents, fileName for photos and attachments.
    switch (p.kind) {
    case Kind::Unreadable:
        return QStringLiteral("impossibile leggere l'archivio: %1")
            .arg(CliWords::catalogReadFailure(p.failure, p.systemError, p.position));
    case Kind::TrailingFragment:
        return QStringLiteral("frammento finale di %1 byte dopo l'ultima scheda (non è una scheda intera)")
            .arg(p.detail);
    case Kind::LengthOverCapacity:
        return QStringLiteral("scheda %1, campo %2: lunghezza %3 oltre la capacità di %4 caratteri")
            .arg(p.position)
            .arg(fieldWithName(p.field))
            .arg(p.detail)
            .arg(TScheda::capacity(TScheda::Field(p.field)));
    case Kind::UnassignedByte:
        // The byte is printed as two uppercase hex digits, so a detail of 9 becomes "09".
        return QStringLiteral("scheda %1, campo %2: byte 0x%3, senza carattere in Windows-1252")
            .arg(p.position)
            .arg(fieldWithName(p.field), QString::number(p.detail, 16).toUpper().rightJustified(2, u'0'));
    case Kind::MissingPhoto:
        return QStringLiteral("scheda %1: manca la foto %2 (%3)")
            .arg(p.position)
            .arg(p.front ? QStringLiteral("fronte") : QStringLiteral("retro"), p.fileName);
    case Kind::OrphanPhoto:
        // Here position is the one named by the leftover photo file, beyond the catalog's last
        // card.
        return QStringLiteral("foto %1 della posizione %2, oltre l'ultima scheda").arg(p.fileName).arg(p.position);
    case Kind::MissingAttachment:
        return QStringLiteral("scheda %1, campo %2: manca il file allegato \"%3\"")
            .arg(p.position)
            .arg(fieldWithName(p.field), p.fileName);
    }
    return {};
}

// Without names every catalog in the program folder is checked. Otherwise each typed name is
// resolved on its own, and an unknown name is reported on the error stream without stopping the
// others.
int check(CliSession &session, const CliArguments &arguments)
{
    QStringList files;
    bool missing = false;
    if (arguments.positional.isEmpty()) {
        files = CatalogFolder(session.folder()).list();
        if (files.isEmpty())
            session.out() << QStringLiteral("Nessun archivio nella cartella del programma.\n");
    }
    for (const QString &typed : arguments.positional) {
        const CatalogSelection::Result catalog = CatalogSelection::find(session.folder(), typed);
        if (catalog.outcome == CatalogSelection::Outcome::Found) {
            files.append(catalog.fileName);
        } else {
            session.err() << CliWords::catalogNotFound(typed) << u'\n';
            missing = true;
        }
    }
    // Problems are summed across all catalogs and only decide the exit code.
    qsizetype problems = 0;
    ProgressBar bar(session.showsProgress());
    for (const QString &file : std::as_const(files)) {
        const CatalogCheck::Report report =
            CatalogCheck::run(session.folder(), file, bar.reporter(QStringLiteral("Controllo di ") + file));
        // The progress bar is finished before this catalog's report lines are written.
        bar.finish();
        if (report.clean()) {
            session.out() << QStringLiteral("%1: %2 schede, nessun problema.\n").arg(file).arg(report.cards);
            continue;
        }
        session.out() << QStringLiteral("%1: %2 schede, %3 problemi:\n")
                             .arg(file)
                             .arg(report.cards)
                             .arg(report.problems.size());
        for (const CatalogCheck::Problem &p : report.problems)
            session.out() << QStringLiteral("  ") << describe(p) << u'\n';
        problems += report.problems.size();
    }
    // Failure when any catalog had a problem or any name was not found. An empty program folder
    // still gives Success.
    if (problems > 0 || missing)
        return CliApp::Failure;
    return CliApp::Success;
}

} // namespace

CliCommand CommandTable::checkCommand()
{
    CliCommand command;
    command.name = QStringLiteral("check");
    // -1 lifts the upper limit: CliApp::parse only compares against maxArguments when it is 0 or
    // more.
    command.maxArguments = -1;
    command.overview = QStringLiteral("  check [ARCHIVIO...]           controlla gli archivi senza modificarli\n");
    command.help = QStringLiteral("Uso: velmira-cli check [ARCHIVIO...]\n"
                                  "\n"
                                  "Controlla gli archivi indicati (senza argomenti, tutti) senza modificare\n"
                                  "nulla e segnala:\n"
                                  "  - un frammento finale più corto di una scheda;\n"
                                  "  - byte di lunghezza oltre la capacità del campo;\n"
                                  "  - byte che Windows-1252 lascia senza carattere (81, 8D, 8F, 90, 9D);\n"
                                  "  - foto mancanti delle carte esistenti;\n"
                                  "  - foto di posizioni oltre l'ultima carta;\n"
                                  "  - file allegati indicati nelle schede ma assenti.\n"
                                  "\n"
                                  "Esce con 0 se non trova problemi, con 1 se ne trova.\n");
    // Runs only after CliApp has parsed the arguments, run checkOptions if it is set, and accepted
    // the password.
    command.run = check;
    return command;
}
