// Parsing of the window, slow-motion and recording settings.
#include "run_settings.h"

#include <cstdlib>

namespace rasterlab::device {
namespace {

constexpr int kLargestScale = 16;
constexpr std::uint32_t kFastestRate = 100000000;

// An unset variable and an empty one both come back as "", which the parsers take as the default.
// The null test is needed because a string cannot be built from a null pointer.
std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A whole number of at most nine digits, nothing else.
bool whole_number(const std::string& text, long& value) {
  // Nine digits at most keep the value at 999999999 or less, which fits a 32-bit long, so strtol
  // cannot overflow. Signs, spaces and decimal points fail the digit test.
  if (text.empty() || text.size() > 9) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  value = std::strtol(text.c_str(), nullptr, 10);
  return true;
}

// Tells three cases apart where parse_switch knows two: empty text gives -1, "0" gives 0 and "1"
// gives 1. On a refusal the caller's value is left alone.
bool parse_journal(int& journal, std::string& error) {
  const std::string text = env("RASTERLAB_JOURNAL");
  bool on = false;
  if (!parse_switch("RASTERLAB_JOURNAL", text, on, error)) return false;
  journal = text.empty() ? -1 : on;
  return true;
}

}  // namespace

// Scale 0 comes only from empty text and stands for the default; a written "0" is refused. After a
// refusal the scale is 0 too, so the result must be checked.
bool parse_scale(const std::string& text, int& scale, std::string& error) {
  scale = 0;
  if (text.empty()) return true;
  long value = 0;
  if (!whole_number(text, value) || value < 1 || value > kLargestScale) {
    error = "RASTERLAB_SCALE is '" + text + "'; it must be a whole number from 1 to " +
            std::to_string(kLargestScale);
    return false;
  }
  scale = static_cast<int>(value);
  return true;
}

// Only the exact texts "0" and "1" pass. The name serves the message alone, and a refused text
// leaves the switch off.
bool parse_switch(const char* name, const std::string& text, bool& on, std::string& error) {
  on = text == "1";
  if (text.empty() || text == "0" || text == "1") return true;
  error = std::string(name) + " is '" + text + "'; it must be 0 or 1";
  return false;
}

// Here "0" is allowed and means the same as empty text, so only the upper limit needs a test.
bool parse_rate(const std::string& text, std::uint32_t& rate, std::string& error) {
  rate = 0;
  if (text.empty()) return true;
  long value = 0;
  if (!whole_number(text, value) || value > static_cast<long>(kFastestRate)) {
    error = "RASTERLAB_SLOW is '" + text + "'; it must be pixels per second, a whole number " +
            "from 1 to " + std::to_string(kFastestRate) + " (0 for full speed)";
    return false;
  }
  rate = static_cast<std::uint32_t>(value);
  return true;
}

bool parse_journal_bytes(const std::string& text, std::size_t& bytes, std::string& error) {
  bytes = 0;
  if (text.empty()) return true;
  // 64G, or 2G where memory is addressed with 32 bits (in a browser).
  constexpr bool kWide = sizeof(std::size_t) >= 8;
  // The 2 GiB limit is 2^31, which still fits a 32-bit size_t, so the final cast loses nothing.
  constexpr std::uint64_t kLeast = std::uint64_t{1} << 20, kMost = std::uint64_t{kWide ? 64u : 2u} << 30;
  std::string digits = text;
  std::uint64_t unit = 1;
  // Only capitals count as units: "64m" keeps its letter and fails as a number, and "G" alone
  // leaves no digits and fails too.
  if (const char last = text.back(); last == 'K' || last == 'M' || last == 'G') {
    unit = std::uint64_t{1} << (last == 'K' ? 10 : last == 'M' ? 20 : 30);
    digits.pop_back();
  }
  long value = 0;
  // The product is taken in 64 bits, where 999999999 times 2^30 is still far from overflow.
  // "2048K" gives 2097152 and passes; "512K" gives 524288 and is too small. The digit limit
  // applies before the unit, so 1 GiB has to be written "1G" or "1024M", not as its ten digits.
  if (!whole_number(digits, value) || static_cast<std::uint64_t>(value) * unit < kLeast ||
      static_cast<std::uint64_t>(value) * unit > kMost) {
    error = "RASTERLAB_JOURNAL_BYTES is '" + text + "'; it must be the journal's memory in bytes, a " +
            "whole number from 1048576 to " + std::to_string(kMost) + ", or with K, M or G after it from 1M to " +
            (kWide ? "64G" : "2G");
    return false;
  }
  bytes = static_cast<std::size_t>(static_cast<std::uint64_t>(value) * unit);
  return true;
}

// The default is 100, as in RunSettings. Since "0" is refused, the result is at least 1.
bool parse_every(const std::string& text, std::uint64_t& every, std::string& error) {
  every = 100;
  if (text.empty()) return true;
  long value = 0;
  if (!whole_number(text, value) || value < 1) {
    error = "RASTERLAB_REPLAY_EVERY is '" + text + "'; it must be pixel changes per frame, a " +
            "whole number from 1 to 999999999";
    return false;
  }
  every = static_cast<std::uint64_t>(value);
  return true;
}

// The chain stops at the first refusal, so error holds that reason and the settings after it keep
// their earlier values. Plain strings cannot fail: the comma makes each assignment count as true.
bool read_run_settings(RunSettings& settings, std::string& error) {
  return parse_scale(env("RASTERLAB_SCALE"), settings.window.scale, error) &&
         parse_switch("RASTERLAB_FULLSCREEN", env("RASTERLAB_FULLSCREEN"),
                      settings.window.fullscreen, error) &&
         parse_switch("RASTERLAB_ASPECT", env("RASTERLAB_ASPECT"), settings.aspect, error) &&
         parse_rate(env("RASTERLAB_SLOW"), settings.slow, error) &&
         (settings.record = env("RASTERLAB_RECORD"), true) && parse_journal(settings.journal, error) &&
         parse_every(env("RASTERLAB_REPLAY_EVERY"), settings.replay_every, error) &&
         (settings.replay_gif = env("RASTERLAB_REPLAY_GIF"), true) &&
         (settings.journal_csv = env("RASTERLAB_JOURNAL_CSV"), true) &&
         parse_journal_bytes(env("RASTERLAB_JOURNAL_BYTES"), settings.journal_bytes, error) &&
         (settings.captures = env("RASTERLAB_CAPTURES").empty() ? "captures" : env("RASTERLAB_CAPTURES"), true);
}

}  // namespace rasterlab::device
