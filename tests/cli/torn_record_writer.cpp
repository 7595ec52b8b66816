// Overwrites a catalog's first record the way a workstation saving a card
// does, caught half-way: takes the write lock, writes the first part of the
// new record over the old one, says "bloccato" and waits for a line on
// standard input. "finisci" writes the rest and lets go; the end of the
// input lets go with the record still torn. Lets tst_clilock show that
// reading commands never see the torn record.
//
//   torn_record_writer <catalog path> <new title> <new note>
#include "store/filelock.h"
#include "store/tscheda.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    QFile file(args.at(1));
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)
        || FileLock::lockExclusive(file, -1) != FileLock::Result::Locked)
        return 1;
    TScheda record;
    record.setText(TScheda::Titolo, args.at(2));
    record.setText(TScheda::Note, args.at(3));
    const QByteArray bytes = record.toBytes();
    // The title is in the first part, the note in the second.
    constexpr qsizetype kFirstPart = 1000;
    if (!file.seek(0) || file.write(bytes.left(kFirstPart)) != kFirstPart)
        return 1;
    std::puts("bloccato");
    std::fflush(stdout);
    char line[32] = {};
    if (!std::fgets(line, sizeof line, stdin) || std::strncmp(line, "finisci", 7) != 0)
        return 0;
    if (file.write(bytes.mid(kFirstPart)) != bytes.size() - kFirstPart)
        return 1;
    FileLock::unlock(file);
    std::puts("scritto");
    std::fflush(stdout);
    return 0;
}
