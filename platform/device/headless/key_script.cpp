// Key script parsing. "{Name}" items are case-insensitive; every other character is typed as its
// code page 866 code.
#include "key_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "../../text/cp866.h"

namespace rasterlab::device {
namespace {

// Turns the text of a key script into a list of items in one pass from left to right. Each turn of
// the loop consumes one line break, one typed character or one whole braced item, and moves the
// index past it. Key codes go through a shared helper that either starts a new item or adds to the
// open burst, while waits and snapshots are appended directly. The first problem ends the parse
// with a message, leaving in the list the items finished before it.
struct NamedKey {
  const char* name;
  std::uint8_t first;
  std::uint8_t second;  // scan code after a 0, or 0 for a one-code key
};

// Names must be in lower case here, because the parser lowers the script's item before comparing.
// A first code of 0 marks a two-code key, so "up" sends 0 and then 72.
constexpr NamedKey kNamedKeys[] = {
    {"enter", 13, 0}, {"esc", 27, 0},   {"space", 32, 0},  {"tab", 9, 0},     {"backspace", 8, 0},
    {"up", 0, 72},    {"down", 0, 80},  {"left", 0, 75},   {"right", 0, 77},  {"home", 0, 71},
    {"end", 0, 79},   {"pgup", 0, 73},  {"pgdn", 0, 81},   {"ins", 0, 82},    {"del", 0, 83},
    {"f1", 0, 59},    {"f2", 0, 60},    {"f3", 0, 61},     {"f4", 0, 62},     {"f5", 0, 63},
    {"f6", 0, 64},    {"f7", 0, 65},    {"f8", 0, 66},     {"f9", 0, 67},     {"f10", 0, 68},
};

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast matters: std::tolower is undefined for negative values, which bytes of UTF-8 text can
  // be where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool valid_snapshot_name(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}

}  // namespace

bool parse_key_script(std::string_view script, std::vector<ScriptItem>& items, std::string& error,
                      bool line_ends_typed) {
  items.clear();
  bool in_burst = false;
  ScriptItem burst;
  // Outside a burst each key becomes an item of its own; inside one, codes gather in `burst`,
  // which joins the list only at {end}.
  const auto emit = [&](std::uint8_t first, std::uint8_t second, bool extended) {
    ScriptItem& target = in_burst ? burst : items.emplace_back();
    target.kind = ScriptItem::kKeys;
    target.codes.push_back(first);
    if (extended) target.codes.push_back(second);
  };
  std::size_t i = 0;
  while (i < script.size()) {
    const std::size_t at = i;
    // Tested at the top of the loop, so line breaks are skipped inside a burst too, but not
    // between the braces of an item.
    if (!line_ends_typed && (script[i] == '\n' || script[i] == '\r')) {
      ++i;
      continue;
    }
    // A doubled brace types one '{'. It has to be tested before named items: "{{up}" types the
    // four characters {up} rather than the arrow key.
    if (script[i] == '{' && i + 1 < script.size() && script[i + 1] == '{') {
      emit('{', 0, false);
      i += 2;
      continue;
    }
    if (script[i] != '{') {
      // One UTF-8 character.
      std::size_t len = 1;
      const auto lead = static_cast<unsigned char>(script[i]);
      // The lead byte gives the length: 0xD0 is at least 0xC0 but below 0xE0, so two bytes are
      // taken.
      if (lead >= 0xF0) len = 4;
      else if (lead >= 0xE0) len = 3;
      else if (lead >= 0xC0) len = 2;
      const std::string character = text::utf8_to_cp866(script.substr(i, len));
      // A '?' in the result counts as a failed conversion unless the script itself has a '?'
      // there.
      if (character.size() != 1 || (character[0] == '?' && script[i] != '?')) {
        error = "key script: character at offset " + std::to_string(at) + " has no key code";
        return false;
      }
      emit(static_cast<std::uint8_t>(character[0]), 0, false);
      i += len;
      continue;
    }
    const std::size_t close = script.find('}', i);
    if (close == std::string_view::npos) {
      error = "key script: '{' at offset " + std::to_string(at) + " is not closed";
      return false;
    }
    const std::string item = lower(script.substr(i + 1, close - i - 1));
    i = close + 1;
    // The space in the prefix keeps a word like "waiting" from matching; it falls through to the
    // unknown key error.
    const bool wait = item == "wait" || item.starts_with("wait ");
    if (wait || item == "snap" || item.starts_with("snap ")) {
      const std::string where = " at offset " + std::to_string(at);
      if (in_burst) {
        error = "key script: {" + item + "} inside a burst" + where;
        return false;
      }
      // Skips '{' and the four letters that "wait" and "snap" both have. The argument comes from
      // the script, not from the lowered copy, so {snap Start} keeps its capital.
      std::string_view arg = script.substr(at + 5, close - at - 5);
      while (!arg.empty() && arg.front() == ' ') arg.remove_prefix(1);
      if (arg.empty()) {
        error = wait ? "key script: {wait}" + where + " needs milliseconds, as in {wait 500}"
                     : "key script: {snap}" + where + " needs a name, as in {snap start}";
        return false;
      }
      if (wait) {
        ScriptItem pause;
        pause.kind = ScriptItem::kWait;
        const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), pause.wait_ms);
        // The number must fill the whole argument: "500ms" stops early at 'm', and a value too
        // large for unsigned sets ec.
        if (ec != std::errc() || end != arg.data() + arg.size()) {
          error = "key script: bad wait '" + std::string(arg) + "'" + where;
          return false;
        }
        if (pause.wait_ms > kLongestWaitMs) {
          error = "key script: {wait " + std::string(arg) + "}" + where + " is longer than a day; " +
                  "a wait may be " + std::to_string(kLongestWaitMs) + " ms at most";
          return false;
        }
        items.push_back(pause);
      } else {
        if (arg.size() > kLongestSnapshotName) {
          error = "key script: the snapshot name" + where + " has " + std::to_string(arg.size()) +
                  " bytes; a name may have " + std::to_string(kLongestSnapshotName) +
                  " at most, so that NAME.png fits in a file name";
          return false;
        }
        if (!valid_snapshot_name(arg)) {
          error = "key script: bad snapshot name '" + std::string(arg) + "'" + where +
                  " (letters, digits, - and _ only)";
          return false;
        }
        ScriptItem snap;
        snap.kind = ScriptItem::kSnap;
        snap.name = std::string(arg);
        items.push_back(snap);
      }
      continue;
    }
    // A fresh item drops the codes left over from an earlier burst.
    if (item == "burst") {
      if (in_burst) {
        error = "key script: nested {burst} at offset " + std::to_string(at);
        return false;
      }
      in_burst = true;
      burst = ScriptItem{};
      continue;
    }
    // Inside a burst {end} closes it; elsewhere the same word falls through to the table and types
    // the End key. A burst with no keys adds no item.
    if (item == "end" && in_burst) {
      in_burst = false;
      if (!burst.codes.empty()) items.push_back(burst);
      continue;
    }
    const auto named = std::find_if(std::begin(kNamedKeys), std::end(kNamedKeys),
                                    [&](const NamedKey& k) { return item == k.name; });
    if (named == std::end(kNamedKeys)) {
      error = "key script: unknown key {" + item + "} at offset " + std::to_string(at);
      return false;
    }
    // {enter} sends 13 alone, while {up} has a first code of 0 and so sends both codes.
    emit(named->first, named->second, named->first == 0);
  }
  if (in_burst) {
    error = "key script: {burst} without {end}";
    return false;
  }
  return true;
}

}  // namespace rasterlab::device
