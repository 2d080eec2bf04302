// The table of window keys and its look-ups.
#include "window_keys.h"

namespace rasterlab::device {
namespace {

using enum ChordKey;

// The array has room for three chords whatever the entry uses, and slots left out are
// value-initialized, so count has to be given by hand and equal the number of chords written.
constexpr WindowKey command_key(std::array<Chord, 3> chords, std::size_t count, WindowCommand command,
                                KeyPlace place, std::string_view window_help, std::string_view page_help,
                                std::string_view usage) {
  return WindowKey{chords, count, KeyEffect::kCommand, command, place, window_help, page_help, usage};
}

// A chord lists its key, the modifiers that must be held, those that must not be, and its label.
// Entries stand in the order their help and usage lines are printed, so Ctrl+F12, whose texts are
// empty, relies on the Ctrl+F11 line just before it. The entries that aren't commands still fill
// the command field with kScreenshot; control_key doesn't read it for them.
constexpr std::array kWindowKeys = {
    // Ctrl+Alt+Enter is left alone: some desktops give it a meaning of their own.
    WindowKey{{{{kEnter, kAlt, kCtrl, "Alt+Enter"}}}, 1, KeyEffect::kFullscreen,
              WindowCommand::kScreenshot, KeyPlace::kBoth,
              "  Alt+Enter         fullscreen on and off",
              "  Alt+Enter         full screen on and off",
              "  Alt+Enter           fullscreen on and off"},
    command_key({{{kF5, kCtrl, kAlt | kShift, "Ctrl+F5"}}}, 1, WindowCommand::kScreenshot, KeyPlace::kBoth,
                "  Ctrl+F5           screenshot into captures/",
                "  Ctrl+F5           PNG screenshot, downloaded",
                "  Ctrl+F5             a PNG screenshot into captures/ of the current folder (or\n"
                "                      RASTERLAB_CAPTURES)"),
    // Ctrl+Shift+F5 for desktops where Ctrl+Alt+F-keys switch consoles.
    command_key({{{kF5, kCtrl | kAlt, 0, "Ctrl+Alt+F5"}, {kF5, kCtrl | kShift, 0, "Ctrl+Shift+F5"}}}, 2,
                WindowCommand::kToggleRecording, KeyPlace::kBoth,
                "  Ctrl+Alt+F5       GIF recording on and off\n"
                "                    (or Ctrl+Shift+F5)",
                "  Ctrl+Alt+F5       GIF recording on/off, downloaded (or Ctrl+Shift+F5)",
                "  Ctrl+Alt+F5         GIF recording on and off, into captures/ (Ctrl+Shift+F5 as well, for\n"
                "                      desktops where Ctrl+Alt+F5 switches the console)"),
    // Pause with any modifiers: Pause alone never reached a program either.
    command_key({{{kPause, kAlt, 0, "Alt+Pause"}, {kPause, 0, 0, "Pause"}, {kP, kCtrl, kAlt, "Ctrl+P"}}}, 3,
                WindowCommand::kTogglePause, KeyPlace::kBoth,
                "  Pause, Alt+Pause, pause; while paused '.' draws\n"
                "  Ctrl+P            one more operation",
                "  Pause, Alt+Pause, pause; while paused '.' draws\n"
                "  Ctrl+P            one more operation",
                "  Alt+Pause, Ctrl+P   pause; while paused '.' draws one more operation (Pause alone as well)"),
    command_key({{{kF11, kCtrl, 0, "Ctrl+F11"}}}, 1, WindowCommand::kSlower, KeyPlace::kBoth,
                "  Ctrl+F11 / F12    slower / faster", "  Ctrl+F11 / F12    slower / faster",
                "  Ctrl+F11, Ctrl+F12  slower, faster (the title bar shows the speed)"),
    command_key({{{kF12, kCtrl, 0, "Ctrl+F12"}}}, 1, WindowCommand::kFaster, KeyPlace::kBoth, "", "", ""),
    command_key({{{kF2, kCtrl, 0, "Ctrl+F2"}}}, 1, WindowCommand::kToggleHiddenPage, KeyPlace::kBoth,
                "  Ctrl+F2           the hidden page beside this one",
                "  Ctrl+F2           the hidden page beside this one",
                "  Ctrl+F2             the hidden video page beside the visible one, each page named"),
    WindowKey{{{{kF6, 0, 0, "F6"}}}, 1, KeyEffect::kPageFocus, WindowCommand::kScreenshot, KeyPlace::kPage,
              "", "  F6                to the page's buttons and back", ""},
    command_key({{{kR, kCtrl, kAlt, "Ctrl+R"}}}, 1, WindowCommand::kToggleReplay, KeyPlace::kBoth,
                "  Ctrl+R            replay what was drawn: Left/Right a pixel,\n"
                "                    Shift+Left/Right a call, PgUp/PgDn 100 calls,\n"
                "                    Home/End; Ctrl+arrows or a click: who drew\n"
                "                    that pixel; Tab moves its lines; Ctrl+F3 the\n"
                "                    call's source lines; Esc leaves",
                "  Ctrl+R            replay what was drawn: Left/Right a pixel,\n"
                "                    Shift+Left/Right a call, PgUp/PgDn 100 calls,\n"
                "                    Home/End; Ctrl+arrows, a click or a tap: who\n"
                "                    drew that pixel; Tab moves its lines; Ctrl+F3\n"
                "                    the call's source lines; Esc leaves",
                "  Ctrl+R              replay what was drawn while the program waits or is paused:\n"
                "                      Left/Right one pixel change, Shift+Left/Right one call, PgUp/PgDn\n"
                "                      100 calls, Home/End the start and the present; Ctrl+arrows or a click\n"
                "                      on a pixel tells which call last wrote it; Esc or Ctrl+R returns to\n"
                "                      the present (the journal it replays: RASTERLAB_JOURNAL, on in a window)"),
    command_key({{{kF3, kCtrl, kAlt, "Ctrl+F3"}}}, 1, WindowCommand::kToggleSource, KeyPlace::kBoth,
                "", "",  // in Ctrl+R's lines
                "  Ctrl+F3             in replay, the program's source around the call shown, its own line\n"
                "                      marked (from the sources built into the program)"),
    // Ctrl+F7: no program reads Ctrl with an F-key, and no browser gives Ctrl+F7 a meaning of its
    // own (Ctrl+F4 closes the tab), so a page can have it.
    command_key({{{kF7, kCtrl, 0, "Ctrl+F7"}}}, 1, WindowCommand::kCycleLens, KeyPlace::kBoth,
                "  Ctrl+F7           lens on the pointer: beside, corner, off",
                "  Ctrl+F7           lens on the pointer: beside, corner, off",
                "  Ctrl+F7             the lens: the pixels around the mouse (in replay the pixel pointer)\n"
                "                      magnified, with each one's coordinates, palette index and colour and\n"
                "                      the call that last wrote it; beside the picture, over a corner, off"),
    command_key({{{kF1, kCtrl, 0, "Ctrl+F1"}}}, 1, WindowCommand::kToggleHelp, KeyPlace::kBoth,
                "  Ctrl+F1           this help", "  Ctrl+F1           this help",
                "  Ctrl+F1             help over the picture, with the counters: pixels written, deepest fill\n"
                "                      nesting, page flips and pictures per second, how far back the journal goes"),
};

// Places are compared as bit masks: kBoth has to contain the bits of kWindow and kPage, and those
// two must have none in common, or F6 would answer in the window as well.
constexpr bool works_in(KeyPlace entry, KeyPlace place) {
  return (static_cast<std::uint8_t>(entry) & static_cast<std::uint8_t>(place)) != 0;
}

// A modifier in neither mask is free. Ctrl+P holds kCtrl and bars kAlt, so Ctrl+Shift+P pauses
// too, while Ctrl+Alt+P does not.
constexpr bool pressed(const Chord& chord, ChordKey key, std::uint8_t modifiers) {
  return chord.key == key && (modifiers & chord.held) == chord.held && (modifiers & chord.not_held) == 0;
}

// No two entries may answer the same press in the same place: the look-up takes the first.
constexpr bool chords_are_distinct() {
  // Starting b after a takes each pair of entries once and never sets an entry against itself.
  // Chords of one entry may therefore overlap: Alt+Pause matches both of the first two pause
  // chords, which does no harm as either leads to the same entry.
  for (std::size_t a = 0; a < kWindowKeys.size(); ++a) {
    for (std::size_t b = a + 1; b < kWindowKeys.size(); ++b) {
      // Entries with no place in common can share a chord, since no single-place look-up considers
      // both.
      if (!works_in(kWindowKeys[a].place, kWindowKeys[b].place)) continue;
      for (const Chord& x : kWindowKeys[a].chord_list()) {
        for (const Chord& y : kWindowKeys[b].chord_list()) {
          // Eight values cover every mix of three modifiers, provided kCtrl, kAlt and kShift are
          // the three lowest bits. A fourth modifier would need a higher limit, or clashes
          // involving it would go unnoticed.
          for (std::uint8_t modifiers = 0; modifiers < 8; ++modifiers) {
            // Trying y's key is enough: if x has another key, its test fails at once. Ctrl+F5 and
            // Ctrl+Alt+F5 pass because the first bars Alt and the second demands it; without that
            // bar, Ctrl and Alt together would satisfy both.
            if (pressed(x, y.key, modifiers) && pressed(y, y.key, modifiers)) return false;
          }
        }
      }
    }
  }
  return true;
}
// The check runs while compiling, so a clashing new entry stops the build. For that the table and
// the helpers it uses have to stay constexpr.
static_assert(chords_are_distinct(), "two window keys answer the same chord");

}  // namespace

// The span refers to the static table itself, so it stays valid for the whole run.
std::span<const WindowKey> window_keys() { return kWindowKeys; }

// The modifiers are the chord bits, not SDL's, which is why control_key converts them first. The
// result points into the static table and must not be freed; it is null when no entry answers.
const WindowKey* find_window_key(ChordKey key, std::uint8_t modifiers, KeyPlace place) {
  for (const WindowKey& entry : kWindowKeys) {
    if (!works_in(entry.place, place)) continue;
    for (const Chord& chord : entry.chord_list()) {
      // For F5 with Ctrl and Shift, the screenshot entry fails because it bars Shift, the first
      // recording chord fails for want of Alt, and the second one matches.
      if (pressed(chord, key, modifiers)) return &entry;
    }
  }
  return nullptr;
}

// Anything but kPage gets the window's texts. Entries are not filtered by place here: what keeps
// F6 out of the window's help is its empty window text, so a page-only entry must leave that text
// empty.
std::vector<std::string> window_key_help(KeyPlace place) {
  std::vector<std::string> lines = {place == KeyPlace::kPage ? "Page keys (none of them reaches the program)"
                                                             : "Window keys (none of them reaches the program)",
                                    ""};
  for (const WindowKey& entry : kWindowKeys) {
    std::string_view help = place == KeyPlace::kPage ? entry.page_help : entry.window_help;
    // An empty text adds no line at all, and one with line breaks adds a line for each part.
    while (!help.empty()) {
      const std::size_t end = help.find('\n');
      lines.emplace_back(help.substr(0, end));
      // The last part has no line break after it, so end is npos; adding 1 to that would wrap to 0
      // and yield the same text again, without end.
      help = end == std::string_view::npos ? std::string_view() : help.substr(end + 1);
    }
  }
  return lines;
}

std::string window_key_usage() {
  std::string text;
  for (const WindowKey& entry : kWindowKeys) {
    // Skipping empty texts avoids blank lines for F6 and Ctrl+F12. The closing line break is added
    // here, so the texts in the table go without one.
    if (!entry.usage.empty()) text.append(entry.usage).append("\n");
  }
  return text;
}

// Commands have to be named here to count as working in replay, so a new one is refused until it
// is added. Pausing, stepping and the two speed commands give false.
bool works_in_replay(WindowCommand command) {
  using enum WindowCommand;
  return command == kToggleReplay || command == kToggleHelp || command == kScreenshot || command == kToggleRecording ||
         command == kToggleHiddenPage || command == kToggleSource || command == kCycleLens;
}

}  // namespace rasterlab::device
