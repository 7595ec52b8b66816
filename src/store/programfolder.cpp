#include "store/programfolder.h"

#include "base/text.h"

#include <QCoreApplication>
#include <QDir>

namespace {
const QChar kSep = u'/';

QString withSeparator(const QString &folder)
{
    QString f = QDir::fromNativeSeparators(folder);
    if (!f.endsWith(kSep))
        f += kSep;
    return f;
}

QString photoPath(const QString &folder, const QString &catalog, const QString &side, const QString &position)
{
    return folder + Text::trimmed(catalog) + side + Text::trimmed(position) + QStringLiteral(".jpg");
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
    return fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
}

QString ProgramFolder::photosFolder() const
{
    return m_folder + QStringLiteral("Foto_Carte");
}

QString ProgramFolder::frontPhotoPath(const QString &catalogName, const QString &position) const
{
    return photoPath(photosFolder() + kSep, catalogName, QStringLiteral("_Foto_A_"), position);
}

QString ProgramFolder::backPhotoPath(const QString &catalogName, const QString &position) const
{
    return photoPath(photosFolder() + kSep, catalogName, QStringLiteral("_Foto_B_"), position);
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
