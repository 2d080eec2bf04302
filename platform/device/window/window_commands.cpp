// The table of control keys.
#include "window_commands.h"

#include <cstring>

namespace rasterlab::device {

ControlKey control_key(SDL_Scancode scancode, std::uint16_t modifiers) {
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  const auto device = [](WindowCommand command) {
    return ControlKey{WindowAction::kDeviceCommand, command};
  };
  switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      if (alt && !ctrl) return ControlKey{WindowAction::kToggleFullscreen};
      break;
    case SDL_SCANCODE_F5:
      if (ctrl && (alt || shift)) return device(WindowCommand::kToggleRecording);
      if (ctrl) return device(WindowCommand::kScreenshot);
      break;
    case SDL_SCANCODE_PAUSE:
      return device(WindowCommand::kTogglePause);  // Pause alone never reached a program either
    case SDL_SCANCODE_P:
      if (ctrl && !alt) return device(WindowCommand::kTogglePause);
      break;
    case SDL_SCANCODE_F11:
      if (ctrl) return device(WindowCommand::kSlower);
      break;
    case SDL_SCANCODE_F12:
      if (ctrl) return device(WindowCommand::kFaster);
      break;
    case SDL_SCANCODE_F1:
      if (ctrl) return device(WindowCommand::kToggleHelp);
      break;
    case SDL_SCANCODE_F2:
      if (ctrl) return device(WindowCommand::kToggleHiddenPage);
      break;
    case SDL_SCANCODE_R:
      if (ctrl && !alt) return device(WindowCommand::kToggleReplay);
      break;
    default:
      break;
  }
  return ControlKey{};
}

std::optional<ReplayInput> replay_input(SDL_Scancode scancode, std::uint16_t modifiers) {
  constexpr int kCallPage = 100;   // PgUp and PgDn
  constexpr int kPointerJump = 10;  // Ctrl+Shift+arrows
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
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

bool works_in_replay(WindowCommand command) {
  return command == WindowCommand::kToggleReplay || command == WindowCommand::kToggleHelp ||
         command == WindowCommand::kScreenshot || command == WindowCommand::kToggleRecording ||
         command == WindowCommand::kToggleHiddenPage;
}

std::optional<WindowCommand> control_text(const char* utf8, bool paused) {
  if (paused && std::strcmp(utf8, ".") == 0) return WindowCommand::kStep;
  return std::nullopt;
}

}  // namespace rasterlab::device
