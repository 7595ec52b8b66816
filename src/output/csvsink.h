#pragma once

#include "output/tablesink.h"

#include <QByteArray>
#include <QFile>

#include <array>

// CSV in UTF-8 with a byte-order mark, CR LF line ends, one separator
// character (";" by default, what spreadsheets set to Italian expect).
// Cells holding the separator, a quote or a line break are quoted, with
// quotes doubled. Records go from their Windows-1252 bytes straight to UTF-8
// through a table, without a detour through QString per cell.
class CsvSink final : public TableSink
{
public:
    CsvSink(const QString &path, char separator);

    bool begin(const QString &catalogName) override;
    bool card(const Card &card) override;
    bool finish() override;

    // A card's line, as card() writes it, added to `out`: lines may be made
    // on another thread (the sink is not changed) and written with lines().
    void render(const Card &card, QByteArray *out) const;
    // Writes lines made by render(), after those written so far.
    bool lines(const QByteArray &bytes);

    // One cell as it appears in the file (quoted when needed), for the
    // header row and for tests.
    static QByteArray cell(const QByteArray &utf8, char separator);

private:
    // One field's cell; `readable` bytes of the record lie from `bytes` on.
    char *appendField(char *to, const unsigned char *bytes, int length, int readable) const;
    void appendText(const QString &text, QByteArray *out) const;
    bool flush(bool force);
    bool flush(QByteArray &buffer, bool force);

    QFile m_file;
    char m_separator;
    QByteArray m_buffer;
    // The separator in every byte of a word, for looking at eight bytes at
    // once.
    quint64 m_separatorWord;
    // Windows-1252 byte -> its UTF-8 bytes (at most 3, padded to 4 so that
    // each is copied whole) and their count.
    std::array<std::array<char, 4>, 256> m_utf8{};
    std::array<unsigned char, 256> m_utf8Length{};
    // Byte -> what it needs (Quoted | Converted).
    enum Kind : unsigned char { Quoted = 1, Converted = 2 };
    std::array<unsigned char, 256> m_kind{};
};
