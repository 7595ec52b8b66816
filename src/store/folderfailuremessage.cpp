/*
 * Builds the text shown when a catalog file cannot be created, deleted or renamed. text() puts a
 * headline above reason(), which picks a sentence by the kind of failure. Otherwise it falls back
 * to the action's general refusal, with the system's detail appended.
 */
#include "store/folderfailuremessage.h"

namespace FolderFailureMessage {

// Why the action failed. A failure that has no words of its own for this
// action (a missing file while creating, a long name while deleting) reads as
// the action's general refusal, with the system's own words when there are any.
QString reason(Action action, CatalogFolder::Failure failure, const QString &systemError)
{
    const bool creating = action == Action::Create;
    switch (failure) {
    case CatalogFolder::Failure::NotFound:
        // NotFound while creating has no sentence of its own and falls through to the general text
        // below.
        if (!creating)
            return QStringLiteral("Il file dell'archivio non si trova più nella cartella del programma: potrebbe "
                                  "essere stato spostato o eliminato nel frattempo.");
        break;
    case CatalogFolder::Failure::FolderMissing:
        return QStringLiteral("La cartella del programma non è più disponibile (per esempio perché il supporto "
                              "rimovibile è stato scollegato).");
    // The verb differs: writing into the folder when creating, changing it for the other actions.
    case CatalogFolder::Failure::AccessDenied:
        return QStringLiteral("Non si dispone dei permessi per ")
            + (creating ? QStringLiteral("scrivere nella") : QStringLiteral("modificare la"))
            + QStringLiteral(" cartella del programma, oppure il supporto è protetto da scrittura.");
    case CatalogFolder::Failure::NameTooLong:
        // Only creating has a sentence for a long name; removing or renaming falls through.
        if (creating)
            return QStringLiteral("Il nome indicato è troppo lungo per il sistema: inserire un nome più corto.");
        break;
    case CatalogFolder::Failure::Other:
    case CatalogFolder::Failure::None:
        break;
    }
    QString general;
    switch (action) {
    case Action::Create:
        general = QStringLiteral("Il sistema non ha accettato il nome indicato: inserire un nome diverso.");
        break;
    case Action::Remove:
        general = QStringLiteral("Il sistema non ha consentito l'eliminazione del file, che potrebbe essere in uso "
                                 "da parte di un altro programma.");
        break;
    case Action::Rename:
        general = QStringLiteral("Il sistema non ha consentito di rinominare il file, che potrebbe essere in uso da "
                                 "parte di un altro programma.");
        break;
    }
    // The system's detail is appended only to the general text, after a blank line in CR LF form.
    if (!systemError.isEmpty())
        general += QStringLiteral("\r\n\r\nDettaglio: ") + systemError;
    return general;
}

QString text(Action action, CatalogFolder::Failure failure, const QString &systemError)
{
    // Every action other than Create, Rename included, gets the deletion headline.
    const QString headline = action == Action::Create
        ? QStringLiteral("Attenzione: non è stato possibile creare il file del nuovo archivio di carte Pokémon.")
        : QStringLiteral("Attenzione: non è stato possibile eliminare l'archivio di carte Pokémon selezionato.");
    return headline + QStringLiteral("\r\n\r\n") + reason(action, failure, systemError);
}

} // namespace FolderFailureMessage
