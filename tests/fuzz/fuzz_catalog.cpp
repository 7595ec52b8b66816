// A whole catalog file as found in the program folder: any number of
// records, a trailing fragment, records with length bytes above capacity or
// unassigned Windows-1252 bytes. Reading it (count, scan, reading one
// position, the for-sale list) must never crash, must see exactly the
// records the bytes hold, and must not change the file.
#include "fuzz/fuzzsupport.h"

#include "search/catalogsearch.h"
#include "store/catalogfile.h"
#include "store/tscheda.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray content = Fuzz::bytes(data, size);
    const QString path = Fuzz::writeScratchFile(QStringLiteral("Base.pkm"), content);
    const qint64 records = qint64(size) / TScheda::RecordSize;

    FUZZ_CHECK(Catalog::count(path) == records);

    qint64 visited = 0;
    qint64 forSale = 0;
    const bool scanned = Catalog::scan(path, [&](qint64 position, const TScheda &record) {
        FUZZ_CHECK(position == visited + 1);
        const TScheda expected = TScheda::fromBytes(content.constData() + visited * TScheda::RecordSize);
        FUZZ_CHECK(record.toBytes() == expected.toBytes());
        if (record.isForSale())
            ++forSale;
        ++visited;
        return true;
    });
    FUZZ_CHECK(scanned);
    FUZZ_CHECK(visited == records);

    TScheda last;
    if (records > 0) {
        FUZZ_CHECK(Catalog::readAt(path, records, &last));
        FUZZ_CHECK(last.toBytes()
                   == TScheda::fromBytes(content.constData() + (records - 1) * TScheda::RecordSize).toBytes());
    }
    // Past the end, and positions that are no position at all.
    FUZZ_CHECK(!Catalog::readAt(path, records + 1, &last));
    FUZZ_CHECK(!Catalog::readAt(path, 0, &last));
    FUZZ_CHECK(!Catalog::readAt(path, -1, &last));

    const CatalogSearch::Result listed = CatalogSearch::forSale(path);
    FUZZ_CHECK(listed.outcome == CatalogSearch::Outcome::Done);
    FUZZ_CHECK(listed.entries.size() == forSale);

    // Reading never writes.
    FUZZ_CHECK(Fuzz::readFile(path) == content);
    return 0;
}
