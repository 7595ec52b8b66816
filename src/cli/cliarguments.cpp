/*
 * Reads the --separator option into one byte for the CSV writers. separatorError reuses separator,
 * discards the character and turns a rejection into the usage message.
 */
#include "cli/cliarguments.h"

bool CliArguments::separator(char *separator) const
{
    *separator = ';';
    if (!values.contains(QStringLiteral("--separator")))
        return true;
    const QString s = values.value(QStringLiteral("--separator"));
    if (s.compare(u"tab", Qt::CaseInsensitive) == 0 || s == u"\\t" || s == u"\t") {
        *separator = '\t';
        return true;
    }
    // Rejects space, control characters, non-ASCII text, the double quote and anything longer than
    // one character; ',' passes, while "ab" fails.
    if (s.size() != 1 || s.at(0).unicode() < 0x21 || s.at(0).unicode() > 0x7E || s == u"\"")
        return false;
    *separator = char(s.at(0).unicode());
    return true;
}

QString CliArguments::separatorError() const
{
    char ignored = ';';
    if (separator(&ignored))
        return {};
    return QStringLiteral("il separatore deve essere un solo carattere ASCII visibile diverso dalle virgolette, "
                          "oppure tab");
}
