/*
 * Turns a typed name into a catalog of the program folder. Empty names and names with a slash or
 * backslash are refused. Otherwise the first listed file whose file name or catalog name equals
 * the trimmed text is returned as Found. Failing that, the result describes the file a new catalog
 * of that name would get.
 */
#include "store/catalogselection.h"

#include "store/catalogfolder.h"
#include "store/programfolder.h"
#include "base/text.h"

CatalogSelection::Result CatalogSelection::find(const QString &programFolder, const QString &typed)
{
    Result result;
    const QString name = Text::trimmed(typed);
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\')) {
        result.outcome = Outcome::InvalidName;
        return result;
    }
    const CatalogFolder folder(programFolder);
    const QStringList files = folder.list();
    for (const QString &file : files) {
        if (file == name || ProgramFolder::catalogName(file) == name) {
            result.outcome = Outcome::Found;
            result.fileName = file;
            result.name = ProgramFolder::catalogName(file);
            result.path = folder.pathOf(file);
            return result;
        }
    }
    // Not there: what a new catalog of that name would be.
    const bool hasExtension = name.endsWith(QStringLiteral(".pkm"), Qt::CaseInsensitive);
    // A typed name ending in ".pkm" is reduced to its stem before it is checked and turned into a
    // file name.
    const QString stem = hasExtension ? ProgramFolder::catalogName(name) : name;
    if (CatalogFolder::checkName(stem) != CatalogFolder::NameCheck::Valid) {
        result.outcome = Outcome::InvalidName;
        return result;
    }
    // The outcome stays at its default, NotFound.
    result.fileName = CatalogFolder::fileNameFor(stem);
    result.name = stem;
    result.path = folder.pathOf(result.fileName);
    return result;
}
