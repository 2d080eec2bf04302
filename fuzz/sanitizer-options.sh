# Sourced by tools/run-tests and fuzz/run-bounded.sh before they run sanitized programs.
# A sanitizer report ends a program with status 86, a status no program uses. The sanitizers'
# own default is 1, which fplot and polarplot end with after their menus' exit row, so a test
# that checks only the exit status would pass a run that a sanitizer stopped. The exit code is
# set for each of the three runtimes: with g++ the UndefinedBehaviorSanitizer's options decide
# the status of an AddressSanitizer report too, and LeakSanitizer's reports come at exit.
# The list of suppressions used is not printed: the leaks it counts are SDL's and X11's own, and
# tests that check a program says nothing on standard error would read it as the program's.
# Options given by the caller come first, so ours win where both name one.
sanitizer_status=86
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}exitcode=$sanitizer_status"
UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}halt_on_error=1:print_stacktrace=1:exitcode=$sanitizer_status"
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(pwd)/tests/reliability/lsan.supp:print_suppressions=0:exitcode=$sanitizer_status"
export ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
