/*
 * Reads a password either as one line of standard input or typed on the terminal with echo turned
 * off. Both paths share readLine, which collects bytes up to a newline, and withoutLineEnd, which
 * strips trailing CR and LF and converts from the local 8-bit encoding. On POSIX the terminal path
 * opens /dev/tty and saves its settings in file-level state. It installs handlers for SIGINT,
 * SIGTERM and SIGHUP that restore those settings, then clears the state and resets the handlers
 * once the line is read. On Windows the console echo flag is cleared and restored around the read.
 */
#include "cli/passwordprompt.h"

#include <cstdio>
#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

QString withoutLineEnd(std::string line)
{
    // Stripping every trailing CR and LF also removes the '\r' that readLine keeps from a CRLF
    // line ending.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
}

std::optional<std::string> readLine(FILE *in)
{
    std::string line;
    int c = 0;
    // Separates an empty line, where a newline was read and "" is returned, from end of input with
    // nothing read, which gives nullopt.
    bool any = false;
    while ((c = std::fgetc(in)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        line.push_back(char(c));
    }
    if (!any)
        return std::nullopt;
    return line;
}

#ifndef Q_OS_WIN
// Kept for the signal handler, which must put echo back before the process
// ends on Ctrl+C.
int g_ttyFd = -1;
termios g_saved{};

// Puts the saved settings back, then restores the default action and raises the signal again, so
// the process still ends as that signal would end it.
extern "C" void restoreTerminal(int signal)
{
    if (g_ttyFd >= 0)
        ::tcsetattr(g_ttyFd, TCSAFLUSH, &g_saved);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#endif

} // namespace

std::optional<QString> PasswordPrompt::fromStdin()
{
    const auto line = readLine(stdin);
    if (!line)
        return std::nullopt;
    return withoutLineEnd(*line);
}

#ifdef Q_OS_WIN

std::optional<QString> PasswordPrompt::fromTerminal(const QString &prompt)
{
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (!GetConsoleMode(in, &mode))
        return std::nullopt;
    // The prompt goes to standard error so that standard output carries only the program's
    // results.
    std::fputs(prompt.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    SetConsoleMode(in, mode & ~ENABLE_ECHO_INPUT);
    const auto line = readLine(stdin);
    SetConsoleMode(in, mode);
    // With echo off the Enter key is not shown, so the newline is written here.
    std::fputs("\n", stderr);
    // End of input on the console gives an empty password, not nullopt.
    return withoutLineEnd(line.value_or(std::string()));
}

#else

std::optional<QString> PasswordPrompt::fromTerminal(const QString &prompt)
{
    // The controlling terminal rather than standard input, so that a
    // password is never taken by mistake from a redirected file.
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    FILE *tty = ::fdopen(fd, "r+");
    if (!tty) {
        ::close(fd);
        return std::nullopt;
    }
    std::fputs(prompt.toLocal8Bit().constData(), tty);
    std::fflush(tty);

    termios saved{};
    const bool haveTermios = ::tcgetattr(fd, &saved) == 0;
    if (haveTermios) {
        // The globals are filled before the handlers are installed, so a signal arriving at once
        // already finds the settings to restore.
        g_saved = saved;
        g_ttyFd = fd;
        std::signal(SIGINT, restoreTerminal);
        std::signal(SIGTERM, restoreTerminal);
        std::signal(SIGHUP, restoreTerminal);
        termios silent = saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        // ECHONL still echoes the newline while echo is off, so the cursor moves on after Enter.
        silent.c_lflag |= ECHONL;
        ::tcsetattr(fd, TCSAFLUSH, &silent);
    }
    const auto line = readLine(tty);
    // The settings are put back before the handlers are reset and the stream is closed, so no
    // signal can leave echo off.
    if (haveTermios) {
        ::tcsetattr(fd, TCSAFLUSH, &saved);
        g_ttyFd = -1;
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGHUP, SIG_DFL);
    }
    std::fclose(tty);
    return withoutLineEnd(line.value_or(std::string()));
}

#endif
