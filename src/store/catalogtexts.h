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
// Compact: the bytes of all rows lie in one block, and a row keeps only where
// its bytes start and how long each of its fields is (about a tenth of the
// catalog file). A copy is cheap and shares the bytes until either side
// changes them, so a screen may keep what it was given while the catalog's
// index moves on; copies may be read from any thread.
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
        return QByteArrayView(m_bytes.constData() + at, r.lengths[std::size_t(field)]);
    }
    // The same decoded, as a screen shows it.
    QString string(qint64 row, TScheda::Field field) const;
    // The trimmed InVendita is anything but exactly "No".
    bool isForSale(qint64 row) const;

    void append(const TScheda &record);
    void append(const TScheda *records, qint64 count);
    // Every row of `rows` after the last.
    void append(const CatalogTexts &rows);
    // Puts the texts of `record` in place of those of `row`.
    void replace(qint64 row, const TScheda &record);
    // Puts the texts of `from`'s row `fromRow` in place of those of `row`.
    void replace(qint64 row, const CatalogTexts &from, qint64 fromRow);
    // Whether `row` holds exactly the texts of `record`.
    bool holds(qint64 row, const TScheda &record) const;
    void clear();
    // Room for `rows` rows of `bytes` bytes of text in all, so that a large
    // catalog is not copied again and again while it grows.
    void reserve(qint64 rows, qint64 bytes);
    // Gives back the room kept for growing.
    void squeeze();
    // The bytes of text held, those of replaced texts included.
    qint64 byteCount() const { return m_bytes.size(); }

    // Roughly what the texts take in memory.
    qint64 memoryBytes() const;

    // A field of a record trimmed of leading and trailing bytes of code 32 or
    // below. Trimming the bytes is trimming the text: in Windows-1252 only
    // these bytes decode to characters of code 32 or below.
    static QByteArrayView trimmed(const TScheda &record, TScheda::Field field);

private:
    struct Row
    {
        qint64 start = 0; // first byte of Titolo in m_bytes
        std::array<quint8, FieldCount> lengths{};
    };

    // The row's texts written at the end of the block.
    Row add(const TScheda &record);
    Row copy(const CatalogTexts &from, qint64 fromRow);
    static qint64 length(const Row &row);
    // Drops the bytes no row points at any more, once they are many.
    void compactIfWasteful();

    QByteArray m_bytes;
    QList<Row> m_rows;
    qint64 m_unused = 0; // bytes of m_bytes that belong to no row
};
