#pragma once

#include "store/tscheda.h"

#include <QString>

#include <array>
#include <optional>

// The card as the editor shows it: the texts of the 21 edit boxes, the
// for-sale check box and the six hidden attachment labels. Converts to and
// from the stored record and checks whether the card may be saved.
class CardSheet final
{
public:
    // Titolo .. Note, indexed by TScheda::Field.
    std::array<QString, TScheda::TextFieldCount> texts;
    // Empty when a record's flag is neither "Sì" nor "No": the check box
    // then keeps the state it had.
    std::optional<bool> forSale = false;
    std::array<QString, 3> files;
    std::array<QString, 3> descriptions;

    // The stored text of each field, trimmed.
    static CardSheet fromRecord(const TScheda &record);
    // Every field filled from the sheet; an unknown for-sale state is stored
    // as "No".
    TScheda toRecord() const;

    QString text(TScheda::Field field) const;
    void setText(TScheda::Field field, const QString &text);

    // Whether saving either sheet would store the same card: every field
    // compared as it is stored (trimmed, cut at its capacity), the for-sale
    // flag as "Sì" or "No".
    bool storesSameAs(const CardSheet &other) const;

    // Whether the sheet may be written, and if not, which field stops it.
    struct Check
    {
        enum class Outcome {
            Ok,
            Missing,      // a required field is empty (after trimming)
            NotEncodable, // a character has no Windows-1252 byte
        };
        Outcome outcome = Outcome::Ok;
        TScheda::Field field = TScheda::Titolo;
    };

    // Required fields first, in their order (name, set, type, number,
    // year), then every stored text in record order.
    Check check() const;

    static const std::array<TScheda::Field, 5> &requiredFields();
};
