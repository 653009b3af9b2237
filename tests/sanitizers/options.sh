# The sanitizer options of the suite's runs (sourced by scripts/test; source it before a
# ctest of your own in build/asan). Every report stops the program with a failing status.
_sanitizers=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# use_tls=0: the leak check does not read threads' thread-local storage. At exit the main
# thread's list of dynamic TLS blocks holds an entry for a library the embedded engine loaded
# and unloaded (one of its plugins) whose range is garbage (it starts at 0x148); reading it
# crashed the checker ("Tracer caught signal 11", LeakSanitizer fatal error) on the tests that
# open a database. Our code keeps no heap memory reachable only from thread-local storage.
export LSAN_OPTIONS=suppressions=$_sanitizers/lsan.supp:print_suppressions=0:use_tls=0
unset _sanitizers
