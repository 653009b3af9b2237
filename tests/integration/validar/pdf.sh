#!/bin/sh
# manad validar --pdf: the summary and the messages on A4 pages under the file's own
# letterhead, read back with pdftotext; digests compared with the system's own tools.
# Usage: pdf.sh MANAD WORK_DIR
set -eu
manad=$1
work=$2
. "$(dirname "$0")/../pdf-checks.sh"

# IN SRP 12/2006, public body, 2013, the entity's name in Windows-1252 (C3 Ã, C9 É); the 120
# L600 lines of another year are 120 errors, enough messages for several pages.
{
  printf '0000|PREFEITURA DE S\303O JOS\311|11222333000181||||SP||3550308|||1|01012013|31122013|003|61|2\r\n'
  printf '0001|0\r\n0990|3\r\nK001|1\r\nK990|2\r\nL001|0\r\n'
  i=0
  while [ $i -lt 120 ]; do printf 'L600|2012|%02d|SUBPROGRAMA\r\n' $((i % 100)); i=$((i + 1)); done
  printf 'L990|122\r\n9001|0\r\n'
  for r in 0000 0001 0990 K001 K990 L001; do printf '9900|%s|1\r\n' $r; done
  printf '9900|L600|120\r\n9900|L990|1\r\n9900|9001|1\r\n9900|9900|12\r\n9900|9990|1\r\n9900|9999|1\r\n'
  printf '9990|15\r\n9999|142\r\n'
} >manad.txt

# A user's platform for the window (no display here) must not stop the command.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$manad" validar manad.txt --pdf relatorio.pdf \
  >text.out 2>text.err || status=$?
[ "$status" -eq 2 ] || fail "saída $status, esperada 2 (erros); $(cat text.err)"
[ -s text.err ] && fail "mensagens na saída de erro: $(cat text.err)"
# Every page: its number of the whole, the letterhead from 0000 and the title.
checkPages relatorio.pdf relatorio.txt 3
checkOnEveryPage relatorio.txt "PREFEITURA DE SÃO JOSÉ" "CNPJ: 11222333000181" "Exercício: 2013" \
  "Arquivo: manad.txt" "RELATÓRIO DE VALIDAÇÃO DO ARQUIVO MANAD"
page1=$(awk 'BEGIN { RS = "\f" } NR == 1' relatorio.txt)
page2=$(awk 'BEGIN { RS = "\f" } NR == 2' relatorio.txt)
sha=$(sha256sum manad.txt | cut -d' ' -f1)
md5=$(md5sum manad.txt | cut -d' ' -f1)
for text in "RESUMO DA VALIDAÇÃO" "Período: *01/01/2013 a 31/12/2013" "SHA-256: *$sha" "MD5: *$md5" \
            "L600 *120" "Bloco L *122" "120 *ano do exercício (erro)" "Resultado: O arquivo tem erros"; do
  echo "$page1" | grep -q "$text" || fail "página 1 sem \"$text\""
done
# The messages start on a page of their own, with the first finding on top.
echo "$page1" | grep -q "^ *Registro L600" && fail "as mensagens começam na página do resumo"
echo "$page2" | grep -A1 "RELATÓRIO DE VALIDAÇÃO" | grep -q "Registro L600" || fail "página 2 não começa pelas mensagens"
echo "$page2" | grep -q "ERRO *linha 7, campo 2: ano 2012 diferente do exercício do arquivo (2013)" ||
  fail "página 2 sem a primeira mensagem"
grep -q "ERRO *linha 126, campo 2" relatorio.txt || fail "sem a última mensagem"

# The text keeps the same two reports, and the digests are the system tools' own.
grep -q "SHA-256:  $sha" text.out || fail "texto sem o SHA-256 do arquivo"
grep -q "^Registro L600" text.out || fail "texto sem as mensagens"

# A PDF that cannot be written is an error of its own (5), said in Portuguese only.
status=0
"$manad" validar manad.txt --pdf /nao/existe/relatorio.pdf >/dev/null 2>unwritable.err || status=$?
[ "$status" -eq 5 ] || fail "PDF impossível: saída $status, esperada 5"
grep -q "não foi possível gravar o relatório PDF" unwritable.err || fail "PDF impossível: sem a mensagem"
[ "$(wc -l <unwritable.err)" -eq 1 ] || fail "PDF impossível: mais do que a mensagem: $(cat unwritable.err)"
# /dev/full, where every write fails, is a PDF that could not be written, not a success (before,
# Qt's writer took the failed writes without a word).
status=0
"$manad" validar manad.txt --pdf /dev/full >/dev/null 2>full.err || status=$?
[ "$status" -eq 5 ] || fail "disco cheio: saída $status, esperada 5"
grep -q "não foi possível gravar o relatório PDF" full.err || fail "disco cheio: sem a mensagem"

# `manad` prints no PDF itself: without the program it hands printing to, a PDF is an error
# that says where that program was looked for, and a validation without --pdf is unharmed.
mkdir alone
cp "$manad" alone/manad
status=0
alone/manad validar manad.txt --pdf alone.pdf >alone.out 2>alone.err || status=$?
[ "$status" -eq 5 ] || fail "sem manad-completo: saída $status, esperada 5"
grep -q "manad-completo, que não foi encontrado (procurado em \"$work/alone/manad-completo\" e" alone.err ||
  fail "sem manad-completo: mensagem $(cat alone.err)"
[ -e alone.pdf ] && fail "sem manad-completo: PDF gravado"
status=0
alone/manad validar manad.txt >alone.out 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "sem manad-completo, validar sem --pdf: saída $status, esperada 2"

[ "$failures" -eq 0 ] || exit 1
echo "ok"
