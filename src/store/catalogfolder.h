#pragma once

#include <QString>
#include <QStringList>

// The catalogs of the program folder: one "<name>.pkm" file each, side by
// side in the folder itself. Creates, lists and deletes them and says why an
// attempt was refused or failed; the screens turn the outcome into a message.
class CatalogFolder final
{
public:
    // `programFolder` is made to end with a separator if it does not.
    explicit CatalogFolder(const QString &programFolder);

    // What is wrong with a name typed (or pasted) for a new catalog.
    enum class NameCheck {
        Valid,
        Empty,            // nothing left once trimmed
        BlockedCharacter, // one of the thirteen characters the name box refuses
        ControlCharacter, // a control character or broken text inside the name
        ReservedName,     // a device name (CON, NUL, COM1...) that some systems never store as a file
        DotAtEdge,        // starts or ends with a full stop: a hidden file, or one Windows cannot keep
    };

    // Why creating or deleting a file failed.
    enum class Failure {
        None,
        FolderMissing, // the program folder is not there any more
        AccessDenied,  // the folder (or the file) may not be changed
        NameTooLong,   // longer than the file system allows
        NotFound,      // the file to delete is gone
        Other,         // anything else; systemError says what the system reported
    };

    struct CreateResult
    {
        enum class Outcome { Created, InvalidName, AlreadyUsed, Failed };
        Outcome outcome = Outcome::Failed;
        NameCheck name = NameCheck::Valid;
        Failure failure = Failure::None;
        QString path;        // full path of the catalog file, when the name was valid
        QString systemError; // the system's own words for a failure
    };

    struct RenameResult
    {
        enum class Outcome { Renamed, NameTaken, NothingLeft, Failed };
        Outcome outcome = Outcome::Failed;
        QString fileName; // the name the file has, or would have had
        Failure failure = Failure::None;
        QString systemError;
    };

    struct RemoveResult
    {
        bool removed = false;
        Failure failure = Failure::None;
        QString systemError;
    };

    // The characters the name box swallows as they are typed: " * / : < > ?
    // \ ° Ç Ñ ç ñ, compared by their full character code.
    static bool isBlockedCharacter(QChar c);

    // Checks a name as typed; it is trimmed first.
    static NameCheck checkName(const QString &typedName);

    // The trimmed name followed by ".pkm".
    static QString fileNameFor(const QString &typedName);

    QString folder() const { return m_folder; }
    // Folder + file name, exactly as given (listed names are used untrimmed,
    // so a file copied in with blanks around its name is still the one used).
    QString pathOf(const QString &fileName) const;

    // True when an entry of the folder has this name, ignoring the case of
    // every letter: a folder copied to a case-insensitive drive must not end
    // up with two catalogs that collide there.
    bool isNameUsed(const QString &fileName) const;

    // Validates the typed name, refuses one already used, and creates the
    // empty catalog file. An existing file is never truncated.
    CreateResult create(const QString &typedName) const;

    // File names (with extension) of the folder's own "*.pkm" files, any case
    // of the extension, sorted with A-Z folded and by character code
    // otherwise.
    QStringList list() const;

    // True when the catalog name of a listed file (the name less ".pkm") has
    // blanks or control characters at either end. Photo files are named
    // after the trimmed catalog name, so such a catalog would share its
    // photos with the catalog of the trimmed name.
    static bool hasUntrimmedName(const QString &fileName);
    // The listed name with its catalog name trimmed: " Base.pkm" ->
    // "Base.pkm", "Base .PKM" -> "Base.PKM".
    static QString trimmedFileName(const QString &fileName);
    // Renames such a file to its trimmed name, so that the file and its
    // photos go by one and the same name. Never replaces another file.
    RenameResult renameToTrimmed(const QString &fileName) const;

    // Deletes one catalog file for good, and its value history with it (a
    // history that cannot be deleted is left behind without a word: the
    // catalog is gone). Photos and attachments stay.
    RemoveResult remove(const QString &fileName) const;

private:
    Failure diagnose(const QString &fileName, bool creating) const;

    QString m_folder;
};
