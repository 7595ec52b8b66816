/*
 * Builds the fixed column layout of an exported catalog and maps any header text back to it.
 * buildColumns lays out the position column, one column per TScheda field in field order, then the
 * two photo columns. all() keeps that list in a function-local static, and match() and guess()
 * hand out pointers into it, which stay valid for the rest of the program. Headers are compared
 * only through foldedKey(), both when the lookup tables are built and when a header is looked up.
 * guess() tries the program's own labels and field names first, then the kAliases table.
 */
#include "store/cardcolumns.h"

#include "base/text.h"
#include "store/cardfields.h"

#include <QHash>

namespace {

QList<CardColumns::Column> buildColumns()
{
    QList<CardColumns::Column> columns;
    // Position and photo columns carry TScheda::Titolo only because the field member needs some
    // value; their kind tells readers not to use it.
    columns.append({CardColumns::Kind::Position, TScheda::Titolo, QStringLiteral("Posizione")});
    // Field f lands at column index f + 1, which guess() relies on when it turns an alias's field
    // into a column.
    for (int f = 0; f < TScheda::FieldCount; ++f) {
        const auto field = TScheda::Field(f);
        columns.append({CardColumns::Kind::Field, field, CardFields::title(field)});
    }
    columns.append({CardColumns::Kind::FrontPhoto, TScheda::Titolo, QStringLiteral("Foto fronte")});
    columns.append({CardColumns::Kind::BackPhoto, TScheda::Titolo, QStringLiteral("Foto retro")});
    return columns;
}

QHash<QString, int> buildKeys()
{
    QHash<QString, int> keys;
    const auto &columns = CardColumns::all();
    for (int i = 0; i < columns.size(); ++i) {
        // QHash::insert replaces an existing key, so if two columns fold to the same key the later
        // column wins.
        keys.insert(CardColumns::foldedKey(columns.at(i).label), i);
        if (columns.at(i).kind == CardColumns::Kind::Field) {
            // A field column answers to its label, its internal field name and its editor caption.
            // The caption "Valore di mercato: €" folds to "valore di mercato", the same key as the
            // title, so both insert the same entry.
            keys.insert(CardColumns::foldedKey(TScheda::fieldName(columns.at(i).field)), i);
            keys.insert(CardColumns::foldedKey(CardFields::caption(columns.at(i).field)), i);
        }
    }
    return keys;
}

struct Alias
{
    // Must already be in folded form: guess() stores these keys as written but looks up folded
    // headers, so a key with capitals or accents would never match.
    const char16_t *key; // folded
    // kQuantity marks a header that holds a number of copies instead of a record field.
    int field;           // TScheda::Field, or kQuantity
    bool fallback;
};

// Lies outside 0..FieldCount-1, the range buildColumns walks, so it cannot be mistaken for a
// field.
constexpr int kQuantity = -1;

// Other programs' names for what a card holds, English and Italian, as
// foldedKey() leaves them.
constexpr Alias kAliases[] = {
    {u"name", TScheda::Titolo, false},
    {u"card name", TScheda::Titolo, false},
    {u"card", TScheda::Titolo, false},
    {u"product name", TScheda::Titolo, false},
    {u"pokemon", TScheda::Titolo, false},
    {u"nome", TScheda::Titolo, false},
    {u"nome della carta", TScheda::Titolo, false},
    {u"set name", TScheda::Tipologia, false},
    {u"expansion", TScheda::Tipologia, false},
    {u"expansion name", TScheda::Tipologia, false},
    {u"edition", TScheda::Tipologia, false},
    {u"espansione", TScheda::Tipologia, false},
    {u"nome set", TScheda::Tipologia, false},
    {u"card type", TScheda::Editore, false},
    {u"type", TScheda::Editore, false},
    {u"supertype", TScheda::Editore, false},
    {u"category", TScheda::Editore, false},
    {u"tipo", TScheda::Editore, false},
    {u"card number", TScheda::Serie, false},
    {u"number", TScheda::Serie, false},
    {u"collector number", TScheda::Serie, false},
    {u"card no", TScheda::Serie, false},
    {u"card no.", TScheda::Serie, false},
    {u"no.", TScheda::Serie, false},
    {u"card #", TScheda::Serie, false},
    {u"#", TScheda::Serie, false},
    {u"numero", TScheda::Serie, false},
    {u"description", TScheda::Descrizione, false},
    {u"version", TScheda::Descrizione, false},
    {u"variant", TScheda::Descrizione, false},
    {u"year", TScheda::Anno, false},
    {u"release year", TScheda::Anno, false},
    {u"anno", TScheda::Anno, false},
    {u"price", TScheda::Valore, false},
    {u"market price", TScheda::Valore, false},
    {u"market value", TScheda::Valore, false},
    {u"tcg market price", TScheda::Valore, false},
    {u"price each", TScheda::Valore, false},
    {u"value", TScheda::Valore, false},
    {u"prezzo", TScheda::Valore, false},
    {u"valore", TScheda::Valore, false},
    {u"purchase price", TScheda::Valore, true},
    {u"price paid", TScheda::Valore, true},
    {u"cost", TScheda::Valore, true},
    {u"prezzo di acquisto", TScheda::Valore, true},
    {u"prezzo d'acquisto", TScheda::Valore, true},
    {u"language", TScheda::Dimensioni, false},
    {u"lang", TScheda::Dimensioni, false},
    {u"pokedex", TScheda::Carta, false},
    {u"pokedex number", TScheda::Carta, false},
    {u"national pokedex number", TScheda::Carta, false},
    {u"dex number", TScheda::Carta, false},
    {u"rarity", TScheda::Rarita, false},
    {u"rarezza", TScheda::Rarita, false},
    {u"evolves from", TScheda::Mittente, false},
    {u"stage", TScheda::IndirizzoMit, false},
    {u"attacks", TScheda::Destinatario, false},
    {u"text", TScheda::Testo, false},
    {u"card text", TScheda::Testo, false},
    {u"testo", TScheda::Testo, false},
    {u"hp", TScheda::Data, false},
    {u"hit points", TScheda::Data, false},
    {u"ps", TScheda::Data, false},
    {u"energy", TScheda::Francobollo, false},
    {u"energy type", TScheda::Francobollo, false},
    {u"effect", TScheda::Timbro, false},
    {u"condition", TScheda::Stato, false},
    {u"condizione", TScheda::Stato, false},
    {u"condizioni", TScheda::Stato, false},
    {u"location", TScheda::Luogo, false},
    {u"storage", TScheda::Luogo, false},
    {u"notes", TScheda::Note, false},
    {u"comments", TScheda::Note, false},
    {u"comment", TScheda::Note, false},
    {u"commenti", TScheda::Note, false},
    {u"for sale", TScheda::InVendita, false},
    {u"vendita", TScheda::InVendita, false},
    {u"quantity", kQuantity, false},
    {u"qty", kQuantity, false},
    {u"count", kQuantity, false},
    {u"copies", kQuantity, false},
    {u"quantita", kQuantity, false},
    {u"qta", kQuantity, false},
    {u"qt", kQuantity, false},
    {u"pezzi", kQuantity, false},
    {u"numero di copie", kQuantity, false},
};

} // namespace

