/*
 * Holds the guide's Italian texts and builds each topic's list of paragraphs. tour() returns the
 * whole numbered sequence of paragraphs. The Launcher topic is the entire tour, Catalogs and
 * Editor take runs out of it by 1-based number, and Export has paragraphs of its own. title(),
 * paragraphs() and text() each switch on the topic, and all() fixes the order in which the guide
 * document lists and numbers the topics.
 */
#include "app/helptopics.h"

namespace {

// The launcher's tour of the product, in order. Other topics reuse these.
QStringList tour()
{
    // The numbers in the comments below are the 1-based positions that tourParagraph and
    // tourParagraphs use in paragraphs(). Inserting, removing or reordering an entry shifts every
    // later number and changes what the Catalogs and Editor topics show, so those ranges must be
    // updated together with this list. The list is built anew on each call.
    return {
        // 1
        QStringLiteral("Velmira è lo strumento pensato per il collezionista di carte Pokémon che desidera tenere "
                       "in ordine i propri cataloghi personali, anche su una chiavetta USB: permette di descrivere "
                       "nel dettaglio ogni pezzo della collezione e di ritrovare, aggiornare o stampare in pochi "
                       "istanti la scheda di una carta, completa delle sue foto."),
        // 2
        QStringLiteral("Le carte possono essere catalogate per valore di mercato, set di appartenenza, anno di "
                       "uscita, paese di stampa e molto altro ancora. Puoi creare un numero illimitato di "
                       "database, consultarli secondo più criteri di ricerca e stamparne i riepiloghi."),
        // 3
        QStringLiteral("Dalla finestra di avvio si accede ai due ambienti di lavoro del programma: il primo serve "
                       "a creare una nuova collezione, il secondo ad aprire una collezione esistente per "
                       "consultarla e completarla con nuove schede."),
        // 4
        QStringLiteral("Tutti gli archivi delle collezioni si trovano nella cartella di installazione del "
                       "programma: per farne una copia di sicurezza basta copiare quella cartella su un disco "
                       "esterno o su una chiavetta USB, e per ripristinarli basta sovrascrivere la cartella del "
                       "programma con la copia."),
        // 5
        QStringLiteral("Per creare un nuovo archivio fai clic sul pulsante Crea nuovo archivio, digita il nome "
                       "completo della collezione e confermalo con il pulsante in basso."),
        // 6
        QStringLiteral("Ogni nuova collezione è un file con estensione PKM, salvato nella cartella del programma, "
                       "che può contenere un numero illimitato di schede, ciascuna con le foto del fronte e del "
                       "retro della carta. È consigliabile dare all'archivio un nome completo, con parole chiave "
                       "come il set o la rarità delle carte che raccoglie."),
        // 7
        QStringLiteral("Dopo aver premuto Applica e chiudi torni alla finestra di avvio: qui il pulsante Apri "
                       "archivio esistente mostra l'elenco delle collezioni; fai clic su quella desiderata e poi "
                       "sul pulsante Apri archivio per aprirla."),
        // 8
        QStringLiteral("L'icona del cestino elimina definitivamente la collezione selezionata: usala con la "
                       "massima attenzione, perché un archivio eliminato non può più essere recuperato."),
        // 9
        QStringLiteral("Nell'ambiente di gestione delle schede puoi inserire un numero illimitato di schede in "
                       "ogni archivio, allegare file a ciascuna scheda, consultare l'elenco delle carte in "
                       "vendita, eseguire ricerche su una o più chiavi, vedere l'anteprima di stampa di una "
                       "scheda e stamparla, guardare lo slide show di tutte le foto ed esportare l'archivio in un "
                       "file di Excel."),
        // 10
        QStringLiteral("Ogni scheda raccoglie le foto del fronte e del retro della carta, il nome della carta, il "
                       "set o espansione, il tipo di carta (Pokémon, Allenatore, Energia), il numero della carta "
                       "(ad esempio 4/102), la descrizione (versione, numero di certificazione, protezione), "
                       "l'anno, il valore di mercato, la lingua di stampa e il numero del Pokédex."),
        // 11
        QStringLiteral("La scheda si completa con la rarità, il Pokémon da cui la carta si evolve, lo stadio, le "
                       "abilità di combattimento e di difesa, il testo stampato sulla carta, i punti salute, il "
                       "tipo di energia, il tipo di effetto, lo stato di conservazione e il luogo in cui la carta "
                       "è custodita."),
        // 12
        QStringLiteral("Il campo Note accoglie qualsiasi altra informazione utile sulla carta, e anche il suo "
                       "contenuto viene trovato dalla ricerca su quel campo."),
        // 13
        QStringLiteral("La casella In vendita inserisce la carta nell'elenco delle carte in vendita, che si apre "
                       "con il pulsante raffigurante una mano che regge una moneta."),
        // 14
        QStringLiteral("Le foto si aggiungono da file JPEG con il pulsante Sfoglia oppure direttamente da una "
                       "webcam: premi Accendi webcam, poi Cattura foto e infine Importa foto in scheda. Al termine "
                       "salva la scheda con il pulsante Salva."),
        // 15
        QStringLiteral("Le foto vengono adattate ai riquadri di anteprima e l'icona della lente le mostra a "
                       "schermo intero. Una foto può anche essere salvata su disco, ritoccata con un programma di "
                       "grafica e caricata di nuovo nella scheda."),
        // 16
        QStringLiteral("Il pulsante Slide Show mostra a schermo intero, per pochi secondi ciascuna, le foto del "
                       "fronte di tutte le carte dell'archivio aperto, ricominciando dalla prima dopo l'ultima; un "
                       "clic in qualsiasi punto dello schermo termina la presentazione."),
        // 17
        QStringLiteral("Il pulsante con la graffetta permette di allegare a una scheda file di qualsiasi tipo, ad "
                       "esempio il certificato di autenticità della carta."),
        // 18
        QStringLiteral("Le ricerche funzionano anche con chiavi parziali, cioè con una o più parole consecutive di "
                       "qualsiasi campo, e possono combinare più filtri contemporaneamente."),
        // 19
        QStringLiteral("I dati testuali di un archivio possono essere esportati in un foglio di Excel; ogni scheda "
                       "può inoltre essere stampata o visualizzata in anteprima insieme alle sue foto."),
        // 20
        QStringLiteral("Gli archivi possono essere condivisi tra le postazioni di una rete locale, così che la "
                       "collezione sia consultabile da più computer."),
        // 21
        QStringLiteral("L'accesso al programma è protetto da una password che puoi cambiare quando vuoi con il "
                       "pulsante Cambia password della finestra di accesso. Per il primo accesso la password è "
                       "\"primaveralunga\", da digitare senza virgolette."),
        // 22
        QStringLiteral("Velmira funziona anche da una chiavetta USB: basta copiarvi la cartella del programma, "
                       "che è anche il modo più rapido per fare una copia di sicurezza di tutte le collezioni."),
        // 23
        QStringLiteral("In pochi minuti potrai costruire il catalogo della tua collezione: il programma è semplice "
                       "e intuitivo e non richiede alcun periodo di apprendimento. Buon divertimento!"),
    };
}

// These paragraphs are not part of the tour, so the Export topic shares no text with the Launcher
// topic and is returned unchanged by paragraphs().
QStringList exportParagraphs()
{
    return {
        QStringLiteral("Il pulsante Esporta archivio esporta i dati testuali dell'archivio in un foglio di lavoro "
                       "di Excel, che può essere aperto da qualsiasi programma in grado di leggere i file XLS."),
        QStringLiteral("Dopo l'apertura della finestra con la griglia, un clic sull'icona di Excel scrive subito "
                       "un file XLS con le schede dell'archivio; se alla domanda che segue rispondi Sì, il file si "
                       "apre immediatamente."),
        QStringLiteral("A quel punto puoi salvare il file su disco con il nome che preferisci."),
    };
}

// Paragraph n (1-based) of the tour, and the run of paragraphs first..last.
QString tourParagraph(const QStringList &all, int n)
{
    // n must lie between 1 and the list's size, because at() requires a valid index; for example,
    // n = 9 reads index 8.
    return all.at(n - 1);
}

QStringList tourParagraphs(const QStringList &all, int first, int last)
{
    // For example, first 3 and last 8 give mid(2, 6), the six paragraphs 3 to 8 inclusive. A range
    // that runs past the end is cut short by mid() instead of failing.
    return all.mid(first - 1, last - first + 1);
}

} // namespace

