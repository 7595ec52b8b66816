// Reads the password store as the login does, for a store of normal size,
// one at the size limit made of blank lines only (the most lines a store
// that is read can hold) and a damaged one of 16 MiB, and prints the time
// per read and how much the peak memory of the process grew.
//
//   bench_passwordstore
#include "app/crypt.h"
#include "app/passwordstore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Peak resident memory of the process in KiB (Linux); -1 elsewhere.
qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QByteArray store =
        "[Accesso]\r\nValore=" + Crypt::ScrambleText(QStringLiteral("PRIMAVERALUNGA")).toLatin1() + "\r\n";
    struct Case
    {
        const char *name;
        qsizetype blankLines; // after the store's own lines
        int reads;
    };
    // Smallest first: the peak only ever grows.
    const Case cases[] = {
        {"normal store", 0, 2000},
        {"16 MiB of blank lines", 16 * 1024 * 1024, 50},
        {"limit in blank lines", PasswordStore::MaxFileSize - store.size(), 50},
    };

    QTextStream out(stdout);
    out << "case                       bytes      ms/read   peak growth KiB   value read\n";
    for (const Case &c : cases) {
        const QString path = dir.filePath(QStringLiteral("unins000.dll"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(store) != store.size())
            return 1;
        // Written a line at a time, so that the bench itself never holds
        // the whole file.
        for (qsizetype i = 0; i < c.blankLines; ++i)
            file.putChar('\n');
        const qint64 size = file.size();
        file.close();
        const qint64 before = peakKiB();
        QElapsedTimer timer;
        timer.start();
        QString value;
        for (int i = 0; i < c.reads; ++i)
            value = PasswordStore(path).read();
        const double ms = timer.nsecsElapsed() / 1e6 / c.reads;
        out << qSetFieldWidth(26) << Qt::left << c.name << qSetFieldWidth(11) << size << qSetFieldWidth(10)
            << QString::number(ms, 'f', 3) << qSetFieldWidth(18) << (peakKiB() - before) << qSetFieldWidth(0)
            << (value.isEmpty() ? "none" : "yes") << '\n';
    }
    return 0;
}
