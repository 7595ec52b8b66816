// One catalog record as another program (or a damaged copy) may have written
// it: any 3376 bytes, length bytes above the field's capacity, the five bytes
// Windows-1252 leaves unassigned, text surrounded by control characters.
// Shorter inputs are padded with zero bytes; bytes past one record are
// ignored.
#include "fuzz/fuzzsupport.h"

#include "base/cp1252.h"
#include "editor/cardsheet.h"
#include "search/searchfilter.h"
#include "search/summaryline.h"
#include "store/tscheda.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray raw(TScheda::RecordSize, '\0');
    std::memcpy(raw.data(), data, std::min<std::size_t>(size, TScheda::RecordSize));
    const TScheda record = TScheda::fromBytes(raw.constData());

    // What a writer makes of it: every length byte within its capacity and
    // zeros after the text, and reading that back changes nothing.
    const QByteArray written = record.toBytes();
    FUZZ_CHECK(written.size() == TScheda::RecordSize);
    const TScheda reread = TScheda::fromBytes(written.constData());
    FUZZ_CHECK(reread.toBytes() == written);

    TScheda copied;
    for (int f = 0; f < TScheda::FieldCount; ++f) {
        const auto field = TScheda::Field(f);
        const int at = TScheda::offset(field);
        const int capacity = TScheda::capacity(field);
        const int length = static_cast<unsigned char>(written[at]);
        FUZZ_CHECK(length <= capacity);
        for (int i = at + 1 + length; i < at + 1 + capacity; ++i)
            FUZZ_CHECK(written[i] == '\0');

        const QString text = record.text(field);
        FUZZ_CHECK(text == reread.text(field));
        FUZZ_CHECK(text.size() <= capacity);
        if (!text.isEmpty()) {
            FUZZ_CHECK(text.front().unicode() > 32 && text.back().unicode() > 32);
        }
        // Every byte decodes to a character that encodes back to it, the
        // five unassigned ones included: a record shown and saved again
        // keeps its text.
        FUZZ_CHECK(Cp1252::canEncode(text));
        FUZZ_CHECK(copied.setText(field, text));
        FUZZ_CHECK(copied.text(field) == text);

        // The find screen finds a record by any of its own texts.
        if (!text.isEmpty()) {
            SearchFilter filter;
            filter.add(field, text);
            FUZZ_CHECK(filter.matches(record));
        }
    }
    FUZZ_CHECK(record.isForSale() == (record.text(TScheda::InVendita) != TScheda::forSaleNo()));

    // The editor's and the lists' views of the record.
    const CardSheet sheet = CardSheet::fromRecord(record);
    (void)sheet.toRecord();
    const QString line = SummaryLine::build(record);
    FUZZ_CHECK(line.size() >= SummaryLine::FixedLength);
    return 0;
}
