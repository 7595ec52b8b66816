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

} // namespace RecordBatch
