#include "app/passwordstore.h"

#include "app/inidocument.h"
#include "base/atomicfile.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// The whole store, or nullopt when it cannot be opened or is larger than
// MaxFileSize. At most one byte more than the limit is read, whatever size
// the file claims, so a damaged store of any size costs no more memory or
// time than a full one.
std::optional<QByteArray> readStore(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(PasswordStore::MaxFileSize + 1);
    if (bytes.size() > PasswordStore::MaxFileSize || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

PasswordStore::PasswordStore(const QString &path)
    : m_path(path)
{}

bool PasswordStore::exists() const
{
    return QFileInfo(m_path).isFile();
}

QString PasswordStore::read() const
{
    const std::optional<QByteArray> bytes = readStore(m_path);
    if (!bytes)
        return {};
    const IniDocument ini(*bytes);
    return ini.value(section(), key()).value_or(QString()).left(ReadLimit);
}

bool PasswordStore::write(const QString &value) const
{
    if (!exists())
        return false;
    const std::optional<QByteArray> stored = readStore(m_path);
    if (!stored)
        return false;
    IniDocument ini(*stored);
    ini.setValue(section(), key(), value);

    // Written beside and then renamed over the store, so a failure half-way
    // (a full disk included) never leaves a damaged store behind.
    AtomicFile out(m_path);
    if (!out.open())
        return false;
    const QByteArray bytes = ini.content();
    return out.file().write(bytes) == bytes.size() && out.commit();
}
