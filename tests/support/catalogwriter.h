#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// catalog_writer (tests/store) changes a catalog from a process of its own,
// as another program or workstation would; its first lines say what it
// does. Tests that start it get its path from CMake.
namespace CatalogWriter {

// Runs it on `catalog` and waits until it is done; true when it succeeded.
inline bool run(const QString &program, const QString &catalog, const QStringList &args)
{
    QProcess writer;
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(program, QStringList{catalog} + args);
    return writer.waitForFinished(60000) && writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0;
}

// Asks it whether another process holds a lock on `catalog` that keeps a
// writer out: "held" or "free" (empty when it could not tell).
inline QString probe(const QString &program, const QString &catalog)
{
    QProcess writer;
    writer.start(program, {catalog, QStringLiteral("probe")});
    if (!writer.waitForFinished(60000) || writer.exitCode() != 0)
        return {};
    return QString::fromLatin1(writer.readAllStandardOutput().trimmed());
}

} // namespace CatalogWriter
