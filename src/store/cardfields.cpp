/*
 * Keeps the editor control name and caption of each TScheda field in a table indexed by the
 * field's value, and derives the short title from the caption.
 */
#include "store/cardfields.h"

namespace {

struct FieldText
{
    const char16_t *control;
    const char16_t *caption;
};

// Sized by FieldCount and filled in field order: entry i must describe TScheda::Field(i), because
// lookups index the array directly.
constexpr FieldText kTexts[TScheda::FieldCount] = {
    {u"txtTitolo", u"Nome carta:"},
    {u"txtTipologia", u"Set:"},
    {u"txtEditore", u"Tipo carta (Pokémon / Allenatore / Energia):"},
    {u"txtSerie", u"Numero carta:"},
    {u"txtDescrizione", u"Descrizione carta (Versione / Numero certificazione / Protezione):"},
    {u"txtAnno", u"Anno di uscita:"},
    {u"txtValore", u"Valore di mercato: €"},
    {u"txtDimensioni", u"Lingua:"},
    {u"txtCarta", u"Numero Pokédex:"},
    {u"txtRarita", u"Rarità:"},
    {u"txtMittente", u"Evolve da:"},
    {u"txtIndirizzoMit", u"Stadio (Base / Livello 1 / Livello 2):"},
    {u"txtDestinatario", u"Combattimento (Attacchi / Abilità):"},
    {u"txtIndirizzoDes", u"Difesa (Debolezza / Resistenza / Costo):"},
    {u"txtTesto", u"Testo carta:"},
    {u"txtData", u"Punti Salute (PS):"},
    {u"txtFrancobollo", u"Energia:"},
    {u"txtTimbro", u"Effetto:"},
    {u"txtStato", u"Stato conservazione:"},
    {u"txtLuogo", u"Luogo conservazione:"},
    {u"txtNote", u"Note:"},
    {u"chkInVendita", u"In vendita"},
    {u"lblFile01", u"Nome 1° file allegato:"},
    {u"lblFile02", u"Nome 2° file allegato:"},
    {u"lblFile03", u"Nome 3° file allegato:"},
    {u"lblDesc01", u"Descrizione 1° file allegato:"},
    {u"lblDesc02", u"Descrizione 2° file allegato:"},
    {u"lblDesc03", u"Descrizione 3° file allegato:"},
};

} // namespace

namespace CardFields {

QString controlName(TScheda::Field field)
{
    // The field must lie in 0..FieldCount-1; no check is made before indexing.
    return QString::fromUtf16(kTexts[field].control);
}

QString caption(TScheda::Field field)
{
    return QString::fromUtf16(kTexts[field].caption);
}

QString title(TScheda::Field field)
{
    // Cut at the first colon, so everything after it goes: "Punti Salute (PS):" gives "Punti
    // Salute (PS)", while "In vendita", with no colon, stays whole.
    QString text = caption(field);
    // "Valore di mercato: €" -> "Valore di mercato"
    const qsizetype colon = text.indexOf(u':');
    if (colon >= 0)
        text.truncate(colon);
    return text;
}

} // namespace CardFields