const QList<CardColumns::Column> &CardColumns::all()
{
    // Built on the first call and kept; C++ initialises a function-local static only once, even
    // with several threads.
    static const QList<Column> columns = buildColumns();
    return columns;
}

QStringList CardColumns::labels()
{
    QStringList out;
    for (const Column &c : all())
        out.append(c.label);
    return out;
}

QString CardColumns::foldedKey(const QString &header)
{
    // Decomposition splits an accented letter into a base letter and a combining mark, and the
    // loop drops the marks: "Rarità" becomes "rarita".
    const QString decomposed = Text::trimmed(header).normalized(QString::NormalizationForm_D);
    QString key;
    key.reserve(decomposed.size());
    bool blank = false;
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // A run of blanks only raises a flag. One space is written before the next visible
        // character and never at the start, so inner runs shrink to one blank and leading or
        // trailing blanks vanish.
        if (c.isSpace()) {
            blank = true;
            continue;
        }
        if (blank && !key.isEmpty())
            key += u' ';
        blank = false;
        key += c.toCaseFolded();
    }
    // Repeated so the endings go in any order: "Valore di mercato: €" loses "€", then the space,
    // then ":".
    while (key.endsWith(u'€') || key.endsWith(u':') || key.endsWith(u' '))
        key.chop(1);
    return key;
}

const CardColumns::Column *CardColumns::match(const QString &header)
{
    // Built once on first use, from all(), mapping each folded key to a column index.
    static const QHash<QString, int> keys = buildKeys();
    const auto it = keys.constFind(foldedKey(header));
    // The address of the entry in the static list, not a copy, so callers may keep it.
    return it == keys.constEnd() ? nullptr : &all().at(*it);
}

CardColumns::Guess CardColumns::guess(const QString &header)
{
    Guess result;
    // Our own names come first: a header "Note:" folds to "note", the title of the Note column,
    // and is taken here before any alias is consulted.
    if (const Column *column = match(header)) {
        result.kind = Guess::Kind::Column;
        result.column = column;
        return result;
    }
    // Built once on first use; the stored pointers point into the constexpr kAliases array, which
    // lives for the whole program.
    static const QHash<QString, const Alias *> aliases = [] {
        QHash<QString, const Alias *> table;
        for (const Alias &alias : kAliases)
            table.insert(QString::fromUtf16(alias.key), &alias);
        return table;
    }();
    // value() gives nullptr for an unknown key, and the result then keeps Kind::None.
    const Alias *alias = aliases.value(foldedKey(header));
    if (!alias)
        return result;
    if (alias->field == kQuantity) {
        result.kind = Guess::Kind::Quantity;
        return result;
    }
    // The field's own column: the first one after the position.
    result.kind = Guess::Kind::Column;
    // Position sits at index 0 and field f at f + 1, so "expansion", mapped to Tipologia, picks
    // the Tipologia column, one past Tipologia's own value.
    result.column = &all().at(alias->field + 1);
    result.fallback = alias->fallback;
    return result;
}
