#pragma once

#include "store/tscheda.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>

// Files as the tests write and read them, byte for byte.
namespace TestFiles {

// The bytes of a file; empty when it cannot be read.
inline QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file's contents with `bytes`.
inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Gives the file a modification time long past, so that any rewrite shows
// in its time stamp however soon it comes.
inline bool backdate(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite)
        && file.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(12, 0)), QFileDevice::FileModificationTime);
}

// A catalog file holding exactly these records, written raw.
inline bool writeRecords(const QString &path, const QList<TScheda> &records)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const TScheda &record : records) {
        if (file.write(record.toBytes()) != TScheda::RecordSize)
            return false;
    }
    return true;
}

// Sets the file's modification time `seconds` back from now, as if it had
// last been written then.
inline bool age(const QString &path, int seconds = 60)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite)
        && file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime);
}

} // namespace TestFiles
