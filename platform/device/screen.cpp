// Graphics mode's pages and palette, the canvas through the viewport, the direct pixel access and
// the visible screen as a frame.
#include "screen.h"

#include <algorithm>

#include <rasterlab/pixel_access.h>

namespace rasterlab::device {

std::uint32_t ega_rgb(int ega_colour) {
  // Bits 0-2 are the strong blue, green and red (2/3), bits 3-5 the weak ones (1/3).
  const auto channel = [ega_colour](int strong, int weak) {
    return static_cast<std::uint32_t>(((ega_colour >> strong) & 1) * 0xAA + ((ega_colour >> weak) & 1) * 0x55);
  };
  return (channel(2, 5) << 16) | (channel(1, 4) << 8) | channel(0, 3);
}

void Screen::open_graphics(int width, int height, int pages) {
  pages_.assign(static_cast<std::size_t>(pages), raster::Page(width, height));
  active_ = visual_ = 0;
  palette_ = kDefaultPalette;
  state_ = GraphicsState{};
  state_.viewport = Viewport{0, 0, width - 1, height - 1, true};
  changed_ = true;
  target_changed();
}

std::vector<raster::Page> Screen::close_graphics() {
  std::vector<raster::Page> pages = std::move(pages_);
  pages_.clear();
  changed_ = true;
  target_changed();
  return pages;
}

bool Screen::set_visual(int page) {
  const bool turned = page != visual_;
  visual_ = page;
  changed_ = changed_ || turned;
  return turned;
}

capture::Palette Screen::colours() const {
  capture::Palette colours{};
  const auto& indices = graphics_open() ? palette_ : kDefaultPalette;
  for (int i = 0; i < 16; ++i) colours[i] = ega_rgb(indices[i]);
  return colours;
}

void Screen::refresh_canvas() {
  raster::Page& page = active_page();
  const Viewport& vp = state_.viewport;
  raster::Rect clip{0, 0, page.width - 1, page.height - 1};
  if (vp.clip) {
    clip.left = std::max(clip.left, vp.left);
    clip.top = std::max(clip.top, vp.top);
    clip.right = std::min(clip.right, vp.right);
    clip.bottom = std::min(clip.bottom, vp.bottom);
  }
  canvas_ = raster::Canvas{&page, vp.left, vp.top, clip};
  canvas_valid_ = true;
}

void Screen::update_pixel_access() {
  detail::PixelAccess& access = detail::pixel_access;
  access = {};
  settled_ = false;  // the next drawing call goes through the device and settles it again
  if (!graphics_open()) return;
  const raster::Canvas& c = canvas();
  access.page = c.page->pixels.data();
  access.width = static_cast<unsigned>(c.page->width);
  access.height = static_cast<unsigned>(c.page->height);
  access.origin_x = c.origin_x;
  access.origin_y = c.origin_y;
  // Whatever watches the drawing sees each write only through the device: then writes take the
  // full path. Nothing written directly is missed when watching starts: a recording and the
  // journal begin from the page as it is.
  if (!direct_writes_ || c.clip.empty()) return;
  access.clip_corner = c.page->row(c.clip.top) + c.clip.left;
  access.clip_shift_x = c.origin_x - c.clip.left;
  access.clip_shift_y = c.origin_y - c.clip.top;
  access.clip_width = static_cast<unsigned>(c.clip.right - c.clip.left + 1);
  access.clip_height = static_cast<unsigned>(c.clip.bottom - c.clip.top + 1);
}

const raster::Page& Screen::visible_page() {
  if (graphics_open()) return pages_[static_cast<std::size_t>(visual_)];
  constexpr int kCell = 16;
  if (text_frame_.width == 0) {
    text_frame_ = raster::Page(8 * console::TextScreen::kColumns, kCell * console::TextScreen::kRows);
  }
  const raster::Canvas canvas = raster::Canvas::whole(text_frame_);
  for (int r = 1; r <= console::TextScreen::kRows; ++r) {
    for (int c = 1; c <= console::TextScreen::kColumns; ++c) {
      const console::Cell& cell = text_.cell(c, r);
      text::draw_cell(canvas, kCell, 8 * (c - 1), kCell * (r - 1), cell.code, cell.attribute & 15,
                      (cell.attribute >> 4) & 7);
    }
  }
  return text_frame_;
}

Frame Screen::frame() {
  const raster::Page& page = visible_page();
  Frame frame;
  frame.pixels = frame.source = page.pixels.data();
  frame.width = page.width;
  frame.height = page.height;
  const capture::Palette shown = colours();
  for (int i = 0; i < kScreenColours; ++i) {
    frame.rgb[i] = shown[i];
    frame.rgb[kScreenColours + i] = ega_rgb(kDefaultPalette[i]);
  }
  return frame;
}

}  // namespace rasterlab::device
