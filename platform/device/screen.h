// The screen's state: graphics mode and its pages, the palette, the drawing state with its
// viewport, the text screen and the key queue. It knows nothing of who watches the drawing; the
// device tells it only whether the inline pixel calls may write straight into the page.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "../capture/png_file.h"
#include "../raster/canvas.h"
#include "../raster/line.h"
#include "../text/text_render.h"
#include "../text/text_screen.h"
#include "backend.h"

namespace rasterlab::device {

struct Viewport {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool clip = true;
};

// Everything initgraph resets.
struct GraphicsState {
  int colour = 15;
  int background = 0;
  int line_style = 0;
  std::uint16_t line_pattern = 0xFFFF;
  int thickness = 1;
  bool xor_lines = false;
  int fill_pattern = 1;
  int fill_colour = 15;
  std::array<std::uint8_t, 8> user_fill{};
  int xasp = 10000, yasp = 10000;
  Viewport viewport;
  int cp_x = 0, cp_y = 0;  // current position, viewport-relative
  text::TextStyle text_style;
  int justify_h = 0, justify_v = 2;
};

// Standard colour i of the 16, as one of the 64 EGA colours.
inline constexpr std::array<std::uint8_t, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                                  56, 57, 58, 59, 60, 61, 62, 63};
std::uint32_t ega_rgb(int ega_colour);  // 0xRRGGBB of one of the 64 EGA colours

class Screen {
 public:
  // Graphics mode: open while it has pages.
  bool graphics_open() const { return !pages_.empty(); }
  int width() const { return pages_.empty() ? 0 : pages_.front().width; }
  int height() const { return pages_.empty() ? 0 : pages_.front().height; }
  int page_count() const { return static_cast<int>(pages_.size()); }
  // Blank pages, the default palette and a fresh drawing state.
  void open_graphics(int width, int height, int pages);
  // Text mode again; returns the pages as they were.
  std::vector<raster::Page> close_graphics();

  GraphicsState& state() { return state_; }
  const GraphicsState& state() const { return state_; }
  int& result_code() { return result_code_; }

  std::vector<raster::Page>& pages() { return pages_; }
  raster::Page& active_page() { return pages_[static_cast<std::size_t>(active_)]; }
  const raster::Page& page(int index) const { return pages_[static_cast<std::size_t>(index)]; }
  int active_index() const { return active_; }
  int visual_index() const { return visual_; }
  // Another page drawn on may show differently (slow motion shows the page being drawn, the
  // hidden page's band names it): counted as a change of what is shown.
  void set_active(int page) {
    if (page != active_) changed_ = true;
    active_ = page;
    target_changed();
  }
  // True when another page became visible.
  bool set_visual(int page);
  std::array<std::uint8_t, 16>& palette() { return palette_; }
  // The 16 colours shown now: the palette's in graphics mode, the standard ones in text mode.
  capture::Palette colours() const;

  // The active page seen through the viewport: origin at its corner, clipped to it when clipping
  // is on, always to the page.
  const raster::Canvas& canvas() {
    if (!canvas_valid_) refresh_canvas();
    return canvas_;
  }
  // Call after the viewport changed: the canvas is kept between calls, not rebuilt for each.
  void viewport_changed() { target_changed(); }
  // The current colour, line style, thickness and write mode as the line primitives take them.
  raster::Pen pen() const {
    static constexpr std::uint16_t kStylePatterns[] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};
    return raster::Pen{static_cast<std::uint8_t>(state_.colour & 15),
                       state_.line_style == 4 ? state_.line_pattern : kStylePatterns[state_.line_style & 3],
                       state_.thickness, state_.xor_lines};
  }
  // Whether the inline pixel calls may write straight into the page: only while nothing watches
  // each write. Reading is always direct in graphics mode.
  void allow_direct_writes(bool allowed) {
    direct_writes_ = allowed;
    update_pixel_access();
  }

  console::TextScreen& text() { return text_; }
  const console::TextScreen& text() const { return text_; }

  // The visible page in graphics mode; in text mode the text screen drawn with the 8 x 16 font.
  const raster::Page& visible_page();
  // The text screen as the latest visible_page() or frame() drew it, not drawn again.
  const raster::Page& drawn_text() const { return text_frame_; }
  // The visible page with its colours, then the fixed colours of what is drawn over it.
  Frame frame();

  // Whether the picture shown changed since it was last shown, and whether anything was drawn
  // at all (on any page) since then: drawing on a page that is not shown is no change to show.
  bool changed() const { return changed_; }
  bool drawn() const { return drawn_ || changed_; }
  void mark_changed() { changed_ = true; }
  void mark_drawn(bool shown) {
    drawn_ = true;
    changed_ = changed_ || shown;
  }
  void mark_shown() {
    changed_ = drawn_ = false;
    settled_ = false;
  }

  // Whether a drawing call may leave out the device's bookkeeping: graphics mode is open, nothing
  // watches each write (as for direct writes) and the screen is already marked changed and drawn,
  // as the call would leave it. Anything that could make the bookkeeping matter again clears it;
  // the device settles it again after a call it has seen whole.
  bool settled() const { return settled_; }
  void settle() { settled_ = direct_writes_ && graphics_open() && changed_ && drawn_; }

  // The key queue of DOS codes.
  void push_key(std::uint8_t code) { keys_.push_back(code); }
  bool has_key() const { return !keys_.empty(); }
  std::uint8_t take_key() {
    const std::uint8_t code = keys_.front();
    keys_.pop_front();
    return code;
  }
  void clear_keys() { keys_.clear(); }

 private:
  void refresh_canvas();
  void target_changed() {
    canvas_valid_ = false;
    update_pixel_access();
  }
  void update_pixel_access();

  std::vector<raster::Page> pages_;
  int active_ = 0, visual_ = 0;
  std::array<std::uint8_t, 16> palette_ = kDefaultPalette;
  GraphicsState state_;
  int result_code_ = 0;
  raster::Canvas canvas_;  // the active page through the viewport, valid while canvas_valid_
  bool canvas_valid_ = false;
  bool direct_writes_ = true;
  bool settled_ = false;
  bool changed_ = true;
  bool drawn_ = false;  // on a page not shown, since the picture was last shown
  console::TextScreen text_;
  raster::Page text_frame_;  // the text screen drawn for presentation
  std::deque<std::uint8_t> keys_;
};

}  // namespace rasterlab::device
