#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

// A hash of a file's bytes, fed chunk by chunk as they are read. SHA-256 is
// the hash velmira-cli backup publishes; XXH3-128 (xxHash) is made to find
// corrupted bytes, not forgeries, and runs at the speed of memory, so the
// safety copies made at close verify a large catalog without keeping the
// collector waiting; BLAKE2b-256 is what safety copies made before used.
class FileHash final
{
public:
    enum class Kind { Sha256, Blake2b256, Xxh3_128 };

    explicit FileHash(Kind kind);
    ~FileHash();
    FileHash(const FileHash &) = delete;
    FileHash &operator=(const FileHash &) = delete;

    void add(QByteArrayView bytes);
    // The raw digest (32 bytes, or 16 for XXH3-128, big-endian as xxHash's
    // canonical form).
    QByteArray result() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
