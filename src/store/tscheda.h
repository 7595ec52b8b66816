#pragma once

#include <QByteArray>
#include <QString>

#include <array>

// One card sheet as stored in a catalog file: 28 length-prefixed short
// strings, Windows-1252, laid out without padding, 3376 bytes in all. The
// field names come from an older postcard catalogue; CardFields::title()
// says what each one holds today.
class TScheda final
{
public:
    enum Field {
        Titolo,       // Nome carta
        Tipologia,    // Set
        Editore,      // Tipo carta
        Serie,        // Numero carta
        Descrizione,  // Descrizione carta
        Anno,         // Anno di uscita
        Valore,       // Valore di mercato, "12,35"
        Dimensioni,   // Lingua
        Carta,        // Numero Pokédex
        Rarita,       // Rarità
        Mittente,     // Evolve da
        IndirizzoMit, // Stadio
        Destinatario, // Combattimento
        IndirizzoDes, // Difesa
        Testo,        // Testo carta
        Data,         // Punti Salute
        Francobollo,  // Energia
        Timbro,       // Effetto
        Stato,        // Stato conservazione
        Luogo,        // Luogo conservazione
        Note,
        InVendita, // "Sì" or "No"
        File01,
        File02,
        File03,
        Desc01,
        Desc02,
        Desc03,
    };
    static constexpr int FieldCount = 28;
    static constexpr int TextFieldCount = 21; // Titolo..Note, the editor's edit boxes
    static constexpr int RecordSize = 3376;

    static int capacity(Field field);
    static int offset(Field field);
    static QString fieldName(Field field);

    // The two values of InVendita that the system writes.
    static QString forSaleYes() { return QStringLiteral("Sì"); }
    static QString forSaleNo() { return QStringLiteral("No"); }

    TScheda();

    // Record to screen: the first L bytes decoded from Windows-1252, trimmed of
    // characters of code 32 or below. A length byte above the capacity reads
    // as the capacity.
    QString text(Field field) const;

    // Screen to record: trimmed, cut at the field's capacity; the bytes after
    // the text are zeroed. Returns false when a character has no
    // Windows-1252 byte (it is stored as '?'); callers that must not lose
    // text check Cp1252::canEncode() first.
    bool setText(Field field, const QString &text);

    void setForSale(bool forSale);
    // The trimmed InVendita is anything but exactly "No".
    bool isForSale() const;

    // The record's 3376 bytes, with every byte after a field's text zeroed.
    QByteArray toBytes() const;
    // The record of 3376 bytes (the fuzz targets and tests start from bytes).
    static TScheda fromBytes(const char *bytes);

    const unsigned char *raw() const { return m_bytes.data(); }

    friend bool operator==(const TScheda &a, const TScheda &b) { return a.toBytes() == b.toBytes(); }

private:
    std::array<unsigned char, RecordSize> m_bytes{};
};
