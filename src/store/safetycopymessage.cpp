/*
 * Turns the Result of a failed safety copy into a short Italian reason for the collector. The
 * wording is chosen by Problem. The failing path is shown with the system's separators, except for
 * a locked catalog, which is named by its catalog name.
 */
#include "store/safetycopymessage.h"

#include "store/programfolder.h"

#include <QDir>

QString SafetyCopyMessage::reason(const SafetyCopies::Result &result)
{
    using Problem = SafetyCopies::Result::Problem;
    const QString path = QDir::toNativeSeparators(result.failedPath);
    switch (result.problem) {
    case Problem::FolderNotCreated:
        return QStringLiteral("impossibile creare la cartella %1").arg(path);
    case Problem::CatalogLocked:
        return QStringLiteral("l'archivio %1 è bloccato da un altro programma")
            .arg(ProgramFolder::catalogName(result.failedPath));
    case Problem::CopyDiffers:
        return QStringLiteral("%1: riletta, la copia non è identica all'originale").arg(path);
    case Problem::System:
        return QStringLiteral("%1: %2").arg(path, result.systemError);
    case Problem::None:
        break;
    }
    // Problem::None falls through to here, so a Result with no problem still names the file
    // concerned.
    return path;
}
