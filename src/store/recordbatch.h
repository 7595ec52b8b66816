#pragma once

#include "store/tscheda.h"

#include <QIODevice>

// Reading catalog records many at a time, straight into place: TScheda is
// its 3376 bytes and nothing else.
namespace RecordBatch {

// Reads up to `count` records from the device's current position into
// `records`, through short reads, until the count is reached, the file ends
// or a read fails. Returns the number of whole records read.
qint64 read(QIODevice &device, TScheda *records, qint64 count);

// Hears how many bytes each read() took from its device: every record read
// from a catalog file comes through here, so tests and benchmarks count what
// reaching the catalog costs (and a benchmark may make each byte slow, as a
// network folder would). Set it while no catalog is being read; nullptr
// takes it away.
using ReadHook = void (*)(qint64 bytes);
void setReadHook(ReadHook hook);

} // namespace RecordBatch
