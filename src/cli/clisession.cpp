/*
 * Keeps the normalised program folder and the injected I/O. With no clock given it falls back to
 * the system time, and with no password source it returns nullopt.
 */
#include "cli/clisession.h"

#include "store/programfolder.h"

CliSession::CliSession(const QString &programFolder, Io io)
    : m_folder(ProgramFolder(programFolder).path())
    , m_io(std::move(io))
{}

QDateTime CliSession::now() const
{
    return m_io.now ? m_io.now() : QDateTime::currentDateTime();
}

std::optional<QString> CliSession::password(bool fromStdin) const
{
    const auto &source = fromStdin ? m_io.passwordFromStdin : m_io.passwordFromTerminal;
    return source ? source() : std::nullopt;
}
