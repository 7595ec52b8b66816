#include "support/scratchmount.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace {

QString systemError(const char *what, int error)
{
    return QStringLiteral("%1 failed: %2 (the test needs root with CAP_SYS_ADMIN; skipped)")
        .arg(QLatin1StringView(what), QString::fromLocal8Bit(std::strerror(error)));
}

#ifdef Q_OS_LINUX
// Once per process: a private mount namespace, so that mounts vanish with
// the process however it ends. Without the right to make one, mounts go into
// the shared namespace and rely on the destructors alone.
void enterPrivateNamespace()
{
    static const bool done = [] {
        if (::unshare(CLONE_NEWNS) != 0)
            return false;
        // Nothing mounted from here on propagates back to the host.
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
        return true;
    }();
    (void)done;
}
#endif

} // namespace

ScratchMount::ScratchMount(const QString &path)
    : m_path(path)
{}

ScratchMount::~ScratchMount()
{
#ifdef Q_OS_LINUX
    const QByteArray target = QFile::encodeName(m_path);
    // A file still open below the mount point makes a plain unmount fail with
    // EBUSY: detach it then, and the kernel finishes when the file closes.
    if (::umount2(target.constData(), 0) != 0)
        ::umount2(target.constData(), MNT_DETACH);
#endif
}

std::unique_ptr<ScratchMount> ScratchMount::tmpfs(const QString &where, qint64 bytes, QString *why, int inodes)
{
#ifdef Q_OS_LINUX
    if (::geteuid() != 0) {
        *why = QStringLiteral("mounting a tmpfs needs root; skipped");
        return nullptr;
    }
    enterPrivateNamespace();
    QByteArray options = "size=" + QByteArray::number(std::max<qint64>(bytes, 4096)) + ",mode=0755";
    if (inodes > 0)
        options += ",nr_inodes=" + QByteArray::number(inodes);
    const QByteArray target = QFile::encodeName(where);
    if (::mount("velmira-test", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
        *why = systemError("mount -t tmpfs", errno);
        return nullptr;
    }
    return std::unique_ptr<ScratchMount>(new ScratchMount(where));
#else
    Q_UNUSED(where);
    Q_UNUSED(bytes);
    Q_UNUSED(inodes);
    *why = QStringLiteral("tmpfs mounts exist on Linux only; skipped");
    return nullptr;
#endif
}

std::unique_ptr<ScratchMount> ScratchMount::readOnlyBind(const QString &path, QString *why)
{
#ifdef Q_OS_LINUX
    if (::geteuid() != 0) {
        *why = QStringLiteral("a read-only bind mount needs root; skipped");
        return nullptr;
    }
    enterPrivateNamespace();
    const QByteArray target = QFile::encodeName(path);
    if (::mount(target.constData(), target.constData(), nullptr, MS_BIND, nullptr) != 0) {
        *why = systemError("mount --bind", errno);
        return nullptr;
    }
    // Constructed now, so that a failing remount still unmounts the bind.
    std::unique_ptr<ScratchMount> mounted(new ScratchMount(path));
    if (::mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        *why = systemError("mount -o remount,bind,ro", errno);
        return nullptr;
    }
    return mounted;
#else
    Q_UNUSED(path);
    *why = QStringLiteral("bind mounts exist on Linux only; skipped");
    return nullptr;
#endif
}

qint64 ScratchMount::fillUp(const QString &folder, const QString &fileName)
{
    QFile filler(folder + u'/' + fileName);
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return 0;
    const QByteArray block(512, 'F');
    qint64 total = 0;
    for (;;) {
        const qint64 n = filler.write(block);
        if (n <= 0)
            break;
        total += n;
    }
    return total;
}

int ScratchMount::exhaustInodes(const QString &folder)
{
    // Bounded, in case it is pointed at a file system without an inode limit.
    int made = 0;
    while (made < 100'000) {
        QFile file(folder + QStringLiteral("/occupato_%1").arg(made));
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return made;
        ++made;
    }
    return made;
}
