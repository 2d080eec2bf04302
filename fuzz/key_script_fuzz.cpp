// The key-script parser on arbitrary bytes: it either accepts the script or names why not, and an
// accepted script, written out again item by item, parses to the same items.
#include <string>
#include <vector>

#include "device/headless/key_script.h"
#include "fuzz_target.h"
#include "text/cp866.h"

namespace {

using rasterlab::device::ScriptItem;

const char* named_extended_key(std::uint8_t scan) {
  switch (scan) {
    case 72: return "{Up}";
    case 80: return "{Down}";
    case 75: return "{Left}";
    case 77: return "{Right}";
    case 71: return "{Home}";
    case 79: return "{End}";
    case 73: return "{PgUp}";
    case 81: return "{PgDn}";
    case 82: return "{Ins}";
    case 83: return "{Del}";
    default: break;
  }
  static std::string function_key;
  if (scan >= 59 && scan <= 68) {
    function_key = "{F" + std::to_string(scan - 58) + "}";
    return function_key.c_str();
  }
  return nullptr;
}

// The codes written as script text; false when some code has no way to be written.
bool write_codes(const std::vector<std::uint8_t>& codes, std::string& out) {
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const std::uint8_t c = codes[i];
    if (c == 0) {
      if (i + 1 == codes.size()) return false;
      const char* name = named_extended_key(codes[++i]);
      if (!name) return false;
      out += name;
    } else if (c == 13) {
      out += "{Enter}";
    } else if (c == 27) {
      out += "{Esc}";
    } else if (c == 9) {
      out += "{Tab}";
    } else if (c == 8) {
      out += "{Backspace}";
    } else if (c == '{') {
      out += "{{";
    } else {
      out += rasterlab::text::cp866_to_utf8(std::string(1, static_cast<char>(c)));
    }
  }
  return true;
}

// One key is one code, or 0 and a scan code; anything longer came from a burst.
bool single_key(const ScriptItem& item) {
  return item.codes.size() == 1 || (item.codes.size() == 2 && item.codes[0] == 0);
}

std::string describe(const std::vector<ScriptItem>& items) {
  std::string out;
  for (const auto& item : items) {
    if (item.kind == ScriptItem::kWait) {
      out += "wait " + std::to_string(item.wait_ms) + "; ";
    } else if (item.kind == ScriptItem::kSnap) {
      out += "snap " + item.name + "; ";
    } else {
      out += "keys";
      for (auto c : item.codes) out += " " + std::to_string(c);
      out += "; ";
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A script comes from an environment variable, so it ends at the first NUL byte.
  std::string_view script(reinterpret_cast<const char*>(data), size);
  script = script.substr(0, script.find('\0'));
  std::vector<ScriptItem> items;
  std::string error;
  if (!rasterlab::device::parse_key_script(script, items, error)) {
    if (error.empty()) fuzz_failure("a rejected script gives no reason", std::string(script).c_str());
    return 0;
  }
  std::string again;
  for (const ScriptItem& item : items) {
    switch (item.kind) {
      case ScriptItem::kWait:
        again += "{wait " + std::to_string(item.wait_ms) + "}";
        break;
      case ScriptItem::kSnap:
        again += "{snap " + item.name + "}";
        break;
      case ScriptItem::kKeys: {
        const bool burst = !single_key(item);
        if (burst) again += "{burst}";
        if (!write_codes(item.codes, again)) {
          fuzz_failure("an accepted script gave a code that is no key", describe(items).c_str());
        }
        if (burst) again += "{end}";
        break;
      }
    }
  }
  std::vector<ScriptItem> reparsed;
  if (!rasterlab::device::parse_key_script(again, reparsed, error)) {
    fuzz_failure(("the items written out do not parse: " + error).c_str(), again.c_str());
  }
  if (describe(reparsed) != describe(items)) {
    fuzz_failure("the items written out parse differently",
                 (describe(items) + "\nwritten: " + again + "\nreparsed: " + describe(reparsed)).c_str());
  }
  return 0;
}
