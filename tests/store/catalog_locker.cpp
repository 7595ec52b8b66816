// Holds the write lock of a catalog the way another workstation's Velmira
// (or a network client that hangs) would, so that tst_catalogfile can show
// what a write does meanwhile.
//
//   catalog_locker <catalog path> <milliseconds to hold, 0 = until killed>
//
// Prints "locked" once the lock is held, then holds it for the time given
// and exits, releasing it.
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QThread>

#ifndef Q_OS_WIN
#include <fcntl.h>
#endif

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
#ifdef Q_OS_WIN
    return 3;
#else
    QFile file(args.at(1));
    if (!file.open(QIODevice::ReadWrite))
        return 1;
    struct flock lock
    {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    if (::fcntl(file.handle(), F_SETLKW, &lock) == -1)
        return 1;
    QTextStream(stdout) << "locked" << Qt::endl;
    const int hold = args.at(2).toInt();
    if (hold > 0) {
        QThread::msleep(hold);
        return 0;
    }
    for (;;)
        QThread::sleep(60);
#endif
}
