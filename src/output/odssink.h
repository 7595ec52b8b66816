#pragma once

#include "output/tablesink.h"

#include <QTemporaryFile>

// An OpenDocument spreadsheet (.ods): the sheet's XML is streamed to a
// temporary file, then packed with libzip together with the "mimetype"
// entry (first and uncompressed, as the format demands) and the manifest.
// Positions and readable market values are numbers, everything else text.
class OdsSink final : public TableSink
{
public:
    explicit OdsSink(const QString &path);

    bool begin(const QString &catalogName) override;
    bool card(const Card &card) override;
    bool finish() override;

    // Text for a cell's paragraphs: markup escaped, line breaks as new
    // paragraphs, tabs and runs of blanks as their elements, characters XML
    // cannot carry left out.
    static QByteArray cellParagraphs(const QString &text);

private:
    bool write(const QByteArray &bytes, bool force = false);

    QString m_path;
    QTemporaryFile m_content;
    QByteArray m_buffer;
};
