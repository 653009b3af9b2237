#!/bin/sh
# A command line manad hands over to manad-completo (here `usuario adicionar`, which waits for
# the password on its input) keeps the process name manad: `pkill -x manad` and `pidof manad`,
# which scripts stop a `manad servir` with, still find it.
# Usage: handed-over-name.sh MANAD WORK_DIR
set -eu
manad=$1
work=$2
rm -rf "$work"
mkdir -p "$work/config"
cd "$work"
mkfifo senha

"$manad" usuario -c "$work/config" adicionar ana <senha >usuario.out 2>&1 &
pid=$!
exec 3>senha
# Wait for the hand-over: until then the process is manad under its own name anyway.
tries=0
until readlink "/proc/$pid/exe" | grep -q 'manad-completo$'; do
  tries=$((tries + 1))
  if [ "$tries" -gt 400 ]; then
    echo "FALHOU: o manad não passou a linha de comando ao manad-completo"
    exit 1
  fi
  sleep 0.05
done
# Between the hand-over and the program's first line the kernel names it after its file, for as
# long as loading it takes (long under the sanitizers): wait for the name, up to 20 s.
tries=0
name=$(cat "/proc/$pid/comm")
while [ "$name" != manad ] && [ "$tries" -lt 400 ]; do
  tries=$((tries + 1))
  sleep 0.05
  name=$(cat "/proc/$pid/comm")
done
exec 3>&-
wait "$pid" || true
if [ "$name" != manad ]; then
  echo "FALHOU: nome do processo \"$name\", esperado \"manad\""
  exit 1
fi
echo "ok"
