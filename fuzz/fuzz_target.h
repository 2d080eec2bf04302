// The one function each fuzz target defines. libFuzzer calls it with generated inputs; without
// libFuzzer, corpus_replay.cpp calls it once per corpus file. A fault aborts the process.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Marks a target's own checks, which read whole pages after every call and stay within them:
// without address checks, coverage counters and comparison hooks, which would cost more than the
// calls they check and lead the fuzzer towards inputs that only vary the check.
#if defined(__clang__)
#define FUZZ_CHECKER __attribute__((no_sanitize("address", "undefined", "coverage")))
#else
#define FUZZ_CHECKER __attribute__((no_sanitize("address", "undefined")))
#endif

// Reports a broken promise with the input's description and aborts, so both libFuzzer and the
// corpus replay stop on it.
[[noreturn]] void fuzz_failure(const char* what, const char* detail);
