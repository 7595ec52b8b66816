/*
 * Decides and prepares the folder where a run keeps its data. takeOption takes the chosen folder
 * out of the arguments or the environment, inputsForThisProcess gathers the executable's folder
 * and the per-user folder, and decide picks the mode from these. In every mode except portable,
 * decide then creates the folder and copies in the shipped files it lacks. failureMessage turns a
 * failed Result into an Italian clause. Every folder is passed through withSeparator, so paths
 * compare as equal strings.
 */
#include "base/datafolderchoice.h"

#include "base/atomicfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

// Example: "C:\data\" and "C:/data" both become "C:/data/"; "/a/b/../c" becomes "/a/c/". cleanPath
// drops any trailing slash, so exactly one is added back.
QString withSeparator(const QString &folder)
{
    QString f = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    if (!f.endsWith(u'/'))
        f += u'/';
    return f;
}

// Example: "~/foto" becomes the home folder plus "/foto", and "dati" becomes the current folder
// plus "/dati". "~name" is taken as a relative folder, not expanded.
QString absoluteFolder(const QString &typed)
{
    QString folder = QDir::fromNativeSeparators(typed);
    // The shell leaves "~" alone in "--cartella=~/x" and in the variable.
    if (folder == u"~" || folder.startsWith(u"~/"))
        folder = QDir::homePath() + folder.mid(1);
    return QDir::cleanPath(QDir::current().absoluteFilePath(folder));
}

// Makes the folder with its missing parents; the system's reason on failure.
bool makeFolder(const QString &folder, QString *reason)
{
    std::error_code error;
    // An existing folder is no error. A path held by a file is caught by the isDir check below,
    // whether or not create_directories reports it.
    std::filesystem::create_directories(QDir(folder).filesystemAbsolutePath(), error);
    if (error) {
        *reason = QString::fromLocal8Bit(error.message());
        return false;
    }
    if (!QFileInfo(folder).isDir()) {
        *reason = QStringLiteral("esiste un file con lo stesso nome");
        return false;
    }
    return true;
}

// Copies the installation's files that a new data folder needs and lacks.
// A file is written whole or not at all, and the copy is the user's own to
// change (the installed one may be read-only).
bool seed(const QString &installFolder, const QString &dataFolder, const QStringList &names, QString *failedPath,
          QString *reason)
{
    for (const QString &name : names) {
        const QString target = dataFolder + name;
        const QString source = installFolder + name;
        // A file already in the data folder is never overwritten, and a name the installation does
        // not ship is skipped.
        if (QFileInfo::exists(target) || !QFileInfo::exists(source))
            continue;
        QFile in(source);
        // On an early return the AtomicFile's destructor removes its temporary file, so no half
        // copy is left.
        AtomicFile out(target);
        if (!in.open(QIODevice::ReadOnly)) {
            *failedPath = source;
            *reason = in.errorString();
            return false;
        }
        const QByteArray bytes = in.readAll();
        // A short write counts as a failure just like a refused open or commit.
        if (!out.open() || out.file().write(bytes) != bytes.size() || !out.commit()) {
            *failedPath = target;
            *reason = out.errorString();
            return false;
        }
        // Sets exactly these flags: the owner may read and write, and group and others get no
        // access.
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                          | QFileDevice::WriteUser);
    }
    return true;
}

} // namespace

DataFolderChoice::Option DataFolderChoice::takeOption(QStringList *arguments)
{
    Option option;
    const QString name = optionName();
    const QString withValue = name + u'=';
    bool given = false;
    QString typed;
    // i advances only when nothing is removed, because a removal shifts the next argument into
    // place.
    for (qsizetype i = 0; i < arguments->size();) {
        const QString arg = arguments->at(i);
        if (arg == u"--")
            break;
        if (arg == name) {
            // Example: with "--cartella" last, min(2, 1) removes only the option itself; with an
            // empty value after it, both are removed.
            if (i + 1 >= arguments->size() || arguments->at(i + 1).isEmpty()) {
                option.error = QStringLiteral("l'opzione %1 richiede una cartella").arg(name);
                arguments->remove(i, std::min<qsizetype>(2, arguments->size() - i));
                return option;
            }
            typed = arguments->at(i + 1);
            given = true;
            // A later occurrence of the option overwrites typed, so the last one wins.
            arguments->remove(i, 2);
            continue;
        }
        if (arg.startsWith(withValue)) {
            typed = arg.mid(withValue.size());
            given = true;
            arguments->remove(i);
            // "--cartella=" with nothing after it is an error; it is already removed from the
            // arguments.
            if (typed.isEmpty()) {
                option.error = QStringLiteral("l'opzione %1 richiede una cartella").arg(name);
                return option;
            }
            continue;
        }
        ++i;
    }
    // The environment is read only when no option was given; an empty or unset variable leaves the
    // folder empty.
    if (!given)
        typed = qEnvironmentVariable(qPrintable(environmentVariable()));
    if (!typed.isEmpty())
        option.folder = absoluteFolder(typed);
    return option;
}

