#include "store/catalogfolder.h"

#include "store/programfolder.h"
#include "store/valuehistory.h"
#include "base/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

bool isControl(char16_t u)
{
    return u < 32 || u == 127 || (u >= 0x80 && u <= 0x9f);
}

// Windows opens a device instead of a file for these names, whatever follows
// the first dot; a catalog so named would seem created and hold nothing.
bool isReservedDeviceName(const QString &name)
{
    QString stem = name.section(u'.', 0, 0);
    while (stem.endsWith(u' '))
        stem.chop(1);
    static const QStringList fixed = {QStringLiteral("con"), QStringLiteral("prn"),    QStringLiteral("aux"),
                                      QStringLiteral("nul"), QStringLiteral("conin$"), QStringLiteral("conout$")};
    const QString folded = stem.toLower();
    if (fixed.contains(folded))
        return true;
    if (folded.size() == 4
        && (folded.startsWith(QLatin1StringView("com")) || folded.startsWith(QLatin1StringView("lpt")))) {
        const QChar digit = folded.at(3);
        return digit >= u'1' && digit <= u'9';
    }
    return false;
}

} // namespace

CatalogFolder::CatalogFolder(const QString &programFolder)
    : m_folder(ProgramFolder(programFolder).path())
{}

bool CatalogFolder::isBlockedCharacter(QChar c)
{
    switch (c.unicode()) {
    case 34:  // "
    case 42:  // *
    case 47:  // /
    case 58:  // :
    case 60:  // <
    case 62:  // >
    case 63:  // ?
    case 92:  // backslash
    case 176: // °
    case 199: // Ç
    case 209: // Ñ
    case 231: // ç
    case 241: // ñ
        return true;
    default:
        return false;
    }
}

CatalogFolder::NameCheck CatalogFolder::checkName(const QString &typedName)
{
    const QString name = Text::trimmed(typedName);
    if (name.isEmpty())
        return NameCheck::Empty;
    // Blocked characters include both path separators, so a name can never
    // reach outside the program folder or into a sub-folder.
    for (const QChar c : name) {
        if (isBlockedCharacter(c))
            return NameCheck::BlockedCharacter;
    }
    for (const QChar c : name) {
        if (isControl(c.unicode()))
            return NameCheck::ControlCharacter;
    }
    // A lone surrogate cannot be written as a file name: the system would
    // store some other name than the one shown.
    if (!name.isValidUtf16())
        return NameCheck::ControlCharacter;
    if (isReservedDeviceName(name))
        return NameCheck::ReservedName;
    // A leading dot hides the file on Linux and macOS, so it would be left
    // out when the collector copies or backs up the folder; Windows drops a
    // trailing dot, so the catalog would be stored under another name.
    if (name.startsWith(u'.') || name.endsWith(u'.'))
        return NameCheck::DotAtEdge;
    return NameCheck::Valid;
}

QString CatalogFolder::fileNameFor(const QString &typedName)
{
    return Text::trimmed(typedName) + QStringLiteral(".pkm");
}

QString CatalogFolder::pathOf(const QString &fileName) const
{
    return m_folder + fileName;
}

bool CatalogFolder::isNameUsed(const QString &fileName) const
{
    if (QFileInfo::exists(pathOf(fileName)) || QFileInfo(pathOf(fileName)).isSymLink())
        return true;
    const QStringList entries =
        QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return std::any_of(entries.cbegin(), entries.cend(),
                       [&fileName](const QString &entry) { return entry.compare(fileName, Qt::CaseInsensitive) == 0; });
}

CatalogFolder::CreateResult CatalogFolder::create(const QString &typedName) const
{
    CreateResult result;
    result.name = checkName(typedName);
    if (result.name != NameCheck::Valid) {
        result.outcome = CreateResult::Outcome::InvalidName;
        return result;
    }
    const QString fileName = fileNameFor(typedName);
    result.path = pathOf(fileName);
    if (isNameUsed(fileName)) {
        result.outcome = CreateResult::Outcome::AlreadyUsed;
        return result;
    }

    // NewOnly: should a file of that name appear in the meantime, it is left
    // alone instead of being emptied.
    QFile file(result.path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (isNameUsed(fileName)) {
            result.outcome = CreateResult::Outcome::AlreadyUsed;
            return result;
        }
        result.outcome = CreateResult::Outcome::Failed;
        result.systemError = file.errorString();
        result.failure = diagnose(fileName, true);
        return result;
    }
    file.close();
    result.outcome = CreateResult::Outcome::Created;
    return result;
}

QStringList CatalogFolder::list() const
{
    QDir dir(m_folder);
    // No CaseSensitive flag: "*.pkm" also matches BASE.PKM.
    QStringList names =
        dir.entryList({QStringLiteral("*.pkm")}, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = Text::compareFolded(a, b);
        if (folded != 0)
            return folded < 0;
        return a < b; // same letters in another case: a fixed order all the same
    });
    return names;
}

bool CatalogFolder::hasUntrimmedName(const QString &fileName)
{
    const QString name = ProgramFolder::catalogName(fileName);
    return Text::trimmed(name) != name;
}

QString CatalogFolder::trimmedFileName(const QString &fileName)
{
    return Text::trimmed(ProgramFolder::catalogName(fileName)) + fileName.right(4);
}

CatalogFolder::RenameResult CatalogFolder::renameToTrimmed(const QString &fileName) const
{
    RenameResult result;
    result.fileName = trimmedFileName(fileName);
    if (result.fileName == fileName) {
        result.outcome = RenameResult::Outcome::Renamed;
        return result;
    }
    if (Text::trimmed(ProgramFolder::catalogName(fileName)).isEmpty()) {
        result.outcome = RenameResult::Outcome::NothingLeft;
        return result;
    }
    if (isNameUsed(result.fileName)) {
        result.outcome = RenameResult::Outcome::NameTaken;
        return result;
    }
    QFile file(pathOf(fileName));
    if (!file.rename(pathOf(result.fileName))) {
        result.outcome = isNameUsed(result.fileName) ? RenameResult::Outcome::NameTaken : RenameResult::Outcome::Failed;
        result.systemError = file.errorString();
        result.failure = diagnose(fileName, false);
        return result;
    }
    result.outcome = RenameResult::Outcome::Renamed;
    return result;
}

CatalogFolder::RemoveResult CatalogFolder::remove(const QString &fileName) const
{
    RemoveResult result;
    QFile file(pathOf(fileName));
    if (file.remove()) {
        result.removed = true;
        ValueHistory::removeFor(pathOf(fileName));
        return result;
    }
    result.systemError = file.errorString();
    result.failure = diagnose(fileName, false);
    return result;
}

CatalogFolder::Failure CatalogFolder::diagnose(const QString &fileName, bool creating) const
{
    const QFileInfo folder(m_folder);
    if (!folder.isDir())
        return Failure::FolderMissing;
    const QFileInfo file(pathOf(fileName));
    if (!creating && !file.exists() && !file.isSymLink())
        return Failure::NotFound;
    if (!folder.isWritable())
        return Failure::AccessDenied;
    if (creating && QFile::encodeName(fileName).size() > 255)
        return Failure::NameTooLong;
    return Failure::Other;
}
