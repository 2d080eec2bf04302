// The one function each fuzz target defines. libFuzzer calls it with generated inputs; without
// libFuzzer, corpus_replay.cpp calls it once per corpus file. A fault aborts the process.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Reports a broken promise with the input's description and aborts, so both libFuzzer and the
// corpus replay stop on it.
[[noreturn]] void fuzz_failure(const char* what, const char* detail);
