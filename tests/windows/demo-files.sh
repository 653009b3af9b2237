#!/bin/sh
# The demo's MANAD files, made as scripts/demo makes them (a public body's exercise in the
# two public layouts, a private company's in its own), for manad.exe validar to read:
#
#   tests/windows/demo-files.sh GENDB MANAD FOLDER
#
# Prints the files' paths, one a line (each run also leaves its error file beside them). Exit codes 1 (inconsistencies) and 2 (nothing to
# export) of a run still leave a file, as in the demo.
set -eu
[ $# -eq 3 ] || { echo "uso: $0 MANAD_GENDB MANAD PASTA" >&2; exit 64; }
gendb=$1
manad=$2
folder=$3
ibge=3550308
generate() {
    status=0
    "$manad" gerar "$@" >/dev/null || status=$?
    [ "$status" -le 2 ] || exit "$status"
}
rm -rf "$folder"
"$gendb" --year 2013 --scale demo --folder "$folder/publico" --replace >/dev/null
"$gendb" --year 2011 --scale demo --folder "$folder/empresa" --replace >/dev/null
generate -c "$folder/publico" -o 0 -r 00 -i "$ibge" -u demo -s "$folder/MANAD-SRP-2013.txt"
generate -c "$folder/publico" -o 2 -r 00 -i "$ibge" -u demo -s "$folder/MANAD-COFIS-2013.txt"
generate -c "$folder/empresa" -o 1 -r 00 -i "$ibge" -u demo -s "$folder/MANAD-EMPRESA-2011.txt"
for f in SRP-2013 COFIS-2013 EMPRESA-2011; do echo "$folder/MANAD-$f.txt"; done
