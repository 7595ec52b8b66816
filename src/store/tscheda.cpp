/*
 * Lays the 28 fields out as fixed slots of a 3376-byte array, each a length byte followed by
 * capacity text bytes, with offsets computed at compile time from the table below. Records enter
 * raw through fromBytes, are read and edited per field through text and setText, and leave through
 * toBytes with lengths clamped and slack zeroed.
 */
#include "store/tscheda.h"

#include "base/cp1252.h"
#include "base/text.h"

#include <cstring>

namespace {

struct FieldInfo
{
    const char *name;
    int capacity;
};

// Must list the fields in the enum's order, since text, setText and the offsets all index it by
// Field.
constexpr FieldInfo kFields[TScheda::FieldCount] = {
    {"Titolo", 120},  {"Tipologia", 50},     {"Editore", 50},      {"Serie", 50},         {"Descrizione", 250},
    {"Anno", 4},      {"Valore", 12},        {"Dimensioni", 50},   {"Carta", 120},        {"Rarita", 50},
    {"Mittente", 50}, {"IndirizzoMit", 120}, {"Destinatario", 50}, {"IndirizzoDes", 120}, {"Testo", 250},
    {"Data", 50},     {"Francobollo", 50},   {"Timbro", 50},       {"Stato", 50},         {"Luogo", 50},
    {"Note", 250},    {"InVendita", 2},      {"File01", 250},      {"File02", 250},       {"File03", 250},
    {"Desc01", 250},  {"Desc02", 250},       {"Desc03", 250},
};

constexpr std::array<int, TScheda::FieldCount + 1> computeOffsets()
{
    std::array<int, TScheda::FieldCount + 1> offsets{};
    for (int i = 0; i < TScheda::FieldCount; ++i)
        offsets[i + 1] = offsets[i] + kFields[i].capacity + 1;
    return offsets;
}

constexpr auto kOffsets = computeOffsets();
static_assert(kOffsets[TScheda::FieldCount] == TScheda::RecordSize);
static_assert(kOffsets[TScheda::Valore] == 530);
static_assert(kOffsets[TScheda::InVendita] == 1867);
static_assert(kOffsets[TScheda::Desc03] == 3125);

} // namespace

int TScheda::capacity(Field field)
{
    return kFields[field].capacity;
}

int TScheda::offset(Field field)
{
    return kOffsets[field];
}

QString TScheda::fieldName(Field field)
{
    return QString::fromLatin1(kFields[field].name);
}

TScheda::TScheda() = default;

QString TScheda::text(Field field) const
{
    const int at = kOffsets[field];
    // A stored length above the capacity, possible in bytes from fromBytes, reads as the capacity,
    // so decoding never runs into the next slot.
    const int length = std::min<int>(m_bytes[at], kFields[field].capacity);
    return Text::trimmed(Cp1252::decode(reinterpret_cast<const char *>(m_bytes.data() + at + 1), length));
}

bool TScheda::setText(Field field, const QString &value)
{
    const QString trimmed = Text::trimmed(value);
    const bool representable = Cp1252::canEncode(trimmed);
    const QByteArray encoded = Cp1252::encode(trimmed);
    const int cap = kFields[field].capacity;
    // The length must also fit the single length byte, hence 255.
    const int length = std::min<int>({int(encoded.size()), 255, cap});
    const int at = kOffsets[field];
    m_bytes[at] = static_cast<unsigned char>(length);
    std::memcpy(m_bytes.data() + at + 1, encoded.constData(), length);
    std::memset(m_bytes.data() + at + 1 + length, 0, cap - length);
    return representable;
}

void TScheda::setForSale(bool forSale)
{
    setText(InVendita, forSale ? forSaleYes() : forSaleNo());
}

bool TScheda::isForSale() const
{
    // An empty or unrecognised value counts as for sale.
    return text(InVendita) != forSaleNo();
}

QByteArray TScheda::toBytes() const
{
    QByteArray out(reinterpret_cast<const char *>(m_bytes.data()), RecordSize);
    for (int f = 0; f < FieldCount; ++f) {
        const int at = kOffsets[f];
        const int cap = kFields[f].capacity;
        // Clamps and zeroes the copy only; m_bytes keeps whatever fromBytes loaded.
        const int length = std::min<int>(static_cast<unsigned char>(out[at]), cap);
        out[at] = char(length);
        std::memset(out.data() + at + 1 + length, 0, cap - length);
    }
    return out;
}

TScheda TScheda::fromBytes(const char *bytes)
{
    TScheda record;
    // The caller must supply at least RecordSize readable bytes; they are copied unchecked.
    std::memcpy(record.m_bytes.data(), bytes, RecordSize);
    return record;
}
