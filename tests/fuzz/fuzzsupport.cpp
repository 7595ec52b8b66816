/*
 * Gives fuzz targets one scratch folder for the whole run and helpers that write and read files in
 * it. scratchFolder(), writeScratchFile() and readFile() each end in fail() when the file system
 * refuses. fail() prints the broken check with its source location and aborts.
 */
#include "fuzz/fuzzsupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace Fuzz {

QString scratchFolder()
{
    // Kept until exit; /dev/shm when there is one, so that the many small
    // writes of a fuzz run stay in memory.
    static QTemporaryDir dir(QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm/velmira-fuzz-XXXXXX")
                                                                       : QString());
    if (!dir.isValid())
        fail("no scratch folder", __FILE__, __LINE__);
    // The path ends in '/', so writeScratchFile() only has to append the file name.
    return dir.path() + u'/';
}

QString writeScratchFile(const QString &name, const QByteArray &content)
{
    const QString path = scratchFolder() + name;
    QFile file(path);
    // A short write counts as a failure, just like a failed open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        fail("cannot write the scratch file", __FILE__, __LINE__);
    file.close();
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail("cannot read the scratch file", __FILE__, __LINE__);
    return file.readAll();
}

void fail(const char *what, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, what);
    std::fflush(stderr);
    // abort() rather than exit(), so the run ends as a crash and the input that caused it gets
    // reported.
    std::abort();
}

} // namespace Fuzz
