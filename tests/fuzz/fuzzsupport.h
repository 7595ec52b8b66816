#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares. A target defines the two libFuzzer entry
// points below; the same source is linked either with libFuzzer (scripts/fuzz,
// build-fuzz/) or with corpusdriver.cpp, which feeds each file of the target's
// checked-in corpus to it as an ordinary test.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace Fuzz {

// The input as bytes, without copying.
inline QByteArray bytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A folder of its own for the whole run (removed at exit), for targets whose
// code under test reads files by path.
QString scratchFolder();

// Replaces the file `name` in the scratch folder with `content`; returns its
// path. Aborts if the file cannot be written: a target that silently tested
// nothing would look clean.
QString writeScratchFile(const QString &name, const QByteArray &content);

// The whole content of a file the target's code has just read or written;
// aborts if it cannot be read.
QByteArray readFile(const QString &path);

// A broken invariant: prints what and where, then aborts so that libFuzzer
// (or the corpus test) reports the input.
[[noreturn]] void fail(const char *what, const char *file, int line);

} // namespace Fuzz

#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            Fuzz::fail(#condition, __FILE__, __LINE__);                                                                \
    } while (false)
