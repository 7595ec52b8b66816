/*
 * Serves a catalog's records in batches from a ring of three slots. A reader thread fills each
 * free slot and publishes its count in m_filled. next() frees the slot handed out last time and
 * waits for the following one. For counts up to one batch there is no thread, and next() reads
 * everything into slot 0 directly.
 */
#include "store/recordprefetch.h"

#include "store/catalogfile.h"

#include <algorithm>

RecordPrefetch::RecordPrefetch(CatalogFile &file, qint64 count)
    : m_file(file)
    , m_count(std::max<qint64>(0, count))
{
    // One batch or less is not worth a thread.
    if (m_count <= BatchRecords)
        return;
    // Slots are sized only when the thread is used; the direct path sizes slot 0 in next().
    for (std::vector<TScheda> &slot : m_slots)
        slot.resize(BatchRecords);
    m_reader = std::thread([this] { run(); });
}

RecordPrefetch::~RecordPrefetch()
{
    {
        const std::lock_guard lock(m_mutex);
        // Setting the flag under the mutex stops a waiting reader from missing it. A read already
        // in progress still finishes before join returns.
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_reader.joinable())
        m_reader.join();
}

void RecordPrefetch::run()
{
    qint64 read = 0;
    int slot = 0;
    while (read < m_count) {
        {
            std::unique_lock lock(m_mutex);
            // Waits until the caller has released this slot; at first all three are free.
            m_changed.wait(lock, [this, slot] { return m_stop || m_filled[std::size_t(slot)] == 0; });
            if (m_stop)
                return;
        }
        // The slot is free: the caller has moved past it. The file is read
        // outside the mutex, so the caller works on the other slots meanwhile.
        const qint64 n = m_file.readMany(m_slots[std::size_t(slot)].data(), std::min(BatchRecords, m_count - read));
        {
            const std::lock_guard lock(m_mutex);
            // -1 marks a failure or an early end of file. The reader stops, and next() then
            // returns an empty batch.
            m_filled[std::size_t(slot)] = n > 0 ? n : -1;
        }
        m_changed.notify_all();
        if (n <= 0)
            return;
        read += n;
        // Example: 600 records fill slots 0, 1 and 2 with 256, 256 and 88.
        slot = (slot + 1) % Slots;
    }
}

RecordPrefetch::Batch RecordPrefetch::next()
{
    if (m_given >= m_count)
        return {};
    if (!m_reader.joinable()) {
        std::vector<TScheda> &slot = m_slots[0];
        slot.resize(std::size_t(m_count));
        const qint64 n = m_file.readMany(slot.data(), m_count - m_given);
        if (n <= 0)
            return {};
        m_given += n;
        return {slot.data(), n};
    }
    std::unique_lock lock(m_mutex);
    if (m_held >= 0) {
        // The batch handed out by the last call is now released, and the reader may overwrite it.
        m_filled[std::size_t(m_held)] = 0;
        m_held = -1;
        m_changed.notify_all();
    }
    m_changed.wait(lock, [this] { return m_filled[std::size_t(m_next)] != 0; });
    const qint64 n = m_filled[std::size_t(m_next)];
    // m_filled stays at -1, so each later call also returns an empty batch, and complete() stays
    // false.
    if (n < 0)
        return {};
    m_held = m_next;
    m_next = (m_next + 1) % Slots;
    m_given += n;
    return {m_slots[std::size_t(m_held)].data(), n};
}
