// Every raster primitive with arguments from the fuzzer, on a page of any size up to 96 x 64
// whose clip rectangle has each edge either on the page's edge or inside it, so that the pixels
// beside it are a guard: after each call nothing outside the clip rectangle may have changed.
// ASan watches the page's own bounds, where the clip rectangle reaches them.
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "fuzz_target.h"
#include "raster/bar.h"
#include "raster/ellipse.h"
#include "raster/fill_style.h"
#include "raster/filled_ellipse.h"
#include "raster/flood_fill.h"
#include "raster/image.h"
#include "raster/line.h"
#include "raster/polygon.h"
#include "text/text_render.h"

namespace {

using namespace rasterlab;
using fuzzing::FuzzInput;

constexpr int kMaxWidth = 96, kMaxHeight = 64;
constexpr std::uint8_t kGuard = 0xEE;  // never a palette index, so any write shows

raster::Pen pen(FuzzInput& in) {
  raster::Pen p;
  p.colour = in.byte();
  p.pattern = in.word();
  p.thickness = 1 + static_cast<int>(in.below(3));  // the device passes only 1-3
  p.exclusive_or = in.below(2) == 1;
  return p;
}

raster::FillStyle fill(FuzzInput& in) {
  if (in.below(4) == 0) {
    // Two bytes at a time: a loop of eight byte reads trips a false stringop warning of g++ 12.
    std::array<std::uint8_t, 8> rows{};
    for (int i = 0; i < 8; i += 2) {
      const std::uint16_t pair = in.word();
      rows[i] = static_cast<std::uint8_t>(pair >> 8);
      rows[i + 1] = static_cast<std::uint8_t>(pair);
    }
    return raster::user_fill_style(rows, in.number());
  }
  const int pattern = in.number();
  return raster::fill_style(pattern, in.number());
}

// The first column (or row) of the clip rectangle on a page that many wide: the page's own edge
// half of the time, else one inside it.
int clip_start(FuzzInput& in, int extent) {
  if (extent == 1 || in.below(2) == 0) return 0;
  return 1 + static_cast<int>(in.below(static_cast<unsigned>(extent - 1)));
}

// The last column (or row), from start on: the page's own edge half of the time, else one before
// it where there is room.
int clip_end(FuzzInput& in, int start, int extent) {
  const int room = extent - 1 - start;  // columns after start, up to the page's edge
  if (room == 0 || in.below(2) == 0) return extent - 1;
  return start + static_cast<int>(in.below(static_cast<unsigned>(room)));
}

// An origin on the page most of the time, else any coordinate.
int origin(FuzzInput& in, int extent) {
  if (in.below(4) == 0) return in.number();
  return static_cast<int>(in.below(static_cast<unsigned>(extent)));
}

// Fails when a pixel outside the clip rectangle is no longer the guard value.
FUZZ_CHECKER void check_guard(const std::uint8_t* pixels, int width, int height, const raster::Rect& clip,
                              int call) {
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * width;
    const bool clipped_row = y >= clip.top && y <= clip.bottom;
    for (int x = 0; x < width; ++x) {
      if (row[x] == kGuard || (clipped_row && x >= clip.left && x <= clip.right)) continue;
      const std::string where = "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") outside the clip rectangle changed, at call " + std::to_string(call);
      fuzz_failure("a primitive wrote outside the clip rectangle", where.c_str());
    }
  }
}

void draw_one(const raster::Canvas& canvas, FuzzInput& in) {
  switch (in.below(11)) {
    case 0: {
      const int x1 = in.number(), y1 = in.number(), x2 = in.number(), y2 = in.number();
      raster::draw_line(canvas, x1, y1, x2, y2, pen(in));
      break;
    }
    case 1: {
      const int x = in.number(), y = in.number(), from = in.number(), to = in.number();
      const int rx = in.number(), ry = in.number();
      raster::draw_arc(canvas, x, y, from, to, rx, ry, pen(in));
      break;
    }
    case 2: {
      const int l = in.number(), t = in.number(), r = in.number(), b = in.number();
      raster::fill_rect(canvas, l, t, r, b, fill(in));
      break;
    }
    case 3: {
      const int x = in.number(), y = in.number(), rx = in.number(), ry = in.number();
      raster::fill_ellipse(canvas, x, y, rx, ry, fill(in));
      break;
    }
    case 4: {
      const int x = in.number(), y = in.number(), from = in.number(), to = in.number();
      const int rx = in.number(), ry = in.number();
      raster::fill_sector(canvas, x, y, from, to, rx, ry, fill(in));
      break;
    }
    case 5: {
      std::vector<raster::Point> points(in.below(12));
      for (auto& p : points) p = {in.number(), in.number()};
      raster::fill_polygon(canvas, points, fill(in));
      break;
    }
    case 6: {
      const int x = in.number(), y = in.number(), border = in.number();
      raster::flood_fill(canvas, x, y, border, fill(in));
      break;
    }
    case 7: {
      const int l = in.number(), t = in.number(), r = in.number(), b = in.number();
      const std::size_t size = raster::image_size(l, t, r, b);
      if (size > raster::kMaxImageBytes) fuzz_failure("image_size above its own limit", "");
      std::vector<std::uint8_t> block(size + 1, 0x5A);  // one byte past the block must stay
      const bool saved = raster::get_image(canvas, l, t, r, b, block.data());
      if (saved != (size != 0)) fuzz_failure("get_image disagrees with image_size", "");
      if (block[size] != 0x5A) fuzz_failure("get_image wrote past image_size bytes", "");
      if (!saved) break;
      for (std::size_t i = 4; i < size && in.below(8) == 0; ++i) block[i] = in.byte();
      const int x = in.number(), y = in.number(), op = static_cast<int>(in.below(7)) - 1;
      raster::put_image(canvas, x, y, block.data(), op);
      break;
    }
    case 8: {
      text::TextStyle style;
      style.font = in.below(2) == 0 ? 0 : 2;  // the device passes only these, sizes 1-10
      style.direction = static_cast<int>(in.below(2));
      style.size = 1 + static_cast<int>(in.below(10));
      const int x = in.number(), y = in.number();
      const std::string text = in.bytes(24);
      text::text_width(style, text);
      text::text_height(style, text);
      text::draw_text(canvas, style, x, y, text, in.byte());
      break;
    }
    case 9: {
      const int x1 = in.number(), x2 = in.number(), y = in.number();
      raster::fill_span(canvas, x1, x2, y, fill(in));
      break;
    }
    default: {
      const int x1 = in.number(), x2 = in.number(), y = in.number();
      raster::draw_span(canvas, x1, x2, y, in.byte());
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const int width = 1 + static_cast<int>(in.below(kMaxWidth));
  const int height = 1 + static_cast<int>(in.below(kMaxHeight));
  raster::Page page(width, height);  // exactly width * height bytes: ASan sees a write past them
  std::memset(page.pixels.data(), kGuard, page.pixels.size());
  raster::Canvas canvas{&page, 0, 0, {}};
  canvas.clip.left = clip_start(in, width);
  canvas.clip.top = clip_start(in, height);
  canvas.clip.right = clip_end(in, canvas.clip.left, width);
  canvas.clip.bottom = clip_end(in, canvas.clip.top, height);
  canvas.origin_x = origin(in, width);
  canvas.origin_y = origin(in, height);
  for (int call = 0; call < 16 && !in.empty(); ++call) {
    draw_one(canvas, in);
    check_guard(page.pixels.data(), width, height, canvas.clip, call);
  }
  return 0;
}
