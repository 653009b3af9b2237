#!/bin/sh
# manad validar stops at the first SIGTERM or SIGINT (exit 4), not at the second: within
# seconds, where the whole file takes the Debug build some forty.
# Usage: interrupted.sh MANAD WORK_DIR
set -eu
manad=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work"

# Ten million lines without a finding take the Debug build far longer than the test waits.
awk 'BEGIN { printf "0000|E|11222333000181||||SP||3550308|||1|01012011|31122011|003|61|2\r\n";
             for (i = 0; i < 10000000; i++) printf "0001|0\r\n" }' >big.txt

failures=0
for signal in TERM INT; do
  "$manad" validar big.txt >"$signal.out" 2>"$signal.err" &
  pid=$!
  # Signalled once it reads the file, when its watcher is in place however slowly a loaded
  # machine started it (a fixed second was sometimes too early: the default action ended it).
  tries=0
  until ls -l /proc/"$pid"/fd 2>/dev/null | grep -q "big.txt"; do
    tries=$((tries + 1))
    [ "$tries" -gt 600 ] && break
    sleep 0.1
  done
  kill -s "$signal" "$pid"
  start=$(date +%s)
  status=0
  wait "$pid" || status=$?
  took=$(($(date +%s) - start))
  if [ "$status" -ne 4 ] || [ "$took" -gt 5 ]; then
    echo "FALHOU: SIG$signal: saída $status em $took s (esperada 4, na hora)"
    cat "$signal.err"
    failures=$((failures + 1))
  fi
  grep -q "Validação cancelada" "$signal.err" || { echo "FALHOU: SIG$signal: sem o aviso"; failures=$((failures + 1)); }
done
rm -f big.txt
echo "$failures falha(s)"
[ "$failures" -eq 0 ]
