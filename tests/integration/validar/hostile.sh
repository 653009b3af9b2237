#!/bin/sh
# manad validar on hostile files, each under a fixed memory limit and a time limit: the
# validator must answer with a finding or a refusal, never grow until the machine says no.
# Usage: hostile.sh MANAD WORK_DIR
set -eu
manad=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work"

# The bound docs/validator.md states for the validator, plus the program itself.
limit_kib=${MANAD_VALIDAR_LIMIT_KIB:-786432}
seconds=${MANAD_VALIDAR_SECONDS:-60}
failures=0

fail() {
  echo "FALHOU: $*"
  failures=$((failures + 1))
}

# run NAME EXPECTED_STATUS FILE: validar under the limits; output in NAME.out, NAME.err
run() {
  name=$1 expected=$2 file=$3
  status=0
  (ulimit -v "$limit_kib"; exec timeout "$seconds" "$manad" validar "$file") >"$name.out" 2>"$name.err" || status=$?
  if [ "$status" -ne "$expected" ]; then
    fail "$name: saída $status, esperada $expected"
    head -c 2000 "$name.err"
  fi
}

# One line of 100 MB of '|': one finding, the line skipped.
head -c 100000000 /dev/zero | tr '\0' '|' >bars.txt
run bars 2 bars.txt
grep -q "linha 1: linha com mais de" bars.out || fail "bars: sem a ocorrência de linha longa"
rm -f bars.txt

# A device that never ends is refused before a byte is read.
run zero 5 /dev/zero
grep -q "não é um arquivo comum" zero.err || fail "zero: sem a recusa"

# Two million distinct register codes.
awk 'BEGIN { for (i = 0; i < 2000000; i++) printf "X%07d|1\r\n", i }' >codes.txt
run codes 2 codes.txt
rm -f codes.txt

# Values near the line limit in every kept finding: the report stays small.
awk 'BEGIN { v = sprintf("%7000s", ""); gsub(/ /, "A", v); for (i = 0; i < 3000; i++) printf "%s|1\r\n", v }' >values.txt
run values 2 values.txt
size=$(wc -c <values.out)
[ "$size" -lt 1000000 ] || fail "values: relatório de $size bytes"
rm -f values.txt

# Terminal escape sequences in a register code and a value are printed escaped.
printf '\033]0;TITULO\007\033[2J|\033[H\r\n' >escapes.txt
run escapes 2 escapes.txt
esc=$(printf '\033')
if grep -q "$esc" escapes.out; then fail "escapes: ESC impresso"; fi
grep -q 'x1B\]0;TITULO' escapes.out || fail "escapes: sem o código escapado"

echo "$failures falha(s)"
[ "$failures" -eq 0 ]
