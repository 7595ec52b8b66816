#pragma once

#include "store/tscheda.h"

#include <QtGlobal>

#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class CatalogFile;

// Reads many records of a catalog file front to back on a thread of its
// own, a few batches ahead of the caller, so that reading the file and the
// work on what was read go on at the same time: a whole catalog read for the
// index or an export costs little more than reading its bytes.
//
// The file belongs to the reading thread until every record asked for was
// given out or the prefetch is destroyed; only then may the caller use it
// again (its failure(), say). Each batch is read under the file's shared
// lock, like every read of a CatalogFile. A few records are simply read on
// the caller's thread.
class RecordPrefetch final
{
public:
    struct Batch
    {
        const TScheda *records = nullptr;
        qint64 count = 0;
    };

    // Starts reading `count` records from the file's current position.
    RecordPrefetch(CatalogFile &file, qint64 count);
    ~RecordPrefetch();
    RecordPrefetch(const RecordPrefetch &) = delete;
    RecordPrefetch &operator=(const RecordPrefetch &) = delete;

    // The next records in file order, valid until the next call; an empty
    // batch after the last, or when a read failed.
    Batch next();
    // After an empty batch: whether every record asked for was given out
    // (false: a read failed, and the file's failure() says why).
    bool complete() const { return m_given == m_count; }

private:
    static constexpr int Slots = 3;
    static constexpr qint64 BatchRecords = 256; // about 860 KB

    void run();

    CatalogFile &m_file;
    const qint64 m_count;
    qint64 m_given = 0;

    std::array<std::vector<TScheda>, Slots> m_slots;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Per slot: records waiting in it (> 0), free (0), or the read into it
    // failed (-1). Guarded by m_mutex.
    std::array<qint64, Slots> m_filled{};
    bool m_stop = false;
    int m_next = 0;  // the slot the caller takes next
    int m_held = -1; // the slot the caller holds now
    std::thread m_reader;
};
