#!/bin/sh
# manad.exe validar under Wine must tell what the Linux build tells: the same exit code, the
# same report on the terminal and the same bytes of --json, for each MANAD file given.
#
#   tests/windows/validar-matches-linux.sh LINUX_MANAD MANAD_EXE FILE...
#
# Each file is copied into a work folder and named the same way to both programs (the
# report starts with the file's name). WINEPREFIX and WINEDEBUG come from the caller.
set -eu
[ $# -ge 3 ] || { echo "uso: $0 MANAD_LINUX MANAD_EXE ARQUIVO..." >&2; exit 64; }
# Both programs run inside the work folder: their names are made absolute first.
linux=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
windows=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
shift 2
work=$(mktemp -d "${TMPDIR:-/tmp}/manad-validar-windows.XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0
for file in "$@"; do
    name=$(basename "$file")
    cp "$file" "$work/$name"
    linux_rc=0
    (cd "$work" && "$linux" validar "$name" --json linux.json >linux.txt 2>&1) || linux_rc=$?
    windows_rc=0
    (cd "$work" && wine "$windows" validar "$name" --json windows.json >windows.txt 2>&1) || windows_rc=$?
    if [ "$linux_rc" != "$windows_rc" ]; then
        echo "$name: código de saída $linux_rc no Linux, $windows_rc no Windows" >&2
        status=1
    fi
    if ! cmp -s "$work/linux.txt" "$work/windows.txt"; then
        echo "$name: o relatório difere" >&2
        diff "$work/linux.txt" "$work/windows.txt" >&2 || true
        status=1
    fi
    if ! cmp -s "$work/linux.json" "$work/windows.json"; then
        echo "$name: o --json difere" >&2
        diff "$work/linux.json" "$work/windows.json" >&2 || true
        status=1
    fi
    echo "$name: conferido (saída $linux_rc no Linux)"
    rm -f "$work/$name" "$work"/linux.* "$work"/windows.*
done
exit "$status"
