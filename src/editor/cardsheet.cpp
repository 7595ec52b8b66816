/*
 * Converts the editor's card sheet to and from a TScheda record and checks it before saving. The
 * text fields numbered below TextFieldCount live in `texts`. The three file fields and the three
 * description fields live in parallel arrays, matched through kFiles and kDescriptions, and the
 * for-sale flag is kept apart. text() and setText() route any field number to its slot, so
 * toRecord(), check() and storesSameAs() can walk every field by number in the same way.
 */
#include "editor/cardsheet.h"

#include "base/cp1252.h"
#include "base/text.h"

namespace {

// Entry i of each table pairs with files[i] and descriptions[i], so this order decides which array
// slot a record field lands in.
constexpr std::array<TScheda::Field, 3> kFiles = {TScheda::File01, TScheda::File02, TScheda::File03};
constexpr std::array<TScheda::Field, 3> kDescriptions = {TScheda::Desc01, TScheda::Desc02, TScheda::Desc03};

} // namespace

// Built once, on the first call. check() walks it in this order, so the first empty field in this
// list is the one reported.
const std::array<TScheda::Field, 5> &CardSheet::requiredFields()
{
    static const std::array<TScheda::Field, 5> fields = {TScheda::Titolo, TScheda::Tipologia, TScheda::Editore,
                                                         TScheda::Serie, TScheda::Anno};
    return fields;
}

CardSheet CardSheet::fromRecord(const TScheda &record)
{
    CardSheet sheet;
    for (int i = 0; i < TScheda::TextFieldCount; ++i)
        sheet.texts[i] = record.text(TScheda::Field(i));
    // Only the exact yes or no text sets the flag. Any other stored text resets it to empty, and
    // toRecord() later writes that as no.
    const QString flag = record.text(TScheda::InVendita);
    if (flag == TScheda::forSaleYes())
        sheet.forSale = true;
    else if (flag == TScheda::forSaleNo())
        sheet.forSale = false;
    else
        sheet.forSale.reset();
    for (int i = 0; i < 3; ++i) {
        sheet.files[i] = record.text(kFiles[i]);
        sheet.descriptions[i] = record.text(kDescriptions[i]);
    }
    return sheet;
}

QString CardSheet::text(TScheda::Field field) const
{
    // The text fields are numbered from 0, so a field's value is also its index into `texts`.
    if (field < TScheda::TextFieldCount)
        return texts[field];
    // Any field that is neither a text field nor one of the six attachment fields falls through to
    // the for-sale flag below.
    for (int i = 0; i < 3; ++i) {
        if (field == kFiles[i])
            return files[i];
        if (field == kDescriptions[i])
            return descriptions[i];
    }
    // InVendita
    return forSale.value_or(false) ? TScheda::forSaleYes() : TScheda::forSaleNo();
}

void CardSheet::setText(TScheda::Field field, const QString &value)
{
    if (field < TScheda::TextFieldCount) {
        texts[field] = value;
        return;
    }
    // The for-sale field matches nothing here and is ignored, so the flag can only be set through
    // `forSale`.
    for (int i = 0; i < 3; ++i) {
        if (field == kFiles[i])
            files[i] = value;
        if (field == kDescriptions[i])
            descriptions[i] = value;
    }
}

TScheda CardSheet::toRecord() const
{
    TScheda record;
    for (int i = 0; i < TScheda::FieldCount; ++i) {
        const auto field = TScheda::Field(i);
        if (field == TScheda::InVendita)
            record.setForSale(forSale.value_or(false));
        else
            record.setText(field, text(field));
    }
    return record;
}

CardSheet::Check CardSheet::check() const
{
    for (const TScheda::Field field : requiredFields()) {
        // Trimming first means a field holding only spaces counts as missing.
        if (Text::trimmed(text(field)).isEmpty())
            return {Check::Outcome::Missing, field};
    }
    // Example: a field of capacity 10 holding 12 characters, with only the last one not encodable,
    // passes, because only the first 10 are checked.
    for (int i = 0; i < TScheda::FieldCount; ++i) {
        const auto field = TScheda::Field(i);
        // Only what the field keeps matters: text past its capacity is cut.
        if (field != TScheda::InVendita
            && !Cp1252::canEncode(Text::trimmed(text(field)).left(TScheda::capacity(field))))
            return {Check::Outcome::NotEncodable, field};
    }
    return {};
}

bool CardSheet::storesSameAs(const CardSheet &other) const
{
    // The for-sale field is compared too. text() gives it as the yes or no text, so an empty flag
    // and false compare equal.
    for (int i = 0; i < TScheda::FieldCount; ++i) {
        const auto field = TScheda::Field(i);
        const int capacity = TScheda::capacity(field);
        if (Text::trimmed(text(field)).left(capacity) != Text::trimmed(other.text(field)).left(capacity))
            return false;
    }
    return true;
}
