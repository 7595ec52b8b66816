#include "cli/clihelp.h"

namespace CliHelp {

QString general()
{
    return QStringLiteral("Uso: velmira-cli [--password-stdin] COMANDO [ARGOMENTI...]\n"
                          "\n"
                          "Gli archivi di carte Pokémon dalla riga di comando. Lavora sulla cartella del\n"
                          "programma (quella dell'eseguibile), come Velmira.\n"
                          "\n"
                          "Comandi:\n"
                          "  list                          elenca gli archivi con il numero di carte\n"
                          "  stats ARCHIVIO [--json]       carte, valore di mercato, carte in vendita,\n"
                          "                                ripartizione per set, rarità, anno e lingua\n"
                          "  export ARCHIVIO --format csv|xlsx|ods|json [-o FILE] [--separator X]\n"
                          "                                esporta l'archivio in un file\n"
                          "  check [ARCHIVIO...]           controlla gli archivi senza modificarli\n"
                          "  backup DESTINAZIONE           copia verificata dell'intera cartella del programma\n"
                          "  import CSV ARCHIVIO [--dry-run] [--cut] [--separator X]\n"
                          "                                aggiunge all'archivio le carte di un file CSV\n"
                          "\n"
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
}

QString command(const QString &name)
{
    if (name == u"list")
        return QStringLiteral("Uso: velmira-cli list\n"
                              "\n"
                              "Elenca gli archivi (file .pkm) della cartella del programma con il numero\n"
                              "di carte di ciascuno.\n");
    if (name == u"stats")
        return QStringLiteral("Uso: velmira-cli stats ARCHIVIO [--json]\n"
                              "\n"
                              "Mostra il numero di carte, il valore di mercato totale e medio, le carte in\n"
                              "vendita con il loro valore e la ripartizione per set, rarità, anno di uscita\n"
                              "e lingua.\n"
                              "\n"
                              "I valori di mercato sono letti come li normalizza la scheda (12,5 vale\n"
                              "12,50). Un valore che non è un numero (per esempio 12.50 o abc) non viene\n"
                              "indovinato: è escluso dai totali, contato e indicato con la posizione.\n"
                              "\n"
                              "  --json   risultato in JSON, per altri programmi\n");
    if (name == u"export")
        return QStringLiteral("Uso: velmira-cli export ARCHIVIO --format csv|xlsx|ods|json [-o FILE] [--separator X]\n"
                              "\n"
                              "Esporta tutte le carte dell'archivio: la posizione, ogni campo con la sua\n"
                              "etichetta italiana e i nomi dei file delle foto (vuoti se la foto manca).\n"
                              "Il file è scritto per intero o per niente: un errore non lascia file a metà.\n"
                              "\n"
                              "  --format F        csv, xlsx (Excel), ods (LibreOffice/OpenOffice) o json\n"
                              "  -o, --output FILE file da scrivere (predefinito: ARCHIVIO.<formato> nella\n"
                              "                    cartella corrente; se FILE è una cartella, il file va lì)\n"
                              "  --separator X     separatore del CSV: un carattere, oppure tab\n"
                              "                    (predefinito ;, come si aspettano i fogli di calcolo in\n"
                              "                    italiano). Il CSV è in UTF-8 con BOM.\n");
    if (name == u"check")
        return QStringLiteral("Uso: velmira-cli check [ARCHIVIO...]\n"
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
    if (name == u"backup")
        return QStringLiteral("Uso: velmira-cli backup DESTINAZIONE\n"
                              "\n"
                              "Copia l'intera cartella del programma in\n"
                              "DESTINAZIONE/Velmira-<aaaa-mm-gg-hhmmss>/. Ogni archivio è letto con il blocco\n"
                              "di scrittura che usa Velmira, così un salvataggio contemporaneo da un'altra\n"
                              "postazione non può spezzare la copia. Poi ogni file copiato è riletto e\n"
                              "confrontato con l'originale tramite hash SHA-256: qualsiasi differenza è un\n"
                              "errore. Stampa l'elenco dei file copiati.\n");
    if (name == u"import")
        return QStringLiteral("Uso: velmira-cli import CSV ARCHIVIO [--dry-run] [--cut] [--separator X]\n"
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
    return {};
}

} // namespace CliHelp
