#include "app/passwordstore.h"

#include "app/inidocument.h"
#include "base/savefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

PasswordStore::PasswordStore(const QString &path)
    : m_path(path)
{}

bool PasswordStore::exists() const
{
    return QFileInfo(m_path).isFile();
}

QString PasswordStore::read() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const IniDocument ini(file.readAll());
    return ini.value(section(), key()).value_or(QString()).left(ReadLimit);
}

bool PasswordStore::write(const QString &value) const
{
    if (!exists())
        return false;
    QFile in(m_path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    IniDocument ini(in.readAll());
    in.close();
    ini.setValue(section(), key(), value);

    // Written beside and then renamed over the store, so a failure half-way
    // (a full disk included) never leaves a damaged store behind.
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = ini.content();
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return SaveFile::commit(out);
}
