// Turns SDL keyboard events into the key codes programs read: special keys from key events by
// their physical scancode, characters from text events only (a key press usually gives both).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace rasterlab::device {

// Codes for a pressed key: Enter 13, Esc 27, Backspace 8, Tab 9, and 0 then the scan code for
// arrows, Home, End, PgUp, PgDn, Ins, Del and F1-F10 (keypad keys too while Num Lock is off).
// Empty for keys whose meaning arrives as text.
std::vector<std::uint8_t> codes_for_key(SDL_Scancode scancode, std::uint16_t modifiers);

// Code page 866 codes for typed text, given the modifiers held when it was typed. Text typed with
// Ctrl or Alt held is a shortcut, not input, and gives nothing; so do characters without a code
// and control characters (those arrive as key events).
std::vector<std::uint8_t> codes_for_text(std::string_view utf8, std::uint16_t modifiers);

}  // namespace rasterlab::device
