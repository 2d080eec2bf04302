// Key events and text events to key codes.
#include "key_mapping.h"

#include "../../text/cp866.h"

namespace rasterlab::device {
namespace {

// These keys give a single code, without the leading 0 of the extended keys.
constexpr std::uint8_t kEnter = 13, kEsc = 27, kBackspace = 8, kTab = 9;
// Scan codes sent after a 0. Only F1 is listed, because the other function keys are counted from
// it.
constexpr std::uint8_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kHome = 71, kEnd = 79,
                       kPgUp = 73, kPgDn = 81, kIns = 82, kDel = 83, kF1 = 59;

// The scan code of an extended key, or 0 when the key is not one.
std::uint8_t extended_scan_code(SDL_Scancode scancode, bool num_lock) {
  // The dedicated keys come first and ignore Num Lock; only the keypad further down depends on it.
  switch (scancode) {
    case SDL_SCANCODE_UP: return kUp;
    case SDL_SCANCODE_DOWN: return kDown;
    case SDL_SCANCODE_LEFT: return kLeft;
    case SDL_SCANCODE_RIGHT: return kRight;
    case SDL_SCANCODE_HOME: return kHome;
    case SDL_SCANCODE_END: return kEnd;
    case SDL_SCANCODE_PAGEUP: return kPgUp;
    case SDL_SCANCODE_PAGEDOWN: return kPgDn;
    case SDL_SCANCODE_INSERT: return kIns;
    case SDL_SCANCODE_DELETE: return kDel;
    default: break;
  }
  // SDL numbers F1 to F10 consecutively, so the offset carries over: F5 gives 59 + 4 = 63.
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    return static_cast<std::uint8_t>(kF1 + (scancode - SDL_SCANCODE_F1));
  }
  if (num_lock) return 0;  // the keypad types digits, which arrive as text
  switch (scancode) {
    case SDL_SCANCODE_KP_8: return kUp;
    case SDL_SCANCODE_KP_2: return kDown;
    case SDL_SCANCODE_KP_4: return kLeft;
    case SDL_SCANCODE_KP_6: return kRight;
    case SDL_SCANCODE_KP_7: return kHome;
    case SDL_SCANCODE_KP_1: return kEnd;
    case SDL_SCANCODE_KP_9: return kPgUp;
    case SDL_SCANCODE_KP_3: return kPgDn;
    case SDL_SCANCODE_KP_0: return kIns;
    case SDL_SCANCODE_KP_PERIOD: return kDel;
    default: return 0;
  }
}

// Decodes one UTF-8 character at text[i] and advances i; U+FFFD for a malformed sequence.
char32_t next_code_point(std::string_view text, std::size_t& i) {
  constexpr char32_t kInvalid = 0xFFFD;
  // The caller must pass i < text.size(). At least this one byte is consumed on every path, so a
  // loop over the text always ends.
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t c = 0;
  // The high bits of the lead byte tell how many continuation bytes follow, and the mask keeps its
  // payload bits.
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    c = lead & 0x07;
  } else {
    // A stray continuation byte, or 0xF8 and above, is dropped alone.
    return kInvalid;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size()) return kInvalid;
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return kInvalid;  // leave the byte to start the next character
    // Each continuation byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
    c = (c << 6) | (next & 0x3F);
    ++i;
  }
  return c;
}

}  // namespace

// Num Lock is the only modifier looked at, so Ctrl+Enter is still 13 and Shift+Up is still Up.
std::vector<std::uint8_t> codes_for_key(SDL_Scancode scancode, std::uint16_t modifiers) {
  switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER: return {kEnter};
    case SDL_SCANCODE_ESCAPE: return {kEsc};
    case SDL_SCANCODE_BACKSPACE: return {kBackspace};
    case SDL_SCANCODE_TAB: return {kTab};
    default: break;
  }
  const std::uint8_t scan = extended_scan_code(scancode, (modifiers & KMOD_NUM) != 0);
  // No extended key has scan code 0, so 0 can stand for none.
  if (scan == 0) return {};
  return {0, scan};
}

std::vector<std::uint8_t> codes_for_text(std::string_view utf8, std::uint16_t modifiers) {
  std::vector<std::uint8_t> codes;
  // Both masks cover the left and the right key. KMOD_MODE is in neither, so AltGr reported that
  // way still types.
  if ((modifiers & (KMOD_CTRL | KMOD_ALT)) != 0) return codes;
  // No increment here: next_code_point moves i past what it read.
  for (std::size_t i = 0; i < utf8.size();) {
    const int code = text::unicode_to_cp866(next_code_point(utf8, i));
    if (code < 32 || code == 127 || code > 255) continue;  // no code, or a control code
    // The check above leaves 32 to 126 and 128 to 255, so the cast loses nothing.
    codes.push_back(static_cast<std::uint8_t>(code));
  }
  return codes;
}

}  // namespace rasterlab::device
