#!/bin/sh
# Avvia Velmira dalla sua cartella portatile (per esempio su una chiavetta
# USB): archivi, foto e password restano in questa cartella.
#
#   sh avvia-velmira.sh          Velmira
#   sh avvia-velmira.sh cli list velmira-cli con i suoi argomenti
set -eu
here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd)
program=velmira
if [ "${1:-}" = cli ]; then
    program=velmira-cli
    shift
fi

# Velmira usa le librerie Qt 6 del sistema: se ne manca qualcuna, dirlo.
missing=$(ldd "$here/$program" 2>/dev/null | sed -n 's/^[[:space:]]*\([^ ]*\) => not found.*/\1/p')
if [ -n "$missing" ]; then
    echo "Velmira non può partire: mancano queste librerie del sistema:" >&2
    echo "$missing" | sed 's/^/  /' >&2
    echo "Su @SISTEMA@ si installano con:" >&2
    echo "  sudo apt install @PACCHETTI@" >&2
    exit 1
fi

if [ -x "$here/$program" ]; then
    exec "$here/$program" "$@"
fi
# Una chiavetta FAT montata senza permessi di esecuzione: il programma parte
# da una copia temporanea, con i dati di questa cartella.
copy=$(mktemp -d "${XDG_RUNTIME_DIR:-${TMPDIR:-/tmp}}/velmira.XXXXXX")
trap 'rm -rf "$copy"' EXIT
cp "$here/$program" "$copy/"
[ -f "$here/Guida.pdf" ] && cp "$here/Guida.pdf" "$copy/"
chmod 700 "$copy/$program"
"$copy/$program" --cartella "$here" "$@"
