#pragma once

#include "store/tscheda.h"

#include <QList>
#include <QString>

// The columns of a catalog exported as a table: the card's position, its 28
// record fields under their Italian labels, and the names of its two photo
// files. Import reads the same columns back, matching headers by label or
// by field name with case and accents folded.
class CardColumns final
{
public:
    enum class Kind { Position, Field, FrontPhoto, BackPhoto };

    struct Column
    {
        Kind kind;
        TScheda::Field field = TScheda::Titolo; // for Kind::Field
        QString label;
    };

    static const QList<Column> &all();
    static QStringList labels();

    // Case folded, accents removed, inner blanks collapsed, a closing colon
    // and the "€" of the value's caption dropped: "Rarità:" and "RARITA"
    // give the same key.
    static QString foldedKey(const QString &header);

    // The column a header names, or nullptr.
    static const Column *match(const QString &header);

    // What a column of another program's table holds, guessed from its
    // header: ours by match(), then by the names other collection programs
    // give the same things ("Card Name", "Expansion", "Condition", ...).
    struct Guess
    {
        enum class Kind { None, Column, Quantity };
        Kind kind = Kind::None;
        const Column *column = nullptr; // Kind::Column
        // A second choice for its field ("Purchase Price" for the value):
        // taken only when no other column of the table names the field.
        bool fallback = false;
    };
    static Guess guess(const QString &header);
};
