// Changes a catalog the way another program or workstation would, for the
// tests of the catalog index: every change is made by a process of its own.
//
//   catalog_writer <catalog> overwrite <position> <name> [keep-time]
//       writes a card named <name> over the one at <position>; with
//       keep-time the file's modification time is put back as it was
//   catalog_writer <catalog> append <name> <count>
//       appends <count> cards named <name>-0, <name>-1, ... one at a time
//   catalog_writer <catalog> truncate <records>
//       cuts the file to its first <records> records
//   catalog_writer <catalog> regrow <records> <name> <count>
//       cuts the file to <records> records, then appends <count> cards
//   catalog_writer <catalog> replace <name> <count>
//       writes a new catalog of <count> cards beside it and renames it over
//   catalog_writer <catalog> rewrite <rounds> <step>
//       overwrites the cards at positions 1, 1 + step, 1 + 2 step, ... once
//       per round; each card's name and notes both say the round
//   catalog_writer <catalog> delete
//   catalog_writer <catalog> probe
//       prints "held" when another process holds a lock that keeps a
//       writer out, "free" otherwise (POSIX only)
//
// Cards are written through CatalogFile, under its locks, except where the
// change is one no card operation makes (cutting, replacing, deleting).
#include "store/catalogfile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

#ifndef Q_OS_WIN
#include <fcntl.h>
#endif

using namespace Qt::StringLiterals;

namespace {

TScheda card(const QString &name)
{
    TScheda record;
    record.setText(TScheda::Titolo, name);
    record.setText(TScheda::Tipologia, QStringLiteral("Altro processo"));
    record.setText(TScheda::Anno, QStringLiteral("2001"));
    record.setForSale(true);
    return record;
}

bool append(const QString &path, const QString &name, int count)
{
    for (int i = 0; i < count; ++i) {
        if (Catalog::append(path, card(name + u'-' + QString::number(i))) < 0)
            return false;
    }
    return true;
}

bool truncate(const QString &path, qint64 records)
{
    return QFile::resize(path, records * TScheda::RecordSize);
}

int fail(const QString &why)
{
    QTextStream(stderr) << why << '\n';
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString path = args.at(1);
    const QString action = args.at(2);

    if (action == u"overwrite" && args.size() >= 5) {
        QFile file(path);
        QDateTime modified;
        if (file.open(QIODevice::ReadOnly))
            modified = file.fileTime(QFileDevice::FileModificationTime);
        file.close();
        if (!Catalog::updateAt(path, args.at(3).toLongLong(), card(args.at(4))))
            return fail(QStringLiteral("overwrite failed"));
        if (args.size() > 5 && args.at(5) == u"keep-time") {
            if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(modified, QFileDevice::FileModificationTime))
                return fail(QStringLiteral("cannot put the time back"));
        }
        return 0;
    }
    if (action == u"rewrite" && args.size() == 5) {
        const qint64 records = QFile(path).size() / TScheda::RecordSize;
        const int rounds = args.at(3).toInt();
        const qint64 step = std::max<qint64>(1, args.at(4).toLongLong());
        for (int round = 0; round < rounds; ++round) {
            TScheda record = card(u"Giro %1"_s.arg(round));
            record.setText(TScheda::Note, u"Giro %1"_s.arg(round));
            for (qint64 position = 1; position <= records; position += step) {
                if (!Catalog::updateAt(path, position, record))
                    return fail(QStringLiteral("rewrite failed"));
            }
        }
        return 0;
    }
    if (action == u"append" && args.size() == 5)
        return append(path, args.at(3), args.at(4).toInt()) ? 0 : fail(QStringLiteral("append failed"));
    if (action == u"truncate" && args.size() == 4)
        return truncate(path, args.at(3).toLongLong()) ? 0 : fail(QStringLiteral("truncate failed"));
    if (action == u"regrow" && args.size() == 6) {
        if (!truncate(path, args.at(3).toLongLong()))
            return fail(QStringLiteral("truncate failed"));
        return append(path, args.at(4), args.at(5).toInt()) ? 0 : fail(QStringLiteral("append failed"));
    }
    if (action == u"replace" && args.size() == 5) {
        const QString fresh = path + QStringLiteral(".nuovo");
        QFile::remove(fresh);
        if (!append(fresh, args.at(3), args.at(4).toInt()))
            return fail(QStringLiteral("append failed"));
        // rename() over an existing file: QFile::rename refuses to replace.
        if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) != 0)
            return fail(QStringLiteral("rename failed"));
        return 0;
    }
#ifndef Q_OS_WIN
    if (action == u"probe" && args.size() == 3) {
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite))
            return fail(QStringLiteral("cannot open"));
        struct flock lock
        {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (::fcntl(file.handle(), F_GETLK, &lock) != 0)
            return fail(QStringLiteral("cannot ask for the lock"));
        QTextStream(stdout) << (lock.l_type == F_UNLCK ? "free" : "held") << '\n';
        return 0;
    }
#endif
    if (action == u"delete" && args.size() == 3)
        return QFile::remove(path) ? 0 : fail(QStringLiteral("delete failed"));
    return 2;
}
