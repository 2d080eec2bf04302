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

// Parses a script; false with a reason naming the position on bad input.
bool parse_key_script(std::string_view script, std::vector<ScriptItem>& items, std::string& error);

}  // namespace rasterlab::device
