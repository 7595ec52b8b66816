#include "base/atomicfile.h"

#include "base/disksync.h"

#include <QFileInfo>
#include <QRandomGenerator>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#endif

namespace {

// The longest file name most file systems take, and what the temporary
// name adds to the target's: a leading dot, a dot, at most seven random
// characters and ".tmp".
constexpr qsizetype kNameMax = 255;
constexpr qsizetype kTempAffix = 13;

// A link is replaced where it points, as an editor saving through it would.
QString resolvedTarget(const QString &target)
{
    const QFileInfo info(target);
    if (info.isSymLink()) {
        const QString pointed = info.canonicalFilePath();
        if (!pointed.isEmpty())
            return pointed;
    }
    return info.absoluteFilePath();
}

bool renameOver(const QString &from, const QString &to, QString *error)
{
#ifdef Q_OS_WIN
    if (MoveFileExW(reinterpret_cast<const wchar_t *>(from.utf16()), reinterpret_cast<const wchar_t *>(to.utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    *error = qt_error_string(int(GetLastError()));
    return false;
#else
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *error = qt_error_string(errno);
    return false;
#endif
}

} // namespace

AtomicFile::AtomicFile(const QString &target)
    : m_target(resolvedTarget(target))
{}

AtomicFile::~AtomicFile()
{
    discard();
}

bool AtomicFile::fail(const QString &why)
{
    m_error = why;
    discard();
    return false;
}

bool AtomicFile::create()
{
    discard();
    m_error.clear();
    const QFileInfo info(m_target);
    // Same folder as the target, so the rename never crosses file systems;
    // hidden, so a listing of the folder does not show it meanwhile; named
    // after the target, shortened where that would make too long a name.
    QString name = info.fileName();
    while (!name.isEmpty() && QFile::encodeName(name).size() > kNameMax - kTempAffix)
        name.chop(1);
    const QString stem = info.absolutePath() + QStringLiteral("/.") + name + u'.';
    for (int attempt = 0; attempt < 32; ++attempt) {
        m_temp = stem + QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp");
        m_file.setFileName(m_temp);
        // NewOnly: never takes over a file that is already there.
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_created = true;
            if (info.exists())
                m_file.setPermissions(QFile::permissions(m_target));
            return true;
        }
        if (!QFileInfo::exists(m_temp) && !QFileInfo(m_temp).isSymLink())
            break;
    }
    m_error = m_file.errorString();
    m_temp.clear();
    return false;
}

bool AtomicFile::open()
{
    return create();
}

bool AtomicFile::prepare()
{
    if (!create())
        return false;
    m_file.close();
    return true;
}

bool AtomicFile::commit()
{
    if (!m_created) {
        if (m_error.isEmpty())
            m_error = QFile(m_target).errorString();
        return false;
    }
    if (m_file.isOpen()) {
        // A write that failed earlier (a full disk takes what fits and then
        // refuses) is still on record here.
        if (!m_file.flush() || m_file.error() != QFileDevice::NoError)
            return fail(m_file.errorString());
        if (!DiskSync::flush(m_file))
            return fail(qt_error_string());
        m_file.close();
        if (m_file.error() != QFileDevice::NoError)
            return fail(m_file.errorString());
    } else if (!DiskSync::flushPath(m_temp)) {
        return fail(qt_error_string());
    }
    QString why;
    if (!renameOver(m_temp, m_target, &why))
        return fail(why);
    // The folder is not synced after the rename: a power cut right after
    // leaves the old file or the new one, each complete, and the extra sync
    // would cost every save a journal commit.
    m_created = false;
    m_temp.clear();
    return true;
}

void AtomicFile::discard()
{
    if (m_file.isOpen())
        m_file.close();
    if (m_created)
        QFile::remove(m_temp);
    m_created = false;
}
