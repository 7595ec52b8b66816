/*
 * Builds every path inside the program folder from one folder string that always ends in '/'. It
 * also turns photo file names back into positions. Static members need no folder. The ensure
 * methods create directories with any missing parents through QDir::mkpath and report whether that
 * succeeded.
 */
#include "store/programfolder.h"

#include "base/text.h"

#include <QCoreApplication>
#include <QDir>

namespace {
const QChar kSep = u'/';

QString withSeparator(const QString &folder)
{
    // Native separators become '/' so the appended kSep matches. "C:\\Dati" becomes "C:/Dati/",
    // and "C:/Dati/" stays unchanged.
    QString f = QDir::fromNativeSeparators(folder);
    if (!f.endsWith(kSep))
        f += kSep;
    return f;
}

const QLatin1StringView kFront("_Foto_A_");
const QLatin1StringView kBack("_Foto_B_");
const QLatin1StringView kPhotoExtension(".jpg");

QString photoName(const QString &catalog, QLatin1StringView side, const QString &position)
{
    // Example: catalog " Base " and position "12" give "Base_Foto_A_12.jpg".
    return Text::trimmed(catalog) + side + Text::trimmed(position) + kPhotoExtension;
}
} // namespace

ProgramFolder::ProgramFolder(const QString &folder)
    : m_folder(withSeparator(folder))
{}

QString ProgramFolder::ofExecutable()
{
    return withSeparator(QCoreApplication::applicationDirPath());
}

QString ProgramFolder::catalogPath(const QString &fileName) const
{
    return m_folder + Text::trimmed(fileName);
}

QString ProgramFolder::catalogName(const QString &fileName)
{
    // Example: "Base.pkm" gives "Base", and names shorter than four characters give an empty
    // string.
    return fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
}

QString ProgramFolder::photosFolder() const
{
    return m_folder + QStringLiteral("Foto_Carte");
}

QString ProgramFolder::frontPhotoPath(const QString &catalogName, const QString &position) const
{
    return photosFolder() + kSep + frontPhotoName(catalogName, position);
}

QString ProgramFolder::backPhotoPath(const QString &catalogName, const QString &position) const
{
    return photosFolder() + kSep + backPhotoName(catalogName, position);
}

QString ProgramFolder::frontPhotoName(const QString &catalogName, const QString &position)
{
    return photoName(catalogName, kFront, position);
}

QString ProgramFolder::backPhotoName(const QString &catalogName, const QString &position)
{
    return photoName(catalogName, kBack, position);
}

qint64 ProgramFolder::photoPosition(const QString &fileName, const QString &catalogName)
{
    const QString name = Text::trimmed(catalogName);
    QStringView rest(fileName);
    if (!rest.startsWith(name))
        return 0;
    rest = rest.mid(name.size());
    if (!rest.startsWith(kFront) && !rest.startsWith(kBack))
        return 0;
    // kFront and kBack are both eight characters, so one skip serves either side.
    rest = rest.mid(kFront.size());
    if (!rest.endsWith(kPhotoExtension))
        return 0;
    rest.chop(kPhotoExtension.size());
    // Position texts are decimal digits without leading zeros.
    if (rest.isEmpty() || rest.size() > 18 || rest.front() == u'0')
        return 0;
    for (const QChar c : rest) {
        if (c < u'0' || c > u'9')
            return 0;
    }
    // Example: "Base_Foto_B_12.jpg" with catalog "Base" leaves "12" after the prefix, side and
    // extension are cut, so it gives 12.
    return rest.toLongLong();
}

bool ProgramFolder::ensurePhotosFolder() const
{
    return QDir().mkpath(photosFolder());
}

QString ProgramFolder::attachmentsFolder() const
{
    return m_folder + QStringLiteral("Documenti_Allegati");
}

QString ProgramFolder::attachmentPath(const QString &fileName) const
{
    return attachmentsFolder() + kSep + fileName;
}

bool ProgramFolder::ensureAttachmentsFolder() const
{
    return QDir().mkpath(attachmentsFolder());
}

QString ProgramFolder::passwordStorePath() const
{
    return m_folder + passwordStoreName();
}

QString ProgramFolder::passwordStoreName()
{
    return QStringLiteral("unins000.dll");
}

QString ProgramFolder::exportPath() const
{
    return m_folder + QStringLiteral("Archivio_Carte.xls");
}

QString ProgramFolder::guidePath() const
{
    return m_folder + QStringLiteral("Guida.pdf");
}
