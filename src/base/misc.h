#pragma once

#include <QString>
#include <QUrl>

class Dialogs;

// Shell open: hands a document, a web address or a mail address to the
// system's default handler.
class TMisc final
{
public:
    // `command` is a local path wrapped in double quotes (so blanks survive),
    // a bare web address, or a "mailto:" address, quoted or not. Nothing is
    // reported: a missing file or a missing handler simply does nothing.
    static void Open(const QString &command, Dialogs &dialogs);

    // The address that Open hands on; empty when the command is unusable.
    static QUrl urlFor(const QString &command);

    // Wraps a path in double quotes, the form callers pass for files.
    static QString quoted(const QString &path);
};
