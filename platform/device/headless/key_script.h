// The key script of the headless device: keys, named keys, waits, snapshots and bursts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rasterlab::device {

struct ScriptItem {
  enum Kind { kKeys, kWait, kSnap } kind = kKeys;
  std::vector<std::uint8_t> codes;  // kKeys: codes that arrive together (one key, or a burst)
  unsigned wait_ms = 0;             // kWait
  std::string name;                 // kSnap
};

// Limits a script can reach, refused when it is read rather than hours later or at write time.
inline constexpr unsigned kLongestWaitMs = 24 * 60 * 60 * 1000;  // a day of the program's clock
inline constexpr std::size_t kLongestSnapshotName = 255 - 4;     // a file name holds 255 with ".png"

// Parses a script; false with a reason naming the position on bad input. A script from a file may
// be broken into lines: with line_ends_typed false, CR and LF between items are left out.
bool parse_key_script(std::string_view script, std::vector<ScriptItem>& items, std::string& error,
                      bool line_ends_typed = true);

}  // namespace rasterlab::device
