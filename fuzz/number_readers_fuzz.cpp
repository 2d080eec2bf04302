// The console's number readers fed fuzzed key sequences, in this process so that the fuzzer sees
// their coverage. Each input is one reader (read_integer, read_real or scanf("%f")) asked three
// times for a number, as a program asks. Every read must give a number, or end the run the way a
// program ends on text that is no number: the run-time error report on the console, and then
// the program's end, which here throws back to the target. scanf never ends the run: it reports
// by its count and leaves the value alone when nothing parsed. A sanitizer report, a crash or a
// hang fails.
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <rasterlab/console.h>

#include "console/line_input.h"
#include "device/device.h"
#include "device/headless/key_script.h"
#include "fuzz_target.h"

namespace {

using rasterlab::device::Device;

// What the keys are made of, as key-script text: a number's characters mostly, and the keys that
// edit a line.
constexpr std::array<std::string_view, 32> kKeys = {
    "0", "1", "5", "9", "7", ".", "e", "E", "-", "+", " ", " ", "{Enter}", "{Enter}", "{Backspace}",
    "{Backspace}", "x", "б", "{Left}", "{Right}", "{Del}", "{Home}", "{End}", "{Esc}", "{Tab}",
    "{F1}", "{{", "}", "999999999999", "1e39", "00000000000000000000000", "\t"};

enum Reader { kInteger, kReal, kScanf };
constexpr std::array<const char*, 3> kReaderNames = {"integer", "real", "scanf"};
constexpr int kReads = 3;

// Each key's codes, from the key-script parser the headless device uses.
const std::vector<std::vector<std::uint8_t>>& key_codes() {
  static const auto codes = [] {
    std::vector<std::vector<std::uint8_t>> all;
    for (const std::string_view key : kKeys) {
      std::vector<rasterlab::device::ScriptItem> items;
      std::string error;
      if (!rasterlab::device::parse_key_script(key, items, error)) {
        fuzz_failure("a key of the table is no key script", error.c_str());
      }
      std::vector<std::uint8_t> joined;
      for (const auto& item : items) joined.insert(joined.end(), item.codes.begin(), item.codes.end());
      all.push_back(joined);
    }
    return all;
  }();
  return codes;
}

// Thrown where the program would end after the run-time error report.
struct ProgramEnded {};
[[noreturn]] void end_of_program() { throw ProgramEnded{}; }

// One input: the reader and the keys, which are described only when a promise breaks.
struct Run {
  Reader reader;
  const std::uint8_t* data;
  std::size_t size;
};

[[noreturn]] void fail(const Run& run, const char* what) {
  std::string keys;
  for (std::size_t i = 1; i < run.size; ++i) keys += kKeys[run.data[i] % kKeys.size()];
  fuzz_failure(what, (std::string(kReaderNames[run.reader]) + " reader, keys " + keys).c_str());
}

bool screen_shows(std::string_view text) {
  const auto& screen = Device::get().screen().text();
  for (int row = 1; row <= rasterlab::console::TextScreen::kRows; ++row) {
    if (screen.row_text(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// One read; false when it ended the run.
bool read_one(const Run& run) {
  try {
    switch (run.reader) {
      case kInteger:
        read_integer();
        break;
      case kReal:
        if (std::isnan(read_real())) fail(run, "read_real gave NaN");
        break;
      case kScanf: {
        constexpr float kUntouched = -1.5f;
        float value = kUntouched;
        const int stored = rasterlab::scanf("%f", &value);
        if (stored != 0 && stored != 1) fail(run, "scanf stored more values than it was given");
        if (stored == 0 && value != kUntouched) fail(run, "scanf changed a value it did not store");
        if (std::isnan(value)) fail(run, "scanf gave NaN");
        if (stored == 0) read_line();  // what a program does with a line that is no number
        break;
      }
    }
    return true;
  } catch (const ProgramEnded&) {
    if (run.reader == kScanf) fail(run, "scanf ended the program");
    if (!screen_shows("Run-time error 106")) fail(run, "the program ended without the report");
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    setenv("RASTERLAB_DISPLAY", "headless", 1);
    setenv("RASTERLAB_KEYS", "", 1);  // keys come only from the queue below
    unsetenv("RASTERLAB_SNAPSHOTS");
    rasterlab::console::on_invalid_number(end_of_program);
    return true;
  }();
  (void)ready;
  if (size == 0 || size > 400) return 0;
  const auto reader = static_cast<Reader>(data[0] % kReaderNames.size());

  // A fresh start: no line half read, no keys left, a blank screen for the report.
  Device& device = Device::get();
  rasterlab::console::drop_line();
  device.screen().clear_keys();
  clrscr();
  const auto& codes = key_codes();
  for (std::size_t i = 1; i < size; ++i) {
    for (const std::uint8_t code : codes[data[i] % codes.size()]) device.push_key(code);
  }
  // Then lines "0", more than the reads can take (each takes at most two, and the first may be
  // one the fuzzed keys left unfinished): keys that run out would end the process.
  for (int line = 0; line < 3 * kReads; ++line) {
    device.push_key('0');
    device.push_key(13);
  }

  const Run run{reader, data, size};
  int read = 0;
  while (read < kReads && read_one(run)) ++read;
  return 0;
}
