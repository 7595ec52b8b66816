#pragma once

#include "app/crypt.h"
#include "cli/cliapp.h"
#include "store/catalogfile.h"
#include "store/programfolder.h"
#include "support/samplefolder.h"
#include "support/passwordstorefixture.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>

// The command-line tests' program folders: the sample catalogs, photos and
// attachments, a password store, and velmira-cli run in-process on them.
namespace CliFixture {

inline const QString &password()
{
    static const QString p = QStringLiteral("primaveralunga");
    return p;
}

// The password store as shipped: the first-access password, scrambled.
inline bool writeStore(const QString &folder)
{
    return PasswordStoreFixture::write(ProgramFolder(folder).passwordStorePath(), PasswordStoreFixture::firstAccess());
}

using namespace SampleFolder;

// Runs velmira-cli in-process on `folder` with the password given as if on
// standard input; out and err receive what it prints.
inline int runCli(const QString &folder, const QStringList &arguments, QString *out = nullptr, QString *err = nullptr,
                  const QString &typed = password())
{
    QString outText, errText;
    QTextStream outStream(&outText), errStream(&errText);
    CliApp::Io io;
    io.out = &outStream;
    io.err = &errStream;
    io.passwordFromStdin = [typed] { return std::optional<QString>(typed); };
    io.passwordFromTerminal = [] { return std::optional<QString>(); };
    CliApp app(folder, io);
    const int code = app.run(QStringList{QStringLiteral("--password-stdin")} + arguments);
    outStream.flush();
    errStream.flush();
    if (out)
        *out = outText;
    if (err)
        *err = errText;
    return code;
}

} // namespace CliFixture
