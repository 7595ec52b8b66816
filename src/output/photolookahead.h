#pragma once

#include "editor/photoloader.h"

#include <QDateTime>
#include <QSize>
#include <QString>

// Keeps one photo decoded ahead of its turn, at the size it will be shown,
// so that it appears at once when its turn comes. A prepared photo is used
// only while its file is unchanged; otherwise the file is read again.
class PhotoLookAhead final
{
public:
    // Decodes the photo now (through PhotoLoader) and keeps it.
    void prepare(const QString &path, QSize fitInto);
    // True when the photo at `path` is already prepared for that size.
    bool holds(const QString &path, QSize fitInto) const;
    // The photo at `path` decoded to fit `fitInto`: the prepared one if it
    // still matches the file, otherwise read now. The prepared photo is
    // released either way.
    PhotoLoader::Result take(const QString &path, QSize fitInto);
    void clear();

private:
    struct Stamp
    {
        bool exists = false;
        qint64 size = -1;
        QDateTime modified;
        friend bool operator==(const Stamp &, const Stamp &) = default;
    };
    static Stamp stampOf(const QString &path);

    QString m_path;
    QSize m_fit;
    Stamp m_stamp;
    PhotoLoader::Result m_result;
    bool m_ready = false;
};
