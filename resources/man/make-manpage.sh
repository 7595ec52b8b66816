#!/bin/sh
# Writes the manual page of velmira-cli to standard output, made from the
# program's own Italian help: the general help and the help of every command
# it lists, so that the page and "velmira-cli --help" never differ.
#
#   make-manpage.sh VELMIRA_CLI VERSION DATE > velmira-cli.1
set -eu

cli=$1
version=$2
date=$3

# Text for troff: backslashes and hyphens kept as typed, no line taken for
# a request.
escape() {
    sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"
}

general=$("$cli" --help)
# The commands are the words that open the lines of the "Comandi:" section.
commands=$(printf '%s\n' "$general" | awk '/^Comandi:/ { on = 1; next } on && /^$/ { exit } on && /^  [a-z]/ { print $1 }')
if [ -z "$commands" ]; then
    echo "make-manpage.sh: nessun comando nell'aiuto di $cli" >&2
    exit 1
fi
# The name line: the first sentence after the usage line, starting small.
purpose=$(printf '%s\n' "$general" | sed -n '3{s/\. .*//;s/\.$//;p}' | sed 's/^./\L&/')

printf '%s\n' '.\" -*- coding: UTF-8 -*-'
printf '%s\n' '.\" Made by make-manpage.sh from the help of velmira-cli: do not edit.'
printf '.TH VELMIRA\\-CLI 1 "%s" "Velmira %s" "Comandi dell'"'"'utente"\n' "$date" "$version"
printf '.SH NOME\nvelmira\\-cli \\- %s\n' "$(printf '%s\n' "$purpose" | escape)"
printf '.SH DESCRIZIONE\n.nf\n'
printf '%s\n' "$general" | escape
printf '.fi\n.SH COMANDI\n'
for command in $commands; do
    printf '.SS %s\n.nf\n' "$command"
    "$cli" "$command" --help | escape
    printf '.fi\n'
done
