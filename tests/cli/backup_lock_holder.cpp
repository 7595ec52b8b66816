// Holds a catalog's write lock the way a workstation saving a card does:
// takes the lock, says "bloccato", waits for a line on standard input, then
// appends one whole record, says "scritto" and lets go. Lets tst_clibackup
// show that a backup waits for the lock and copies whole records only.
//
//   backup_lock_holder <catalog path>
#include "store/filelock.h"
#include "store/tscheda.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2)
        return 2;
    QFile file(args.at(1));
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)
        || FileLock::lockExclusive(file, -1) != FileLock::Result::Locked)
        return 1;
    std::puts("bloccato");
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 1;
    TScheda record;
    record.setText(TScheda::Titolo, QStringLiteral("Salvata durante la copia"));
    // Written in two halves with a pause, as a slow network write would be.
    const QByteArray bytes = record.toBytes();
    file.seek(file.size());
    file.write(bytes.left(1000));
    QThread::msleep(200);
    file.write(bytes.mid(1000));
    std::puts("scritto");
    std::fflush(stdout);
    FileLock::unlock(file);
    return 0;
}
