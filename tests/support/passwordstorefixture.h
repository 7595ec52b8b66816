#pragma once

#include "support/testfiles.h"

#include <QByteArray>
#include <QString>

// Password stores as the program keeps them: an INI file whose key "Valore"
// of section "Accesso" holds the scrambled password.
namespace PasswordStoreFixture {

// The first-access password "primaveralunga", normalised and scrambled, as
// the shipped store holds it.
inline QString firstAccess()
{
    return QStringLiteral("76635E65C6943D30B5B9C3FA84CD");
}

// The store's text holding `value` (a scrambled password), Windows line ends.
inline QByteArray text(const QString &value)
{
    return "[Accesso]\r\nValore=" + value.toLatin1() + "\r\n";
}

// Writes the store at `path` holding `value`.
inline bool write(const QString &path, const QString &value)
{
    return TestFiles::writeBytes(path, text(value));
}

} // namespace PasswordStoreFixture