QList<HelpTopic> HelpTopics::all()
{
    // This order sets the title page's list of topics and the section numbers 1 to 4 in the guide
    // document.
    return {HelpTopic::Launcher, HelpTopic::Catalogs, HelpTopic::Editor, HelpTopic::Export};
}

QString HelpTopics::title(HelpTopic topic)
{
    // Each of the four topics has a case. The empty string after the switch is reached only for a
    // value outside the enum.
    switch (topic) {
    case HelpTopic::Launcher:
        return QStringLiteral("Uno sguardo a Velmira");
    case HelpTopic::Catalogs:
        return QStringLiteral("Creazione e apertura archivi carte Pokémon");
    case HelpTopic::Editor:
        return QStringLiteral("App Archivio Carte Pokémon");
    case HelpTopic::Export:
        return QStringLiteral("Esportazione archivio carte Pokémon in Excel");
    }
    return {};
}

QStringList HelpTopics::paragraphs(HelpTopic topic)
{
    // The tour is built once here and shared by the cases that select from it.
    const QStringList all = tour();
    switch (topic) {
    case HelpTopic::Launcher:
        // The Launcher topic shows all 23 tour paragraphs in order.
        return all;
    case HelpTopic::Catalogs:
        // Catalogs takes paragraphs 3 to 8: the two workspaces, where the archives live, creating
        // an archive, the PKM file, opening an archive and deleting one.
        return tourParagraphs(all, 3, 8);
    case HelpTopic::Editor: {
        // The tour's two paragraphs on a sheet's data read as one here.
        QStringList list{tourParagraph(all, 9), tourParagraph(all, 10) + u' ' + tourParagraph(all, 11)};
        // Paragraphs 12 to 19 cover notes, the for-sale list, photos, the slide show, attachments,
        // searches and export/printing; the tour's later paragraphs on networks, the password and
        // USB are left out.
        list += tourParagraphs(all, 12, 19);
        return list;
    }
    case HelpTopic::Export:
        return exportParagraphs();
    }
    return {};
}

QString HelpTopics::text(HelpTopic topic)
{
    // A topic with a single paragraph yields that paragraph unchanged, and no separator is added
    // after the last paragraph.
    return paragraphs(topic).join(separator());
}
