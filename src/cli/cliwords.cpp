/*
 * Builds the Italian messages that several commands share. catalogReadFailure picks the lock
 * message, the system's own text or the record where reading stopped.
 */
#include "cli/cliwords.h"

#include "store/cardfields.h"

namespace CliWords {

QString catalogNotFound(const QString &typed)
{
    return QStringLiteral("Attenzione: l'archivio \"%1\" non esiste nella cartella del programma.").arg(typed);
}

QString catalogLocked()
{
    return QStringLiteral("archivio bloccato da un altro programma");
}

QString catalogReadFailure(CatalogFile::Failure failure, const QString &systemError, qint64 position)
{
    switch (failure) {
    case CatalogFile::Failure::Busy:
        return catalogLocked();
    case CatalogFile::Failure::NotFound:
    case CatalogFile::Failure::System:
        // NotFound and System use the system's words when there are any, and fall through to the
        // position message only when that text is empty.
        if (!systemError.isEmpty())
            return systemError;
        break;
    case CatalogFile::Failure::None:
    case CatalogFile::Failure::NotOpen:
    case CatalogFile::Failure::ReadOnly:
    case CatalogFile::Failure::OutOfRange:
    case CatalogFile::Failure::PastEnd:
    case CatalogFile::Failure::NotOnDisk:
        break;
    }
    // The file ended (or the system gave no reason) part-way through.
    return QStringLiteral("lettura interrotta alla scheda %1").arg(std::max<qint64>(position, 1));
}

QString fieldTitle(int field)
{
    return CardFields::title(TScheda::Field(field));
}

} // namespace CliWords
