/*
 * Computes a running digest of bytes fed in chunks, with one of three algorithms chosen at
 * construction. The kind decides which half of the hidden State is used: Qt's QCryptographicHash
 * for SHA-256 and BLAKE2b-256, or an xxHash XXH3 state for the 128-bit hash. add and result tell
 * the two apart by whether the xxHash state pointer is set.
 */
#include "store/filehash.h"

#include <QCryptographicHash>

#include <xxhash.h>

#include <optional>

struct FileHash::State
{
    std::optional<QCryptographicHash> crypto;
    XXH3_state_t *xxh = nullptr;
};

FileHash::FileHash(Kind kind)
    : m_state(std::make_unique<State>())
{
    switch (kind) {
    case Kind::Sha256:
        m_state->crypto.emplace(QCryptographicHash::Sha256);
        break;
    case Kind::Blake2b256:
        m_state->crypto.emplace(QCryptographicHash::Blake2b_256);
        break;
    case Kind::Xxh3_128:
        m_state->xxh = XXH3_createState();
        // Without a state no hash can be computed, so the program stops here instead of continuing
        // with a null state.
        if (!m_state->xxh || XXH3_128bits_reset(m_state->xxh) != XXH_OK)
            qFatal("xxHash: no memory for its state");
        break;
    }
}

FileHash::~FileHash()
{
    if (m_state->xxh)
        XXH3_freeState(m_state->xxh);
}

void FileHash::add(QByteArrayView bytes)
{
    if (m_state->xxh)
        XXH3_128bits_update(m_state->xxh, bytes.data(), size_t(bytes.size()));
    else
        m_state->crypto->addData(bytes);
}

QByteArray FileHash::result() const
{
    if (!m_state->xxh)
        return m_state->crypto->result();
    // The canonical form writes the 128-bit value as 16 big-endian bytes, so the digest reads the
    // same on any machine.
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(m_state->xxh));
    return QByteArray(reinterpret_cast<const char *>(canonical.digest), sizeof canonical.digest);
}
