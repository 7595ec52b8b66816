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

} // namespace CatalogWriter
