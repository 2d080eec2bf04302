// Console text at the cursor, on the text screen or over the graphics screen.
#include "console_output.h"

#include <rasterlab/console.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../device/device.h"
#include "../text/cp866.h"
#include "../text/text_render.h"

using rasterlab::device::Device;

namespace rasterlab::console {
namespace {

// Cell height of the console grid over a graphics screen of this height.
int cell_height(int screen_height) { return screen_height >= 480 ? 16 : screen_height >= 350 ? 14 : 8; }

// The graphics page moves up one cell row when the console runs past its last row.
void scroll_page(raster::Page& page, int cell) {
  // One byte per pixel, so a 640-wide page with 16-pixel cells moves by 10,240 bytes. The source
  // and destination overlap, which memmove allows and memcpy does not.
  const std::size_t row_bytes = static_cast<std::size_t>(page.width) * cell;
  std::memmove(page.pixels.data(), page.pixels.data() + row_bytes, page.pixels.size() - row_bytes);
  std::fill(page.pixels.end() - static_cast<std::ptrdiff_t>(row_bytes), page.pixels.end(), 0);
}

void put_code(Device& d, std::uint8_t code) {
  TextScreen& screen = d.screen();
  if (!d.graphics_open()) {
    screen.put(code);
    return;
  }
  const int cell = cell_height(d.height());
  // Whole cells only: 480 / 16 gives 30 rows, 350 / 14 and 200 / 8 give 25.
  const int rows = d.height() / cell;
  // These codes draw no glyph but still reach screen.put below, as every code does.
  const bool control = code == 7 || code == 8 || code == 9 || code == 10 || code == 13;
  // The glyph is drawn before put, while row and column still name its cell. They count from 1,
  // hence the - 1; a cursor row below the grid draws nothing.
  if (!control && screen.row() <= rows) {
    text::draw_cell(raster::Canvas::whole(d.active_page()), cell, 8 * (screen.column() - 1),
                    cell * (screen.row() - 1), code, static_cast<std::uint8_t>(screen.foreground()), 0);
  }
  if (screen.put(code, rows, false)) scroll_page(d.active_page(), cell);
}

}  // namespace

int console_rows() {
  Device& d = Device::get();
  return d.graphics_open() ? d.height() / cell_height(d.height()) : TextScreen::kRows;
}

void write_cp866(std::string_view text) {
  Device& d = Device::get();
  for (char c : text) {
    const auto code = static_cast<std::uint8_t>(c);
    // A carriage return goes first, so that a line feed also returns to column 1.
    if (code == 10) put_code(d, 13);
    put_code(d, code);
  }
  if (d.terminal_text()) {
    // Line ends and the other control codes act on the terminal; everything else is a glyph.
    std::string utf8;
    // The echo walks the original text again, so the carriage return added above does not reach
    // standard output.
    for (char c : text) {
      const bool control = c == '\n' || c == '\r' || c == '\b' || c == '\t' || c == '\a';
      utf8 += control ? std::string(1, c) : text::cp866_to_utf8(std::string_view(&c, 1));
    }
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  }
  d.console_changed();
}

}  // namespace rasterlab::console

void clrscr() {
  Device& d = Device::get();
  if (d.graphics_open()) {
    auto& pixels = d.active_page().pixels;
    // Only the active page is cleared, to index 0; the cursor has to be sent home separately here.
    std::fill(pixels.begin(), pixels.end(), 0);
    d.screen().move_to(1, 1);
  } else {
    d.screen().clear();
  }
  d.console_changed();
}

void gotoxy(int column, int row) {
  // The row is capped at the grid's last: on a 350-line screen gotoxy(1, 40) asks for row 25. The
  // column is passed on unchecked.
  Device::get().screen().move_to(column, std::min(row, rasterlab::console::console_rows()));
}

int wherex() { return Device::get().screen().column(); }
int wherey() { return Device::get().screen().row(); }

void textbackground(int color) { Device::get().screen().set_background(color); }
void textcolor(int color) { Device::get().screen().set_foreground(color); }

void write_text(const char* text) {
  if (text) rasterlab::console::write_cp866(rasterlab::text::utf8_to_cp866(text));
}

// The code is taken as code page 866 without conversion, and only its low 8 bits count.
void putch(int code) { rasterlab::console::write_cp866(std::string(1, static_cast<char>(code))); }

void write_line(const char* text) {
  // A null text writes nothing here, yet the line still ends.
  write_text(text);
  rasterlab::console::write_cp866("\n");
}

int rasterlab::printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // The measuring pass uses up args, so the second pass needs its own copy.
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (n < 0) {
    va_end(again);
    return n;
  }
  // One more byte for the terminating zero, which the view below leaves out.
  std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, again);
  va_end(again);
  rasterlab::console::write_cp866(rasterlab::text::utf8_to_cp866(std::string_view(buffer.data(), static_cast<std::size_t>(n))));
  // Counts UTF-8 bytes, not cells: a two-byte Cyrillic letter adds 2.
  return n;
}
