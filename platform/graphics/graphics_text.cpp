// Graphics text: style, justification, placement and width.
#include <algorithm>
#include <string>

#include "../text/cp866.h"
#include "draw_call.h"

using rasterlab::device::device_screen;
using rasterlab::device::DrawCall;
using rasterlab::device::graphics_screen;
using rasterlab::device::Screen;

namespace {

// Top-left corner of the text's box for a reference point and the current justification.
void box_corner(const rasterlab::device::GraphicsState& s, int w, int h, long long& x, long long& y) {
  // Left and top justification match no test and leave the point as it is. For a box 80 wide and x
  // = 100, centring gives 60 and right justification gives 20.
  if (s.justify_h == CENTER_TEXT) x -= w / 2;
  if (s.justify_h == RIGHT_TEXT) x -= w;
  if (s.justify_v == CENTER_TEXT) y -= h / 2;
  if (s.justify_v == BOTTOM_TEXT) y -= h;
}

}  // namespace

void settextstyle(int font, int direction, int charsize) {
  auto& s = device_screen().state();
  if (font != DEFAULT_FONT && font != SMALL_FONT) {
    device_screen().result_code() = grInvalidFontNum;
    // An unknown font is replaced, not refused: the error is recorded, yet the direction and size
    // below still take effect.
    font = DEFAULT_FONT;
  }
  s.text_style.font = font;
  s.text_style.direction = direction == VERT_DIR ? VERT_DIR : HORIZ_DIR;
  // Sizes out of range are clamped without an error: 0 becomes 1 and 50 becomes 10.
  s.text_style.size = std::clamp(charsize, 1, 10);
}

void settextjustify(int horiz, int vert) {
  // Both values are checked before either is stored, so a bad one leaves the old pair intact.
  if (horiz < 0 || horiz > 2 || vert < 0 || vert > 2) {
    device_screen().result_code() = grError;
    return;
  }
  auto& s = device_screen().state();
  s.justify_h = horiz;
  s.justify_v = vert;
}

int textwidth(const char* textstring) {
  if (!textstring) return 0;
  const auto& s = device_screen().state();
  // Measured after conversion to CP866, where a character takes one byte; the UTF-8 bytes would
  // count a Cyrillic letter twice.
  return rasterlab::text::text_width(s.text_style, rasterlab::text::utf8_to_cp866(textstring));
}

int textheight(const char* textstring) {
  if (!textstring) return 0;
  const auto& s = device_screen().state();
  return rasterlab::text::text_height(s.text_style, rasterlab::text::utf8_to_cp866(textstring));
}

void outtextxy(int x, int y, const char* textstring, rasterlab::CallSite site) {
  DrawCall call("outtextxy", site);
  if (!call || !textstring) return;
  Screen& screen = call.screen();
  const auto& s = screen.state();
  // Converted once, so that measuring and drawing work on the same bytes.
  const std::string text = rasterlab::text::utf8_to_cp866(textstring);
  const int w = rasterlab::text::text_width(s.text_style, text);
  const int h = rasterlab::text::text_height(s.text_style, text);
  long long left = x, top = y;
  // Vertical text's box is turned: its width runs down the screen.
  if (s.text_style.direction == VERT_DIR) {
    // Width and height change places here, so horizontal justification uses the text's height and
    // vertical justification its length.
    box_corner(s, h, w, left, top);
  } else {
    box_corner(s, w, h, left, top);
  }
  const auto canvas = screen.canvas();
  rasterlab::text::draw_text(canvas, s.text_style, left, top, text, static_cast<std::uint8_t>(s.colour & 15));
  // The box, turned for vertical text, with room for strokes that reach past it.
  const long long across = s.text_style.direction == VERT_DIR ? h : w, down = s.text_style.direction == VERT_DIR ? w : h;
  // For a text 80 by 8 at size 1 this gives 40 + 8 = 48 pixels on every side.
  const long long room = std::max(w, h) / 2 + 8LL * s.text_style.size;
  // The log shows the caller's own string, not the converted one.
  call.box({x, y}, left + canvas.origin_x - room, top + canvas.origin_y - room, left + canvas.origin_x + across + room,
           top + canvas.origin_y + down + room, [&] { return "\"" + std::string(textstring) + "\""; });
  call.drew(static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) / 2);  // glyphs cover about half their box
}

void outtext(const char* textstring, rasterlab::CallSite site) {
  Screen* screen = graphics_screen();
  if (!screen || !textstring) return;
  auto& s = screen->state();
  // Draws through outtextxy, so the call is reported under that name, with the current position as
  // its arguments.
  outtextxy(s.cp_x, s.cp_y, textstring, site);
  // The position advances just for horizontal, left-justified text, where the end of one string is
  // the start of the next. At 100, a text 40 wide moves it to 140; otherwise it stays put.
  if (s.text_style.direction == HORIZ_DIR && s.justify_h == LEFT_TEXT) s.cp_x = rasterlab::device::wrapping_add(s.cp_x, textwidth(textstring));
}
