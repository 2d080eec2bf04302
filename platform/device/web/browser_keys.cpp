// The browser's key names and characters to key codes and control commands.
#include "browser_keys.h"

#include <array>
#include <utility>

#include "../../text/cp866.h"
#include "../window_keys.h"

namespace rasterlab::device {
namespace {

constexpr std::uint8_t kF1 = 59;

// Keys with a code of their own, by the names browsers give them.
constexpr std::array<std::pair<std::string_view, std::uint8_t>, 4> kPlainKeys = {{
    {"Enter", 13}, {"Escape", 27}, {"Backspace", 8}, {"Tab", 9}}};

// Keys that arrive as 0 and a scan code. The keypad's keys are named like these when Num Lock is
// off, so they need no entries of their own.
constexpr std::array<std::pair<std::string_view, std::uint8_t>, 10> kExtendedKeys = {{
    {"ArrowUp", 72}, {"ArrowDown", 80}, {"ArrowLeft", 75}, {"ArrowRight", 77}, {"Home", 71},
    {"End", 79}, {"PageUp", 73}, {"PageDown", 81}, {"Insert", 82}, {"Delete", 83}}};

// 1-10 for "F1"-"F10", 11 and 12 for the two the window uses for speed, else 0.
int function_key_number(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
  int number = 0;
  for (char c : key.substr(1)) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return key[1] == '0' || number > 12 ? 0 : number;
}

// The one character `key` holds, or -1 when it holds a key name or more than one character.
long single_character(std::string_view key) {
  if (key.empty()) return -1;
  const auto lead = static_cast<unsigned char>(key[0]);
  std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4 : 0;
  if (length == 0 || key.size() != length) return -1;
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(key[i]);
    if ((next & 0xC0) != 0x80) return -1;
    c = (c << 6) | (next & 0x3F);
  }
  return static_cast<long>(c);
}

// The chord key the browser's `key` presses, if it takes part in one.
std::optional<ChordKey> chord_key(std::string_view key, int function_key) {
  if (key == "Enter") return ChordKey::kEnter;
  if (key == "Pause") return ChordKey::kPause;
  if (key == "p" || key == "P") return ChordKey::kP;
  if (key == "r" || key == "R") return ChordKey::kR;
  switch (function_key) {
    case 1: return ChordKey::kF1;
    case 2: return ChordKey::kF2;
    case 5: return ChordKey::kF5;
    case 6: return ChordKey::kF6;
    case 7: return ChordKey::kF7;
    case 11: return ChordKey::kF11;
    case 12: return ChordKey::kF12;
    default: return std::nullopt;
  }
}

// The page's entry in the table of window keys for this press. AltGr's Ctrl and Alt are no chord.
const WindowKey* page_key(const BrowserKey& press, int function_key) {
  const std::optional<ChordKey> key = chord_key(press.key, function_key);
  if (!key) return nullptr;
  const auto modifiers = static_cast<std::uint8_t>((press.ctrl && !press.alt_graph ? kCtrl : 0) |
                                                   (press.alt && !press.alt_graph ? kAlt : 0) |
                                                   (press.shift ? kShift : 0));
  return find_window_key(*key, modifiers, KeyPlace::kPage);
}

}  // namespace

BrowserKeyAction browser_key_action(const BrowserKey& press, bool paused) {
  BrowserKeyAction action;
  const int function_key = function_key_number(press.key);
  const bool shortcut = (press.ctrl || press.alt) && !press.alt_graph;
  if (const WindowKey* entry = page_key(press, function_key)) {
    switch (entry->effect) {
      case KeyEffect::kFullscreen: return action;  // the page's full screen: never the program's Enter
      case KeyEffect::kCommand:
        action.command = entry->command;
        return action;
      case KeyEffect::kPageFocus: break;  // the page moves the focus before the key gets here
    }
  }
  if (paused && press.key == "." && !shortcut) {
    action.command = WindowCommand::kStep;
    return action;
  }
  // Alt+Enter is the page's full screen, as it is the window's: never the program's Enter.
  if (press.key == "Enter" && press.alt && !press.alt_graph) return action;
  for (const auto& [name, code] : kPlainKeys) {
    if (press.key == name) return BrowserKeyAction{{code}, std::nullopt};
  }
  for (const auto& [name, scan] : kExtendedKeys) {
    if (press.key == name) return BrowserKeyAction{{0, scan}, std::nullopt};
  }
  if (function_key >= 1 && function_key <= 10) {
    return BrowserKeyAction{{0, static_cast<std::uint8_t>(kF1 + function_key - 1)}, std::nullopt};
  }
  const long character = single_character(press.key);
  if (character < 0 || shortcut) return action;  // a key without a code, or a browser shortcut
  const int code = text::unicode_to_cp866(static_cast<char32_t>(character));
  if (code >= 32 && code != 127 && code <= 255) action.codes.push_back(static_cast<std::uint8_t>(code));
  return action;
}

std::optional<WindowCommand> replay_command(const BrowserKey& press) {
  const WindowKey* entry = page_key(press, function_key_number(press.key));
  if (!entry || entry->effect != KeyEffect::kCommand || !works_in_replay(entry->command)) return std::nullopt;
  return entry->command;
}

std::optional<ReplayPress> browser_replay_input(const BrowserKey& press) {
  constexpr int kCallPage = 100;    // PgUp and PgDn
  constexpr int kPointerJump = 10;  // Ctrl+Shift+arrows
  const bool ctrl = press.ctrl && !press.alt_graph;
  const int pointer_step = press.shift ? kPointerJump : 1;
  const std::string_view key = press.key;
  if (key == "ArrowLeft" || key == "ArrowRight") {
    const int sign = key == "ArrowLeft" ? -1 : 1;
    if (ctrl) return ReplayPress{ReplayKey::kPointerX, sign * pointer_step};
    return ReplayPress{press.shift ? ReplayKey::kCalls : ReplayKey::kChanges, sign};
  }
  if ((key == "ArrowUp" || key == "ArrowDown") && ctrl) {
    return ReplayPress{ReplayKey::kPointerY, (key == "ArrowUp" ? -1 : 1) * pointer_step};
  }
  if (key == "PageUp") return ReplayPress{ReplayKey::kCalls, -kCallPage};
  if (key == "PageDown") return ReplayPress{ReplayKey::kCalls, kCallPage};
  if (key == "Home") return ReplayPress{ReplayKey::kStart, 0};
  if (key == "End") return ReplayPress{ReplayKey::kPresent, 0};
  if (key == "Tab") return ReplayPress{ReplayKey::kMoveLines, 1};
  if (key == "Escape") return ReplayPress{ReplayKey::kLeave, 0};
  return std::nullopt;
}

std::vector<std::string> page_help_lines() { return window_key_help(KeyPlace::kPage); }

std::optional<WindowCommand> page_command(std::string_view name) {
  constexpr std::array<std::pair<std::string_view, WindowCommand>, 10> kCommands = {{
      {"pause", WindowCommand::kTogglePause}, {"step", WindowCommand::kStep},
      {"slower", WindowCommand::kSlower}, {"faster", WindowCommand::kFaster},
      {"help", WindowCommand::kToggleHelp}, {"hidden", WindowCommand::kToggleHiddenPage},
      {"screenshot", WindowCommand::kScreenshot}, {"record", WindowCommand::kToggleRecording},
      {"replay", WindowCommand::kToggleReplay}, {"lens", WindowCommand::kCycleLens}}};
  for (const auto& [command_name, command] : kCommands) {
    if (name == command_name) return command;
  }
  return std::nullopt;
}

}  // namespace rasterlab::device
