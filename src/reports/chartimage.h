#pragma once

#include <QImage>
#include <QString>

// A chart saved as a PNG picture. The file is replaced only once the whole
// picture is on the disk (AtomicFile): a failed save leaves an older file
// of the same name as it was.
namespace ChartImage {

struct Saved
{
    bool ok = false;
    QString systemError; // the system's words for a failure, if any
};

Saved savePng(const QImage &image, const QString &path);

} // namespace ChartImage
