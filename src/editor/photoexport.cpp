/*
 * Shows the file dialogs for picking a photo to load or a JPEG to save, writes a picture through
 * an AtomicFile, and shows the warnings when reading or writing fails. write() refuses a null
 * picture or an empty path and returns false without touching the disk.
 */
#include "editor/photoexport.h"

#include "base/atomicfile.h"
#include "base/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

namespace PhotoExport {

QString askPictureToLoad(Dialogs &dialogs, QWidget *parent)
{
    return dialogs.openFileName(parent, Dialogs::FileDialog::Picture,
                                QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."),
                                QStringLiteral("Immagine JPEG (*.jpg; *.jpeg);;Immagine Bitmap (*.bmp)"));
}

QString askFileToSave(Dialogs &dialogs, QWidget *parent)
{
    return dialogs.saveFileName(parent, Dialogs::FileDialog::SavedPicture,
                                QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."),
                                QStringLiteral("File Jpeg (*.jpg)"), QStringLiteral("Foto.jpg"), QStringLiteral("jpg"));
}

bool write(const QImage &picture, const QString &path)
{
    if (picture.isNull() || path.isEmpty())
        return false;
    // The suffix is lower-cased before it picks the writer format, so "Foto.JPG" is written as
    // jpg. No suffix and "jpeg" both map to "jpg".
    QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (format.isEmpty() || format == "jpeg")
        format = QByteArrayLiteral("jpg");
    // Any failure returns before commit(), so only a complete write reaches the target path.
    AtomicFile out(path);
    if (!out.open())
        return false;
    QImageWriter writer(&out.file(), format);
    if (!writer.write(picture))
        return false;
    return out.commit();
}

void warnNotSaved(Dialogs &dialogs, QWidget *parent, const QString &path)
{
    // The path is shown with native separators, and the CR LF pairs set it on its own line between
    // blank lines.
    dialogs.message(parent, Dialogs::Kind::Warning,
                    QStringLiteral("Non è stato possibile salvare la foto nel file:\r\n\r\n")
                        + QDir::toNativeSeparators(path)
                        + QStringLiteral("\r\n\r\nLa foto non è stata modificata. Accertarsi che la cartella esista, "
                                         "che il disco non sia pieno e di possedere i privilegi di scrittura, "
                                         "poi riprovare."));
}

void warnNotLoaded(Dialogs &dialogs, QWidget *parent, const QString &path, bool tooLarge)
{
    // Only this reason sentence differs between a picture that is too large and a file that cannot
    // be read.
    const QString reason = tooLarge ? QStringLiteral("è un'immagine troppo grande per essere aperta.")
                                    : QStringLiteral("non è un'immagine JPEG o Bitmap leggibile.");
    dialogs.message(parent, Dialogs::Kind::Warning,
                    QStringLiteral("Il file:\r\n\r\n") + QDir::toNativeSeparators(path) + QStringLiteral("\r\n\r\n")
                        + reason + QStringLiteral("\r\n\r\nLa foto della scheda non è stata modificata."));
}

} // namespace PhotoExport
