// The console's number readers fed fuzzed key sequences, in a child process each (a reader ends
// the program on bad input): every run must either print its numbers (status 0), end with status
// 106 and the run-time error report (integer and real readers only: scanf reports by its count),
// or end with 3 when the keys run out. A sanitizer report, a crash or a hang fails.
#include <array>
#include <string>
#include <string_view>

#include "fuzz_target.h"
#include "program_run.h"

namespace {

// What the keys are made of: a number's characters mostly, and the keys that edit a line.
constexpr std::array<std::string_view, 32> kKeys = {
    "0", "1", "5", "9", "7", ".", "e", "E", "-", "+", " ", " ", "{Enter}", "{Enter}", "{Backspace}",
    "{Backspace}", "x", "б", "{Left}", "{Right}", "{Del}", "{Home}", "{End}", "{Esc}", "{Tab}",
    "{F1}", "{{", "}", "999999999999", "1e39", "00000000000000000000000", "\t"};

constexpr std::array<const char*, 3> kReaders = {"integer", "real", "scanf"};

int lines_starting(const std::string& text, std::string_view prefix) {
  int n = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (text.compare(at, prefix.size(), prefix) == 0) ++n;
    const std::size_t next = text.find('\n', at);
    if (next == std::string::npos) break;
    at = next + 1;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 400) return 0;
  const std::string reader = kReaders[data[0] % kReaders.size()];
  std::string keys;
  for (std::size_t i = 1; i < size; ++i) keys += kKeys[data[i] % kKeys.size()];

  const auto run = rasterlab::testing::run_program(
      NUMBER_READER_PROBE, {.keys = keys, .env = {{"NUMBER_READER", reader}}, .timeout_seconds = 20});
  const std::string report = reader + " reader, keys " + keys + "\n" + run.output;
  const bool reported = run.output.find("Run-time error 106") != std::string::npos;
  if (run.output.find("Sanitizer") != std::string::npos ||
      run.output.find("runtime error:") != std::string::npos) {
    fuzz_failure("sanitizer report", report.c_str());
  }
  switch (run.status) {
    case 0:
      if (lines_starting(run.output, "value=") != 3) fuzz_failure("a value is missing", report.c_str());
      break;
    case 106:
      if (reader == "scanf") fuzz_failure("scanf ended the program", report.c_str());
      if (!reported) fuzz_failure("status 106 without the report", report.c_str());
      break;
    case 3:
      break;
    default:
      fuzz_failure("the reader ended with another status, crashed or hung", report.c_str());
  }
  return 0;
}
