# What the PDF tests of the command share, sourced once $work is set: starts in an empty $work
# and gives fail (counts a failure and goes on), checkPages and checkOnEveryPage.
# The reports are laid out alike (docs/dialogs.md): A4, "Página n de N", a letterhead on each page.
rm -rf "${work:?}"
mkdir -p "$work"
cd "$work"
failures=0
fail() {
  echo "FALHOU: $*"
  failures=$((failures + 1))
}

# checkPages PDF TEXT MINIMUM: the pages are A4, at least MINIMUM of them, each numbered of the
# whole; the text read back with pdftotext goes to TEXT and the count of pages to $pages.
checkPages() {
  pdfinfo "$1" | grep -q "595 x 842 pts (A4)" || fail "página que não é A4"
  pdftotext -layout -enc UTF-8 "$1" "$2"
  pages=$(grep -c "Página [0-9]* de " "$2" || true)
  [ "$pages" -ge "$3" ] || fail "$pages páginas, esperadas $3 ou mais"
  for n in $(seq 1 "$pages"); do
    grep -q "Página $n de $pages" "$2" || fail "sem \"Página $n de $pages\""
  done
}

# checkOnEveryPage TEXT LINE...: each LINE stands on each of the $pages pages of TEXT.
checkOnEveryPage() {
  file=$1
  shift
  for line in "$@"; do
    [ "$(grep -c -- "$line" "$file")" -ge "$pages" ] || fail "\"$line\" não está em todas as páginas"
  done
}
