#pragma once

#include "store/tscheda.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>

// The texts of a catalog's cards as the lists compare and show them: for
// every record, in file order, the fields Titolo to InVendita trimmed the way
// TScheda::text() trims them, still in their Windows-1252 bytes. The row of
// a record is its position less one.
//
// Compact: the bytes of the rows lie one after another in a block or a few
// (a catalog read in parts keeps each part's block as it was made), and a row
// keeps only which block its bytes are in, where they start and how long each
// of its fields is: about a tenth of the catalog file. A copy is cheap and
// shares the bytes until either side changes them, so a screen may keep what
// it was given while the catalog's index moves on; copies may be read from
// any thread.
class CatalogTexts final
{
public:
    // Titolo .. InVendita: what the lists, the export grid and the figures
    // look at. The attachment names and descriptions are left out.
    static constexpr int FieldCount = TScheda::InVendita + 1;

    qint64 count() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }

    // The trimmed bytes of a field of the record in `row` (0 <= row < count(),
    // field < FieldCount).
    QByteArrayView text(qint64 row, TScheda::Field field) const
    {
        const Row &r = m_rows.at(row);
        qint64 at = r.start;
        for (int f = 0; f < field; ++f)
            at += r.lengths[std::size_t(f)];
        return QByteArrayView(m_blocks.at(r.block).constData() + at, r.lengths[std::size_t(field)]);
    }
    // The same decoded, as a screen shows it.
    QString string(qint64 row, TScheda::Field field) const;
    // The trimmed InVendita is anything but exactly "No".
    bool isForSale(qint64 row) const;

    void append(const TScheda &record);
    void append(const TScheda *records, qint64 count);
    // Every row of `rows` after the last. The bytes of many rows are shared
    // rather than copied.
    void append(const CatalogTexts &rows);
    // Puts the texts of `record` in place of those of `row`.
    void replace(qint64 row, const TScheda &record);
    // Puts the texts of `from`'s row `fromRow` in place of those of `row`.
    void replace(qint64 row, const CatalogTexts &from, qint64 fromRow);
    // Whether `row` holds exactly the texts of `record`.
    bool holds(qint64 row, const TScheda &record) const;
    void clear();
    // Room for `rows` rows in all and `moreBytes` more bytes of text, so that
    // a large catalog is not copied again and again while it grows.
    void reserve(qint64 rows, qint64 moreBytes);
    // Gives back the room kept for growing.
    void squeeze();
    // The bytes of text held, those of replaced texts included.
    qint64 byteCount() const;

    // Roughly what the texts take in memory.
    qint64 memoryBytes() const;

    // A field of a record trimmed of leading and trailing bytes of code 32 or
    // below. Trimming the bytes is trimming the text: in Windows-1252 only
    // these bytes decode to characters of code 32 or below.
    static QByteArrayView trimmed(const TScheda &record, TScheda::Field field);

private:
    struct Row
    {
        qint64 start = 0; // first byte of Titolo in its block
        std::array<quint8, FieldCount> lengths{};
        quint16 block = 0;
    };

    // Writes the record's texts at `to` and their lengths into `row`;
    // returns the end of what it wrote. Up to 160 bytes past that end are
    // written over too.
    static char *write(const TScheda &record, char *to, Row *row);
    // The row's texts written at the end of the last block.
    Row add(const TScheda &record);
    QByteArray &lastBlock();
    Row copy(const CatalogTexts &from, qint64 fromRow);
    static qint64 length(const Row &row);
    // Drops the bytes no row points at any more, once they are many.
    void compactIfWasteful();

    QList<QByteArray> m_blocks; // rows are added to the last
    QList<Row> m_rows;
    qint64 m_unused = 0; // bytes of the blocks that belong to no row
};
