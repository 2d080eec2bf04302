// The window's own control keys: which key presses are commands for the window or the device
// rather than keys for the program.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "../backend.h"

namespace rasterlab::device {

enum class WindowAction {
  kNone,              // an ordinary key: the program's
  kToggleFullscreen,  // Alt+Enter, the window's own business
  kDeviceCommand,     // one of the device's WindowCommand
};

struct ControlKey {
  WindowAction action = WindowAction::kNone;
  WindowCommand command = WindowCommand::kScreenshot;  // for kDeviceCommand
};

// What a key press with these modifiers does in the window, as the table of window keys
// (window_keys.h) says.
ControlKey control_key(SDL_Scancode scancode, std::uint16_t modifiers);

// What a key press does in replay mode, where no key reaches the program: nothing for keys
// without a meaning there.
struct ReplayInput {
  ReplayKey key = ReplayKey::kChanges;
  int amount = 0;
};
std::optional<ReplayInput> replay_input(SDL_Scancode scancode, std::uint16_t modifiers);

// Typed text that is a command: '.' steps while the drawing is paused.
std::optional<WindowCommand> control_text(const char* utf8, bool paused);

}  // namespace rasterlab::device
