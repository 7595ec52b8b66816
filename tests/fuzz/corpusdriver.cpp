// Runs a fuzz target over its checked-in corpus as an ordinary test, built
// with the normal compiler and without libFuzzer:
//
//   tst_fuzz_<target> <corpus folder>
//
// Every file of the folder goes through the target's entry point once; a
// crash or a broken invariant fails the run. An empty or missing corpus is a
// failure too, so the test cannot pass by testing nothing.
#include "fuzz/fuzzsupport.h"

#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    LLVMFuzzerInitialize(&argc, &argv);
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        std::fprintf(stderr, "no corpus files in %s\n", argv[1]);
        return 1;
    }
    for (const QString &name : names) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
            return 1;
        }
        const QByteArray content = file.readAll();
        std::printf("%s (%lld bytes)\n", qPrintable(name), static_cast<long long>(content.size()));
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(content.constData()),
                               std::size_t(content.size()));
    }
    std::printf("%lld corpus files, no failure\n", static_cast<long long>(names.size()));
    return 0;
}
