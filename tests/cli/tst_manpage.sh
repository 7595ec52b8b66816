#!/bin/sh
# The manual page made from velmira-cli's help: a section for every command
# the general help lists, each holding that command's own help, and no
# warning when it is rendered.
#   tst_manpage.sh MAKE_MANPAGE VELMIRA_CLI
set -eu
make_manpage=$1
cli=$2
page=$(mktemp)
trap 'rm -f "$page"' EXIT

"$make_manpage" "$cli" 9.9.9 2026-01-31 >"$page"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
grep -q '^\.TH VELMIRA\\-CLI 1 "2026-01-31" "Velmira 9.9.9"' "$page" || fail "title line"
grep -q '^velmira\\-cli \\- gli archivi di carte Pokémon' "$page" || fail "name line"
commands=$(grep '^\.SS ' "$page" | cut -d' ' -f2 | tr '\n' ' ')
[ "$commands" = "list stats export check backup import " ] || fail "commands: $commands"
# Every line of a command's help is in the page, as the troff text of it.
for command in $commands; do
    "$cli" "$command" --help | sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^\\([.']\\)/\\\\\\&\\1/" | while IFS= read -r line; do
        grep -qxF -- "$line" "$page" || fail "$command: line missing: $line"
    done
done
grep -qF -- '\-\-cartella CARTELLA' "$page" || fail "the data folder option"
if command -v groff >/dev/null; then
    warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "groff: $warnings"
fi
echo "PASS: manual page of $(echo $commands | wc -w) commands"
