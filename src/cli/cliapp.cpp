/*
 * Runs one command line. parse walks the arguments once, taking the first non-option word as the
 * command and sorting the rest into that command's value options, flags and positional arguments.
 * run prints help, reports usage errors, lets the command check its options, asks for the password
 * and only then runs the command. The exit code is BadUsage for parsing errors, AccessDenied for a
 * missing or refused password, and otherwise the command's own.
 */
#include "cli/cliapp.h"

#include "app/loginmessage.h"
#include "app/passwordrules.h"
#include "cli/clihelp.h"
#include "cli/commandtable.h"
#include "store/programfolder.h"

CliApp::CliApp(const QString &programFolder, Io io)
    : m_session(programFolder, std::move(io))
{}

CliArguments CliApp::parse(const QStringList &arguments)
{
    CliArguments p;
    const CliCommand *command = nullptr;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString arg = arguments.at(i);
        // After "--" no word is treated as an option, so later words beginning with '-' become the
        // command name or positional arguments.
        if (!optionsEnded && arg == u"--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" is not an option and falls through as a plain word.
        if (!optionsEnded && arg.startsWith(u'-') && arg.size() > 1) {
            if (arg == u"-h" || arg == u"--help") {
                p.help = true;
                continue;
            }
            if (arg == u"--password-stdin") {
                p.passwordStdin = true;
                continue;
            }
            // The short alias is rewritten before the split on '=', so "-o file" behaves like
            // "--output file".
            if (arg == u"-o")
                arg = QStringLiteral("--output");
            QString value;
            bool hasValue = false;
            const qsizetype eq = arg.indexOf(u'=');
            // Only long options take "=value"; eq > 0 ignores an '=' at the start.
            if (arg.startsWith(u"--") && eq > 0) {
                value = arg.mid(eq + 1);
                arg = arg.left(eq);
                hasValue = true;
            }
            // Apart from -h, --help and --password-stdin, handled above, every option must follow
            // the command, because its option lists decide what is valid.
            if (!command) {
                p.error = QStringLiteral("opzione %1 sconosciuta o prima del comando").arg(arg);
                return p;
            }
            if (command->valueOptions.contains(arg)) {
                if (!hasValue) {
                    if (i + 1 >= arguments.size()) {
                        p.error = QStringLiteral("l'opzione %1 richiede un valore").arg(arg);
                        return p;
                    }
                    // The next word is consumed as the value even if it begins with '-', so
                    // "--output -x" takes "-x".
                    value = arguments.at(++i);
                }
                p.values.insert(arg, value);
            } else if (command->flags.contains(arg) && !hasValue) {
                p.flags.insert(arg);
            } else {
                p.error = QStringLiteral("opzione %1 sconosciuta per il comando %2").arg(arg, p.command);
                return p;
            }
            continue;
        }
        if (!command) {
            command = CommandTable::find(arg);
            if (!command) {
                p.error = QStringLiteral("comando \"%1\" sconosciuto").arg(arg);
                return p;
            }
            p.command = arg;
            continue;
        }
        p.positional.append(arg);
    }
    // Help skips the command and argument-count checks, so "--help" alone and "check --help" both
    // work.
    if (p.help)
        return p;
    if (!command) {
        p.error = QStringLiteral("manca il comando");
        return p;
    }
    // maxArguments below 0 means no upper limit.
    if (p.positional.size() < command->minArguments)
        p.error = QStringLiteral("mancano argomenti per il comando %1").arg(p.command);
    else if (command->maxArguments >= 0 && p.positional.size() > command->maxArguments)
        p.error = QStringLiteral("troppi argomenti per il comando %1").arg(p.command);
    return p;
}

int CliApp::usageError(const QString &message)
{
    m_session.err() << QStringLiteral("velmira-cli: ") << message << u'\n'
                    << QStringLiteral("Usare \"velmira-cli --help\" per l'elenco dei comandi.\n");
    m_session.err().flush();
    return BadUsage;
}

int CliApp::run(const QStringList &arguments)
{
    const CliArguments parsed = parse(arguments);
    if (parsed.help) {
        // With no command named, parsed.command is empty; when find returns no command, the
        // general help is printed.
        const CliCommand *command = CommandTable::find(parsed.command);
        m_session.out() << (command ? command->help : CliHelp::general());
        m_session.out().flush();
        return Success;
    }
    if (!parsed.error.isEmpty())
        return usageError(parsed.error);

    // Never null here: parse reports an error whenever no known command was found.
    const CliCommand *command = CommandTable::find(parsed.command);
    if (command->checkOptions) {
        const QString wrong = command->checkOptions(parsed);
        if (!wrong.isEmpty())
            return usageError(wrong);
    }

    int code = Success;
    // The password is asked for after all usage checks, so a malformed command line fails without
    // a prompt.
    if (!login(parsed.passwordStdin, &code))
        return code;
    code = command->run(m_session, parsed);
    m_session.out().flush();
    m_session.err().flush();
    return code;
}

bool CliApp::login(bool fromStdin, int *exitCode)
{
    *exitCode = AccessDenied;
    const std::optional<QString> typed = m_session.password(fromStdin);
    if (!typed) {
        m_session.err() << (fromStdin ? QStringLiteral("Attenzione: nessuna password sullo standard input.\n")
                                      : QStringLiteral("Attenzione: nessun terminale su cui chiedere la password; "
                                                       "usare --password-stdin.\n"));
        m_session.err().flush();
        return false;
    }
    const PasswordRules::LoginOutcome outcome =
        PasswordRules::login(ProgramFolder(m_session.folder()).passwordStorePath(), *typed);
    if (outcome == PasswordRules::LoginOutcome::Accepted) {
        *exitCode = Success;
        return true;
    }
    m_session.err() << LoginMessage::text(outcome) << u'\n';
    m_session.err().flush();
    return false;
}
