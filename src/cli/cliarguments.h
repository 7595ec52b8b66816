#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// One command line as velmira-cli understood it.
struct CliArguments
{
    QString command;
    QStringList positional;
    QHash<QString, QString> values; // options with a value, by name ("--format")
    QSet<QString> flags;            // options without one ("--json")
    bool help = false;
    bool passwordStdin = false;
    QString error; // what is wrong with the line, in the message's words

    QString value(const QString &option) const { return values.value(option); }
    bool has(const QString &option) const { return values.contains(option) || flags.contains(option); }

    // The CSV separator of --separator: one visible ASCII character other
    // than the double quote, or a tab ("tab", "\t"); ';' when not given.
    // False when the option holds anything else.
    bool separator(char *separator) const;
    // What is wrong with --separator, in the usage message's words; empty
    // when it is fine or not given.
    QString separatorError() const;
};
