#pragma once

#include "store/catalogfile.h"

#include <QString>

// The Italian words more than one command uses.
namespace CliWords {

// "Attenzione: l'archivio "X" non esiste nella cartella del programma."
QString catalogNotFound(const QString &typed);

// Another program (a workstation saving a card) kept the catalog's lock for
// the whole wait.
QString catalogLocked();

// Why a catalog could not be read: the system's words, the card the reading
// stopped at, or the lock another program kept for the whole wait.
// `position` is the record that could not be read, 0 for the file.
QString catalogReadFailure(CatalogFile::Failure failure, const QString &systemError, qint64 position);

// A field as named in the messages: "Nome carta".
QString fieldTitle(int field);

} // namespace CliWords
