// The one table of the window's own keys: which chords give which command, where they work and
// the help line that explains them. The window backend and the browser backend look chords up
// in it, the help over the picture prints from it, and a test holds the README and the man page
// to it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backend.h"

namespace rasterlab::device {

// The keys that take part in a chord, whatever a backend calls them.
enum class ChordKey { kEnter, kPause, kP, kR, kF1, kF2, kF3, kF5, kF6, kF7, kF11, kF12 };

// Modifier bits of a chord.
inline constexpr std::uint8_t kCtrl = 1, kAlt = 2, kShift = 4;

// A key with the modifiers that must be held and those that must not; any other is ignored.
struct Chord {
  ChordKey key = ChordKey::kEnter;
  std::uint8_t held = 0;
  std::uint8_t not_held = 0;
  // The name the help, the README and the man page give it ("Ctrl+Alt+F5").
  std::string_view name;
};

// What a chord does: the window's full screen, one of the device's commands, or the page's own
// keyboard focus (the page itself handles that key; no backend sees it).
enum class KeyEffect { kFullscreen, kCommand, kPageFocus };

// Where a chord works.
enum class KeyPlace : std::uint8_t { kWindow = 1, kPage = 2, kBoth = 3 };

struct WindowKey {
  std::array<Chord, 3> chords;
  std::size_t chord_count = 0;
  KeyEffect effect = KeyEffect::kCommand;
  WindowCommand command = WindowCommand::kScreenshot;  // for kCommand
  KeyPlace place = KeyPlace::kBoth;
  // The help over the picture, lines separated by '\n', in the window and on a page; empty where
  // the line above already tells of this key, or where the help leaves it out.
  std::string_view window_help;
  std::string_view page_help;
  // The lines of `rasterlab --help` for the key, wider than the help over a small screen.
  std::string_view usage;

  constexpr std::span<const Chord> chord_list() const { return {chords.data(), chord_count}; }
};

// Every window key, in the order the help lists them.
std::span<const WindowKey> window_keys();

// The entry whose chord this key and modifiers press in this place, if any.
const WindowKey* find_window_key(ChordKey key, std::uint8_t modifiers, KeyPlace place);

// The help's key lines: a title, a blank line and each key's lines, for the window or a page.
std::vector<std::string> window_key_help(KeyPlace place);

// The window keys' lines of `rasterlab --help`, each ending in a newline.
std::string window_key_usage();

// The commands that still work in replay mode, in the window and on a page: the help, the
// captures, the hidden page, the source lines, the lens and leaving replay; the others (pause, step, speed) belong
// to the running program, which replay holds.
bool works_in_replay(WindowCommand command);

}  // namespace rasterlab::device
