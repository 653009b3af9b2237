# The sanitizer options of a test run in build/asan (source it before ctest; see
# docs/reliability.md). Every report stops the program with a failing status.
_sanitizers=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# use_tls=0: see the last block of lsan.supp.
export LSAN_OPTIONS=suppressions=$_sanitizers/lsan.supp:print_suppressions=0:use_tls=0
unset _sanitizers
