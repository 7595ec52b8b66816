/*
 * Builds the general help page from three parts: a fixed heading, each command table entry's
 * overview lines, and a fixed footer on access, catalog names and exit codes.
 */
#include "cli/clihelp.h"

#include "cli/commandtable.h"

namespace CliHelp {

QString general()
{
    QString text = QStringLiteral("Uso: velmira-cli [--password-stdin] COMANDO [ARGOMENTI...]\n"
                                  "\n"
                                  "Gli archivi di carte Pokémon dalla riga di comando. Lavora sulla stessa\n"
                                  "cartella dei dati di Velmira (vedere \"Cartella dei dati\" più sotto).\n"
                                  "\n"
                                  "Comandi:\n");
    // Commands come in the table's order, and each overview already ends in its own line feed, so
    // nothing is added between them.
    for (const CliCommand &command : CommandTable::all())
        text += command.overview;
    // The exit codes listed here are the values of CliApp::ExitCode, 0 to 3, so a change to either
    // must be made in both.
    text += QStringLiteral("\n"
                           "Accesso: la stessa password di Velmira, chiesta sul terminale senza mostrarla.\n"
                           "  --password-stdin   legge la password dalla prima riga dello standard input\n"
                           "                     (per gli script)\n"
                           "  -h, --help         mostra questo aiuto; \"velmira-cli COMANDO --help\" mostra\n"
                           "                     l'aiuto di un comando\n"
                           "\n"
                           "ARCHIVIO è il nome dell'archivio (Base) o del suo file (Base.pkm).\n"
                           "\n"
                           "Codici di uscita:\n"
                           "  0  tutto a posto\n"
                           "  1  operazione non riuscita, oppure (check) problemi trovati\n"
                           "  2  password errata o archivio password illeggibile: nulla è stato fatto\n"
                           "  3  comando o argomenti non validi\n");
    return text;
}

} // namespace CliHelp
