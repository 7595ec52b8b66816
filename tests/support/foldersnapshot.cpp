/*
 * Builds and compares the map behind FolderSnapshot. take walks the folder recursively and stores
 * each entry's bytes under its path relative to the folder. describeChanges walks two such maps to
 * name what was removed, changed or added.
 */
#include "support/foldersnapshot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

FolderSnapshot FolderSnapshot::take(const QString &folder, const QStringList &except, Entries entries)
{
    FolderSnapshot snapshot;
    const QDir root(folder);
    // Files mode lists only files, while FilesAndFolders lists directories as well. Both include
    // hidden and system entries, so a hidden leftover still counts.
    const QDir::Filters kinds = entries == Entries::FilesAndFolders ? QDir::AllEntries : QDir::Files;
    QDirIterator it(folder, kinds | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        // An exclusion must match the exact relative path; excluding a folder does not leave out
        // the files inside it, which the iterator still visits.
        if (except.contains(relative))
            continue;
        if (it.fileInfo().isDir()) {
            // A directory's key ends in a slash and holds empty bytes, so it cannot clash with a
            // file of the same name.
            snapshot.m_files.insert(relative + u'/', {});
            continue;
        }
        QFile file(path);
        // An unreadable file is recorded as such, so that it still counts.
        snapshot.m_files.insert(relative,
                                file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("<unreadable>"));
    }
    return snapshot;
}

QString FolderSnapshot::describeChanges(const FolderSnapshot &before, const FolderSnapshot &after)
{
    QStringList changes;
    // The first pass over before finds removals and changes, and the second pass over after finds
    // additions; a renamed file therefore shows as one removal and one addition.
    for (auto it = before.m_files.cbegin(); it != before.m_files.cend(); ++it) {
        if (!after.m_files.contains(it.key()))
            changes << QStringLiteral("removed %1").arg(it.key());
        else if (after.m_files.value(it.key()) != it.value())
            changes << QStringLiteral("changed %1 (%2 -> %3 bytes)")
                           .arg(it.key())
                           .arg(it.value().size())
                           .arg(after.m_files.value(it.key()).size());
    }
    for (auto it = after.m_files.cbegin(); it != after.m_files.cend(); ++it) {
        if (!before.m_files.contains(it.key()))
            changes << QStringLiteral("added %1 (%2 bytes)").arg(it.key()).arg(it.value().size());
    }
    // Reads "no change" when both maps hold the same keys and bytes.
    return changes.isEmpty() ? QStringLiteral("no change") : changes.join(QStringLiteral("; "));
}
