#pragma once

#include <QImage>
#include <QString>

class Dialogs;
class QWidget;

// Photo files that the user picks: the open and save dialogs of the photo
// buttons and of the webcam screen, writing a picture to the chosen file,
// and the warnings when reading or writing one fails.
namespace PhotoExport {

// The open dialog for a JPEG or Bitmap picture; empty when cancelled.
QString askPictureToLoad(Dialogs &dialogs, QWidget *parent);

// The save dialog offering "Foto.jpg"; empty when cancelled.
QString askFileToSave(Dialogs &dialogs, QWidget *parent);

// Writes `picture` to `path` in the format its extension selects (JPEG for
// .jpg and for a name without extension). The file is replaced only once
// the new one is complete, so a failed write leaves an existing file as it
// was. False when nothing could be written.
bool write(const QImage &picture, const QString &path);

// Warning naming the file that could not be written; the picture was kept.
void warnNotSaved(Dialogs &dialogs, QWidget *parent, const QString &path);

// Warning naming the file that could not be read; `tooLarge` when it is a
// picture of more pixels than the program opens.
void warnNotLoaded(Dialogs &dialogs, QWidget *parent, const QString &path, bool tooLarge);

} // namespace PhotoExport
