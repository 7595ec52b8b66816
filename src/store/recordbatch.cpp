#include "store/recordbatch.h"

static_assert(sizeof(TScheda) == TScheda::RecordSize, "records are read straight into TScheda objects");

namespace RecordBatch {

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
    return got / TScheda::RecordSize;
}

} // namespace RecordBatch
