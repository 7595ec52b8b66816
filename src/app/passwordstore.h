#pragma once

#include <QString>

// The password store: an INI file in the program folder holding the scrambled
// password as key "Valore" of section "Accesso". It is opened, used and
// released inside each call; nothing is cached. The application never creates
// it: it is put in place with the program.
class PasswordStore final
{
public:
    // A value is read back up to this many characters and cut there.
    static constexpr qsizetype ReadLimit = 2047;
    // The store holds a few hundred bytes. A file larger than this is not a
    // store but a damaged one, and is treated as unreadable: nothing more
    // than this is ever read into memory.
    static constexpr qint64 MaxFileSize = 64 * 1024;

    explicit PasswordStore(const QString &path);

    QString path() const { return m_path; }
    bool exists() const;

    // The stored value; empty when the file, the section or the key is
    // missing or the file cannot be read (or is larger than MaxFileSize).
    QString read() const;

    // Replaces the stored value, leaving the rest of the file as it was.
    // Refuses (false) when the file does not exist, and fails without
    // touching it when it cannot be read (or is larger than MaxFileSize) or
    // written.
    bool write(const QString &value) const;

    static QString section() { return QStringLiteral("Accesso"); }
    static QString key() { return QStringLiteral("Valore"); }

private:
    QString m_path;
};
