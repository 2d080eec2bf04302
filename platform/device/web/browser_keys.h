// Turns the browser's keyboard events into what the window's keyboard gives: the key codes
// programs read (characters from the event's `key`, special keys as 0 and their scan code) and the
// window's control keys, which never reach the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../backend.h"
#include "../window_keys.h"

namespace rasterlab::device {

// A key press as the page reports it: the event's `key` (a character or a key name such as
// "ArrowUp") and the modifiers held. AltGr types characters on many layouts and reports Ctrl and
// Alt as well; alt_graph tells it apart from a shortcut.
struct BrowserKey {
  std::string_view key;
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  bool alt_graph = false;
};

// What a key press means.
struct BrowserKeyAction {
  std::vector<std::uint8_t> codes;        // for the program's key queue
  std::optional<WindowCommand> command;   // or a command for the device
};

// The action for one key press. `paused` makes '.' a single step, as in the window.
BrowserKeyAction browser_key_action(const BrowserKey& press, bool paused);

// What a key press asks of replay mode, as the window's keys there: nothing for keys without a
// meaning in it. The commands that still work in replay come first (replay_command).
struct ReplayPress {
  ReplayKey key = ReplayKey::kChanges;
  int amount = 0;
  bool operator==(const ReplayPress&) const = default;
};
std::optional<ReplayPress> browser_replay_input(const BrowserKey& press);

// The command a key press gives in replay mode, if it is one that works there (works_in_replay).
std::optional<WindowCommand> replay_command(const BrowserKey& press);

// The keys the help overlay lists on a page, in place of the window's: what works there.
std::vector<std::string> page_help_lines();

// The command a button of the page names ("pause", "step", "slower", "faster", "help", "hidden",
// "screenshot", "record", "replay", "lens").
std::optional<WindowCommand> page_command(std::string_view name);

}  // namespace rasterlab::device
