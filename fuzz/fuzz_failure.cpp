// fuzz_failure for libFuzzer builds: libFuzzer itself names and saves the input that aborted.
#include <cstdio>
#include <cstdlib>

#include "fuzz_target.h"

void fuzz_failure(const char* what, const char* detail) {
  std::fprintf(stderr, "fuzz failure: %s\n%s\n", what, detail);
  std::abort();
}
