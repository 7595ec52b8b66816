#pragma once

#include "output/tablesink.h"

#include <QFile>

// JSON: {"archivio": name, "colonne": [labels in order], "schede": [one
// object per card, keyed by the Italian labels]}. Each card is turned into
// JSON by Qt and streamed out, so a large catalog is never held in memory
// as one document.
class JsonSink final : public TableSink
{
public:
    explicit JsonSink(const QString &path);

    bool begin(const QString &catalogName) override;
    bool card(const Card &card) override;
    bool finish() override;

private:
    bool write(const QByteArray &bytes);

    QFile m_file;
    QByteArray m_buffer;
    bool m_first = true;
};