DataFolderChoice::Inputs DataFolderChoice::inputsForThisProcess(const QString &chosenFolder,
                                                                const QStringList &seedFiles)
{
    Inputs inputs;
    inputs.executableFolder = QCoreApplication::applicationDirPath();
    inputs.chosenFolder = chosenFolder;
    // The same folder for both programs, whatever their application names:
    // ~/.local/share/Velmira on Linux, %LOCALAPPDATA%\Velmira on Windows
    // (local, not roaming: photo collections grow large).
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Without a writable location from the system, the home folder is used as the base.
    inputs.userDataFolder = (base.isEmpty() ? QDir::homePath() : base) + QStringLiteral("/Velmira");
    inputs.seedFiles = seedFiles;
    return inputs;
}

QString DataFolderChoice::installFolderOf(const QString &executableFolder)
{
    const QDir exe(executableFolder);
    // Example: "/usr/bin" gives "/usr/share/velmira/" when that folder exists; otherwise the
    // executable's own folder is used.
    if (exe.dirName() == u"bin") {
        const QString shared = QDir::cleanPath(exe.absoluteFilePath(QStringLiteral("../share/velmira")));
        if (QFileInfo(shared).isDir())
            return withSeparator(shared);
    }
    return withSeparator(exe.absolutePath());
}

bool DataFolderChoice::isWritableFolder(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
#ifndef Q_OS_WIN
    // Refuses a read-only mount even to root.
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return false;
#endif
    // The probe is removed when it goes out of scope; the XXXXXX part is replaced with a unique
    // suffix.
    QTemporaryFile probe(withSeparator(folder) + QStringLiteral(".velmira-prova-XXXXXX"));
    return probe.open();
}

DataFolderChoice::Result DataFolderChoice::decide(const Inputs &inputs)
{
    Result result;
    // Normalised the same way as installFolderOf's result, so the equality test below can match.
    const QString executable = withSeparator(QDir(inputs.executableFolder).absolutePath());
    result.installFolder = installFolderOf(inputs.executableFolder);

    // A chosen folder comes first, even when the executable's folder would serve as a portable
    // one.
    if (!inputs.chosenFolder.isEmpty()) {
        result.mode = Mode::Chosen;
        result.dataFolder = withSeparator(absoluteFolder(inputs.chosenFolder));
    } else if (result.installFolder == executable && isWritableFolder(executable)) {
        // Today's portable folder: nothing to create, nothing to copy.
        result.mode = Mode::Portable;
        result.dataFolder = executable;
        // The portable folder already exists and holds the shipped files, so no creation or
        // seeding is done.
        return result;
    } else {
        result.mode = Mode::Installed;
        result.dataFolder = withSeparator(absoluteFolder(inputs.userDataFolder));
    }

    if (!makeFolder(result.dataFolder, &result.reason)) {
        result.outcome = Outcome::FolderNotCreated;
        result.failedPath = result.dataFolder;
        return result;
    }
    // A failed seed leaves the folder created, with failedPath and reason set by seed.
    if (!seed(result.installFolder, result.dataFolder, inputs.seedFiles, &result.failedPath, &result.reason))
        result.outcome = Outcome::SeedNotCopied;
    return result;
}

QString DataFolderChoice::failureMessage(const Result &result)
{
    // Paths as the user types them: native separators, no trailing one.
    const auto shown = [](const QString &path) { return QDir::toNativeSeparators(QDir::cleanPath(path)); };
    switch (result.outcome) {
    case Outcome::Ready:
        break;
    case Outcome::FolderNotCreated:
        return QStringLiteral("impossibile creare la cartella dei dati \"%1\" (%2)")
            .arg(shown(result.failedPath), result.reason);
    case Outcome::SeedNotCopied:
        return QStringLiteral("impossibile preparare la cartella dei dati \"%1\": la copia di \"%2\" "
                              "non è riuscita (%3)")
            .arg(shown(result.dataFolder), shown(result.failedPath), result.reason);
    }
    // Ready has no message, so an empty string is returned.
    return {};
}
