#pragma once

#include <QString>
#include <QStringList>

// Where this run keeps its data, decided once at start-up and the same for
// velmira and velmira-cli.
//
// - Portable: the executable's folder holds the program's own files and the
//   user may write there. The data lives beside the executable, so copying
//   that one folder is a complete backup and it runs from a USB stick.
// - Installed: the program was installed for everybody (its files lie in
//   <prefix>/share/velmira beside <prefix>/bin), or its folder cannot be
//   written (a read-only medium, a folder owned by another user). Each user
//   keeps their data in their own data folder (~/.local/share/Velmira on
//   Linux), created on the first start with the shipped password store
//   copied in.
// - Chosen: a folder named with --cartella or VELMIRA_CARTELLA, for a USB
//   stick or a shared network folder; created when missing, seeded the same
//   way.
//
// The program's own files (Guida.pdf, the shipped password store) are read
// from the installation folder in every mode.
class DataFolderChoice final
{
public:
    enum class Mode { Portable, Installed, Chosen };
    enum class Outcome {
        Ready,
        FolderNotCreated, // the data folder does not exist and cannot be made
        SeedNotCopied,    // a shipped file could not be copied into a new data folder
    };

    struct Inputs
    {
        QString executableFolder;
        // A folder chosen by the user; empty when none was.
        QString chosenFolder;
        // The per-user data folder of the installed mode.
        QString userDataFolder;
        // Files of the installation copied into a data folder that lacks
        // them (the password store), by name.
        QStringList seedFiles;
    };

    struct Result
    {
        Mode mode = Mode::Portable;
        Outcome outcome = Outcome::Ready;
        // Both end with '/'.
        QString dataFolder;
        QString installFolder;
        // The system's reason for a failure, and the path it concerns.
        QString failedPath;
        QString reason;

        bool ok() const { return outcome == Outcome::Ready; }
    };

    // The option and the environment variable that choose a folder.
    static QString optionName() { return QStringLiteral("--cartella"); }
    static QString environmentVariable() { return QStringLiteral("VELMIRA_CARTELLA"); }

    struct Option
    {
        QString folder; // absolute, empty when none was chosen
        QString error;  // Italian, for a malformed option
    };

    // Takes "--cartella DIR" or "--cartella=DIR" out of `arguments` (up to a
    // "--", after which everything is an ordinary argument); without one,
    // the folder comes from VELMIRA_CARTELLA. A relative folder is taken
    // from the current folder, "~" from the home folder.
    static Option takeOption(QStringList *arguments);

    // The inputs of this process: its executable's folder and the user's
    // data folder.
    static Inputs inputsForThisProcess(const QString &chosenFolder, const QStringList &seedFiles);

    static Result decide(const Inputs &inputs);

    // The installation folder of an executable: <prefix>/share/velmira when
    // the executable lies in <prefix>/bin of such an installation, else the
    // executable's own folder. Ends with '/'.
    static QString installFolderOf(const QString &executableFolder);

    // True when files can be created in `folder`: the system grants write
    // access and a probe file can really be made and removed (which also
    // catches network shares and read-only media that access() misjudges).
    static bool isWritableFolder(const QString &folder);

    // The Italian words for a failed outcome, for both programs: a clause
    // without a capital or a full stop, which each program frames its way.
    static QString failureMessage(const Result &result);
};
