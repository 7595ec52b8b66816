#pragma once

#include "store/tscheda.h"

#include <QFile>
#include <QString>

#include <vector>

// Reads a catalog file front to back without ever changing it: opened
// read-only, so it works on a write-protected medium and, unlike the
// application's catalog access, never creates a missing file. Records are
// fetched many at a time straight into place.
class CatalogReader final
{
public:
    explicit CatalogReader(const QString &path);

    bool open();
    QString errorString() const { return m_error; }

    qint64 fileSize() const { return m_size; }
    qint64 recordCount() const { return m_size / TScheda::RecordSize; }
    // Bytes after the last whole record.
    qint64 trailingBytes() const { return m_size % TScheda::RecordSize; }

    // The next record, or nullptr at the end or on a read failure (then
    // errorString() is set). Valid until the next call.
    const TScheda *next();
    // Position of the record last returned by next() (1-based).
    qint64 position() const { return m_index; }

private:
    QFile m_file;
    qint64 m_size = 0;
    qint64 m_index = 0;
    std::vector<TScheda> m_buffer;
    qint64 m_bufferFirst = 0;
    qint64 m_buffered = 0;
    QString m_error;
};
