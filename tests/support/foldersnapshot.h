#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Every file below a folder with its bytes, by path relative to the folder.
// Two snapshots compare equal exactly when no file was added, removed or
// changed in any byte; describeChanges() lists the differences for a test
// failure message.
class FolderSnapshot final
{
public:
    enum class Entries {
        Files,           // folders count only through the files in them
        FilesAndFolders, // every folder too, as "relative/path/", empty ones included
    };

    // `except` names relative paths left out (files the action under test is
    // meant to change).
    static FolderSnapshot take(const QString &folder, const QStringList &except = {}, Entries entries = Entries::Files);

    QByteArray file(const QString &relativePath) const { return m_files.value(relativePath); }
    bool contains(const QString &relativePath) const { return m_files.contains(relativePath); }
    QStringList files() const { return m_files.keys(); }

    static QString describeChanges(const FolderSnapshot &before, const FolderSnapshot &after);

    friend bool operator==(const FolderSnapshot &a, const FolderSnapshot &b) { return a.m_files == b.m_files; }

private:
    QMap<QString, QByteArray> m_files;
};
