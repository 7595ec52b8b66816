#pragma once

#include <QString>

// Finds the catalog a command names: "Base" or "Base.pkm", matched against
// the catalog files of the program folder (the extension in any case, the
// name exactly as listed). A name is never a path: the command line works
// only on the catalogs of its own program folder.
class CatalogSelection final
{
public:
    enum class Outcome {
        Found,
        NotFound,    // no such catalog (fileName/path hold what it would be)
        InvalidName, // not usable as a catalog name
    };

    struct Result
    {
        Outcome outcome = Outcome::NotFound;
        QString fileName; // "Base.pkm"
        QString name;     // "Base", the name photo files are made from
        QString path;     // program folder + fileName
    };

    static Result find(const QString &programFolder, const QString &typed);
};
