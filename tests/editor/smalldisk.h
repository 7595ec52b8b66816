#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

// A folder on which writing really fails: a tiny tmpfs that fills up, or a
// read-only bind mount of itself. Needs root (the tests run as root); when
// mounting is impossible, isMounted() is false and the test skips.
class SmallDisk final
{
public:
    enum class Kind { Tiny, ReadOnly };

    // Mounts over `folder`, which must exist. A tiny tmpfs hides what the
    // folder held; a read-only bind mount keeps it, so fill it first.
    explicit SmallDisk(const QString &folder, Kind kind)
        : m_folder(folder)
    {
        if (kind == Kind::Tiny) {
            m_mounted = run({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                             QStringLiteral("size=64k"), QStringLiteral("tmpfs"), m_folder});
        } else {
            m_mounted = run({QStringLiteral("--bind"), m_folder, m_folder});
            if (m_mounted && !run({QStringLiteral("-o"), QStringLiteral("remount,ro,bind"), m_folder})) {
                unmount();
                m_mounted = false;
            }
        }
    }
    ~SmallDisk()
    {
        if (m_mounted)
            unmount();
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return m_mounted; }

private:
    static bool run(const QStringList &arguments, const QString &program = QStringLiteral("mount"))
    {
        QProcess process;
        process.start(program, arguments);
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }
    void unmount() { run({m_folder}, QStringLiteral("umount")); }

    QString m_folder;
    bool m_mounted = false;
};
