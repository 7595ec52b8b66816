/*
 * Reads fixed-size catalog records in bulk by copying device bytes directly into TScheda storage.
 * An optional global hook is told the byte count of every read.
 */
#include "store/recordbatch.h"

#include <atomic>

static_assert(sizeof(TScheda) == TScheda::RecordSize, "records are read straight into TScheda objects");

namespace RecordBatch {

namespace {
// Atomic, because the hook is set on one thread and may be read on a prefetch thread.
std::atomic<ReadHook> g_hook{nullptr};
} // namespace

void setReadHook(ReadHook hook)
{
    g_hook.store(hook);
}

qint64 read(QIODevice &device, TScheda *records, qint64 count)
{
    const qint64 wanted = count * TScheda::RecordSize;
    char *into = reinterpret_cast<char *>(records);
    qint64 got = 0;
    while (got < wanted) {
        const qint64 n = device.read(into + got, wanted - got);
        if (n <= 0)
            break;
        got += n;
    }
    if (const ReadHook hook = g_hook.load(std::memory_order_relaxed))
        hook(got);
    // A trailing partial record is dropped: 7000 bytes with 3376-byte records give 2.
    return got / TScheda::RecordSize;
}

} // namespace RecordBatch
