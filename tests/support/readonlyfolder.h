#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

// A folder made read-only by a bind mount over itself, so writing into it
// fails even for root. Empty path when mounting is not possible here.
class ReadOnlyFolder final
{
public:
    explicit ReadOnlyFolder(const QString &path)
    {
        QDir().mkpath(path);
        if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), path, path}) != 0)
            return;
        if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), path})
            != 0) {
            QProcess::execute(QStringLiteral("umount"), {path});
            return;
        }
        m_path = path;
    }
    ~ReadOnlyFolder()
    {
        if (!m_path.isEmpty())
            QProcess::execute(QStringLiteral("umount"), {m_path});
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    QString path() const { return m_path; }

private:
    QString m_path;
};
