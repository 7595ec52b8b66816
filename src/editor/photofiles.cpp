#include "editor/photofiles.h"

#include "base/atomicfile.h"
#include "editor/photoloader.h"
#include "editor/photoplaceholder.h"

#include <QFileInfo>
#include <QImageWriter>

PhotoFiles::PhotoFiles(const QString &programFolder)
    : m_folder(programFolder)
{}

QString PhotoFiles::path(Side side, const QString &catalogName, qint64 position) const
{
    const QString number = QString::number(position);
    return side == Side::Front ? m_folder.frontPhotoPath(catalogName, number)
                               : m_folder.backPhotoPath(catalogName, number);
}

QImage PhotoFiles::placeholder(Side side)
{
    // Drawn once; copies share the pixels until someone paints on them.
    static const QImage front = PhotoPlaceholder::front();
    static const QImage back = PhotoPlaceholder::back();
    return side == Side::Front ? front : back;
}

SlotPicture PhotoFiles::load(Side side, const QString &catalogName, qint64 position, bool *ok, QSize shownSize) const
{
    // The folder is made on the way, as saving will need it anyway; a
    // failure here just means the file cannot be there.
    m_folder.ensurePhotosFolder();
    const QString file = path(side, catalogName, position);
    const PhotoLoader::Result read = PhotoLoader::load(file, shownSize);
    if (ok)
        *ok = read.ok();
    // A file that is there but cannot be read (locked for a moment, too
    // large to decode, damaged) keeps its name as the origin of the
    // placeholder: saving the sheet then leaves the photo file alone instead
    // of replacing it with the placeholder for good.
    if (!read.ok())
        return {placeholder(side), read.status == PhotoLoader::Status::Missing ? QString() : file};
    return {read.image, file, read.fullSize};
}

bool PhotoFiles::save(Side side, const QString &catalogName, qint64 position, SlotPicture *slot) const
{
    const QString file = path(side, catalogName, position);
    if (!slot->origin.isEmpty() && slot->origin == file && QFileInfo(file).isFile())
        return true;
    if (!m_folder.ensurePhotosFolder() || slot->image.isNull())
        return false;
    const QImage picture = slot->fullImage();
    if (picture.isNull())
        return false;

    // Written beside the old file and renamed over it at the end, so a
    // failed write never leaves a broken photo behind.
    AtomicFile out(file);
    if (!out.open())
        return false;
    QImageWriter writer(&out.file(), "jpg");
    if (!writer.write(picture) || !out.commit())
        return false;
    slot->origin = file;
    return true;
}
