#!/bin/sh
# manad relatorio: a run's inconsistency log as the window prints it, on A4 pages under the
# installation's letterhead, read back with pdftotext.
# Usage: pdf.sh MANAD WORK_DIR
set -eu
manad=$1
work=$2
. "$(dirname "$0")/../pdf-checks.sh"

# A log as a run writes it: UTF-8, one line a message; 150 lines are more than two pages, and
# the last is longer than the page is wide.
{
  i=1
  while [ $i -le 150 ]; do
    printf 'Empenho %04d sem liquida\303\247\303\243o correspondente\n' $i
    i=$((i + 1))
  done
  printf 'Registro L100: hist\303\263rico '
  i=0
  while [ $i -lt 40 ]; do printf 'palavra%02d ' $i; i=$((i + 1)); done
  printf 'FIM\n'
} >manad.erros.txt

# The letterhead from the options: the database is not opened (there is none here). A user's
# platform for the window (no display) must not stop the command.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$manad" relatorio manad.erros.txt --pdf relatorio.pdf \
  --nome="PREFEITURA DE SÃO JOSÉ" --endereco="-Rua da Matriz, 1" --cnpj=11.222.333/0001-81 --exercicio=2013 \
  >out.txt 2>err.txt || status=$?
[ "$status" -eq 0 ] || fail "saída $status, esperada 0; $(cat err.txt)"
[ -s err.txt ] && fail "mensagens na saída de erro: $(cat err.txt)"
checkPages relatorio.pdf relatorio.txt 3
checkOnEveryPage relatorio.txt "RELATORIO DE ERROS EXPORTAÇÃO ROVADE" "PREFEITURA DE SÃO JOSÉ" \
  "-Rua da Matriz, 1" "11.222.333/0001-81" "Exercício: 2013"
grep -q "Empenho 0001 sem liquidação correspondente" relatorio.txt || fail "sem a primeira linha"
grep -q "Empenho 0150 sem liquidação correspondente" relatorio.txt || fail "sem a linha 150"
# The long line is broken at a word, not cut.
grep -q "Registro L100: histórico palavra00" relatorio.txt || fail "sem o início da linha longa"
grep -q "palavra39 FIM" relatorio.txt || fail "sem o fim da linha longa"

# A log saved by an editor in Windows-1252 (E7 ç, E3 ã) keeps its accents.
printf 'Empenho 7 sem liquida\347\343o\r\n' >cp1252.erros.txt
"$manad" relatorio cp1252.erros.txt --pdf cp1252.pdf --exercicio=2013 >/dev/null 2>&1 || fail "cp1252: não gravou"
pdftotext -layout -enc UTF-8 cp1252.pdf - | grep -q "Empenho 7 sem liquidação" || fail "cp1252: acentos perdidos"

# Errors: the PDF over the log (3); a log that cannot be read, a PDF that cannot be written (5),
# said in Portuguese only.
cp manad.erros.txt original.txt
status=0
"$manad" relatorio manad.erros.txt --pdf ./manad.erros.txt --exercicio=2013 >/dev/null 2>same.err || status=$?
[ "$status" -eq 3 ] || fail "PDF sobre o arquivo: saída $status, esperada 3"
cmp -s manad.erros.txt original.txt || fail "o arquivo de inconsistências foi alterado"
status=0
"$manad" relatorio nao-existe.erros.txt --pdf x.pdf --exercicio=2013 >/dev/null 2>missing.err || status=$?
[ "$status" -eq 5 ] || fail "arquivo inexistente: saída $status, esperada 5"
grep -q "não foi possível ler \"nao-existe.erros.txt\"" missing.err || fail "arquivo inexistente: $(cat missing.err)"
[ -e x.pdf ] && fail "arquivo inexistente: PDF gravado"
# A folder is no log: told, not a crash.
mkdir pasta.erros.txt
status=0
"$manad" relatorio pasta.erros.txt --pdf x.pdf --exercicio=2013 >/dev/null 2>folder.err || status=$?
[ "$status" -eq 5 ] || fail "pasta: saída $status, esperada 5"
grep -q "\"pasta.erros.txt\" não é um arquivo comum" folder.err || fail "pasta: $(cat folder.err)"
[ -e x.pdf ] && fail "pasta: PDF gravado"
status=0
"$manad" relatorio manad.erros.txt --pdf /nao/existe/relatorio.pdf --exercicio=2013 >/dev/null 2>unwritable.err ||
  status=$?
[ "$status" -eq 5 ] || fail "PDF impossível: saída $status, esperada 5"
grep -q "não foi possível gravar o relatório PDF" unwritable.err || fail "PDF impossível: sem a mensagem"
[ "$(wc -l <unwritable.err)" -eq 1 ] || fail "PDF impossível: mais do que a mensagem: $(cat unwritable.err)"

[ "$failures" -eq 0 ] || exit 1
echo "ok"
