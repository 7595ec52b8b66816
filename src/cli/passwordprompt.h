#pragma once

#include <QString>

#include <optional>

// Reads the access password for the command line: typed on the terminal
// with echo off, or one line of standard input for scripts.
class PasswordPrompt final
{
public:
    // Asks on the controlling terminal without echoing what is typed; the
    // terminal's settings are put back even when the user presses Ctrl+C.
    // nullopt when there is no terminal to ask on.
    static std::optional<QString> fromTerminal(const QString &prompt);

    // The first line of standard input, without its line ending. nullopt
    // when standard input is empty.
    static std::optional<QString> fromStdin();
};
