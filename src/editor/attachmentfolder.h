#pragma once

#include "store/programfolder.h"

#include <QString>

// The attachments folder of the program folder: copies of every file
// attached to any sheet of any catalog, side by side, no sub-folders. A sheet
// names each of its attached files by its bare name; this class turns such a
// name into the path of the copy and copies a chosen file in.
class AttachmentFolder final
{
public:
    // A name or description longer than this cannot be stored in the record.
    static constexpr int MaxTextLength = 250;

    explicit AttachmentFolder(const QString &programFolder);

    // The bare name of a stored or chosen name: trimmed, without any folder
    // before the last slash or backslash. A name read from a catalog written
    // elsewhere may hold folders ("..\x", "/etc/x"); only the bare name
    // inside the attachments folder is ever shown or opened. "." and ".."
    // name no file and give an empty name.
    static QString bareName(const QString &name);

    // The path of a slot's file in the attachments folder; empty when the
    // slot names no file.
    QString pathOf(const QString &storedName) const;

    // Whether a text can be stored in the record as it is: Windows-1252
    // only, at most MaxTextLength characters once trimmed.
    enum class TextCheck { Ok, TooLong, NotEncodable };
    static TextCheck checkText(const QString &text);

    enum class Existing {
        Ask,     // a file of the same name is reported, not replaced
        Replace, // the user agreed to replace it
    };

    struct Result
    {
        enum class Outcome {
            Copied,       // the chosen file now lies in the folder
            AskToReplace, // a file of that name is already there
            AlreadyThere, // the chosen file is that very copy: left as it is
            NameTooLong,  // the name does not fit the record
            NotEncodable, // the name has a character without a Windows-1252 byte
            Failed,       // the folder or the copy could not be made
        };
        Outcome outcome = Outcome::Failed;
        // The bare name the slot takes (set for every outcome but Failed,
        // and for Failed when the chosen path had a name).
        QString name;
    };

    // Copies the chosen file into the folder under its bare name, creating
    // the folder with its missing parents. The copy is written beside the
    // target and renamed over it only when complete, so a failed copy never
    // leaves a cut file nor destroys the one it was to replace.
    Result attach(const QString &chosenPath, Existing existing = Existing::Ask) const;

private:
    ProgramFolder m_folder;
};
