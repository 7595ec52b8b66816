#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

// The yardstick of the catalog benchmarks: a file's bytes read front to back
// in 1 MiB chunks, unbuffered, touching each chunk; the time in ms, -1 when
// the file cannot be read.
namespace RawRead {

inline double milliseconds(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return -1;
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    quint8 sum = 0;
    for (qint64 n; (n = file.read(chunk.data(), chunk.size())) != 0;) {
        if (n < 0)
            return -1;
        sum ^= quint8(chunk.at(0));
    }
    volatile quint8 sink = sum;
    (void)sink;
    return timer.nsecsElapsed() / 1e6;
}

} // namespace RawRead
