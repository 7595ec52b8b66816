#pragma once

#include <QString>

// Finds the catalog a typed name means: "Base" or "Base.pkm", matched
// against the catalog files of the program folder (the extension in any
// case, the name exactly as listed); when there is none, what a new catalog
// of that name would be. A name is never a path: only the catalogs of the
// program folder itself are reached this way.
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
