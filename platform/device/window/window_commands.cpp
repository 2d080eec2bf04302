// The window's control keys, looked up in the table of window keys, and the keys of replay mode.
#include "window_commands.h"

#include <cstring>

#include "../window_keys.h"

namespace rasterlab::device {

namespace {

// The chord key an SDL scancode presses, if it takes part in one.
std::optional<ChordKey> chord_key(SDL_Scancode scancode) {
  // Both Enter keys give kEnter, so Alt with either one finds the fullscreen entry. A key used in
  // a chord of the table needs a case here: without one control_key gives up before the look-up,
  // and the entry never answers in the window.
  switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return ChordKey::kEnter;
    case SDL_SCANCODE_PAUSE: return ChordKey::kPause;
    case SDL_SCANCODE_P: return ChordKey::kP;
    case SDL_SCANCODE_R: return ChordKey::kR;
    case SDL_SCANCODE_F1: return ChordKey::kF1;
    case SDL_SCANCODE_F2: return ChordKey::kF2;
    case SDL_SCANCODE_F3: return ChordKey::kF3;
    case SDL_SCANCODE_F5: return ChordKey::kF5;
    case SDL_SCANCODE_F6: return ChordKey::kF6;
    case SDL_SCANCODE_F7: return ChordKey::kF7;
    case SDL_SCANCODE_F11: return ChordKey::kF11;
    case SDL_SCANCODE_F12: return ChordKey::kF12;
    default: return std::nullopt;
  }
}

// KMOD_CTRL, KMOD_ALT and KMOD_SHIFT each cover the left and the right key, so either side counts.
// Other bits, such as Num Lock and Caps Lock, are dropped: left Ctrl with Num Lock on becomes
// plain kCtrl and still matches Ctrl+F5.
std::uint8_t chord_modifiers(std::uint16_t modifiers) {
  return static_cast<std::uint8_t>(((modifiers & KMOD_CTRL) != 0 ? kCtrl : 0) |
                                   ((modifiers & KMOD_ALT) != 0 ? kAlt : 0) |
                                   ((modifiers & KMOD_SHIFT) != 0 ? kShift : 0));
}

}  // namespace

ControlKey control_key(SDL_Scancode scancode, std::uint16_t modifiers) {
  const std::optional<ChordKey> key = chord_key(scancode);
  if (!key) return ControlKey{};
  // Asking for kWindow passes over entries meant for the page alone, so F6 finds nothing here and
  // stays an ordinary key.
  const WindowKey* entry = find_window_key(*key, chord_modifiers(modifiers), KeyPlace::kWindow);
  if (entry == nullptr) return ControlKey{};
  switch (entry->effect) {
    case KeyEffect::kFullscreen: return ControlKey{WindowAction::kToggleFullscreen};
    case KeyEffect::kCommand: return ControlKey{WindowAction::kDeviceCommand, entry->command};
    case KeyEffect::kPageFocus: break;  // the page's own key, never the window's
  }
  return ControlKey{};
}

std::optional<ReplayInput> replay_input(SDL_Scancode scancode, std::uint16_t modifiers) {
  constexpr int kCallPage = 100;   // PgUp and PgDn
  constexpr int kPointerJump = 10;  // Ctrl+Shift+arrows
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  // Shift lengthens the step only together with Ctrl; without Ctrl it chooses calls over single
  // changes. Left gives kChanges -1, Shift+Left kCalls -1, Ctrl+Left kPointerX -1 and
  // Ctrl+Shift+Left kPointerX -10.
  const int pointer_step = shift ? kPointerJump : 1;
  switch (scancode) {
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_RIGHT: {
      const int sign = scancode == SDL_SCANCODE_LEFT ? -1 : 1;
      if (ctrl) return ReplayInput{ReplayKey::kPointerX, sign * pointer_step};
      return ReplayInput{shift ? ReplayKey::kCalls : ReplayKey::kChanges, sign};
    }
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_DOWN:
      if (ctrl) return ReplayInput{ReplayKey::kPointerY, (scancode == SDL_SCANCODE_UP ? -1 : 1) * pointer_step};
      break;
    case SDL_SCANCODE_PAGEUP: return ReplayInput{ReplayKey::kCalls, -kCallPage};
    case SDL_SCANCODE_PAGEDOWN: return ReplayInput{ReplayKey::kCalls, kCallPage};
    case SDL_SCANCODE_HOME: return ReplayInput{ReplayKey::kStart, 0};
    case SDL_SCANCODE_END: return ReplayInput{ReplayKey::kPresent, 0};
    case SDL_SCANCODE_TAB: return ReplayInput{ReplayKey::kMoveLines, 1};
    case SDL_SCANCODE_ESCAPE: return ReplayInput{ReplayKey::kLeave, 0};
    default: break;
  }
  return std::nullopt;
}

std::optional<WindowCommand> control_text(const char* utf8, bool paused) {
  // The whole text has to be a single dot, so ".." is no command. While not paused the text isn't
  // looked at, and a dot is ordinary input.
  if (paused && std::strcmp(utf8, ".") == 0) return WindowCommand::kStep;
  return std::nullopt;
}

}  // namespace rasterlab::device
