#pragma once

#include "support/testfiles.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>

// Pictures and picture files for the photo tests: plain images, their files,
// and broken files that a loader must refuse.
namespace PhotoFixture {

// An image of one colour.
inline QImage sample(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

using TestFiles::contents;
using TestFiles::writeBytes;

// A BMP header announcing width x height at 24 bits, with no pixels.
inline QByteArray lyingBmp(qint32 width, qint32 height)
{
    QByteArray b(54, '\0');
    auto put32 = [&b](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xff);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    b[26] = 1;
    b[28] = 24;
    return b;
}

// A JPEG file's bytes of one colour.
inline QByteArray jpeg(QSize size, QColor color)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    sample(size, color).save(&buffer, "jpg");
    return bytes;
}

} // namespace PhotoFixture
