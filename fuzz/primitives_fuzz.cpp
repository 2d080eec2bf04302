// Every raster primitive with arguments from the fuzzer, on a page whose clip rectangle leaves a
// guard ring of untouched pixels: after each call nothing outside the clip rectangle may have
// changed. ASan watches the page's own bounds.
#include <array>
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

constexpr int kWidth = 72, kHeight = 56;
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
  raster::Page page(kWidth, kHeight);
  std::memset(page.pixels.data(), kGuard, page.pixels.size());
  raster::Canvas canvas{&page, 0, 0, {}};
  // A clip rectangle at least one pixel inside every edge, and any origin.
  canvas.clip.left = 1 + static_cast<int>(in.below(kWidth / 2));
  canvas.clip.top = 1 + static_cast<int>(in.below(kHeight / 2));
  canvas.clip.right = canvas.clip.left + static_cast<int>(in.below(kWidth - 1 - canvas.clip.left));
  canvas.clip.bottom = canvas.clip.top + static_cast<int>(in.below(kHeight - 1 - canvas.clip.top));
  canvas.origin_x = in.below(4) == 0 ? in.number() : static_cast<int>(in.below(kWidth));
  canvas.origin_y = in.below(4) == 0 ? in.number() : static_cast<int>(in.below(kHeight));
  for (int calls = 0; calls < 16 && !in.empty(); ++calls) {
    draw_one(canvas, in);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (!canvas.clip.contains(x, y) && page.at(x, y) != kGuard) {
          const std::string where = "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                    ") outside the clip rectangle changed, at call " +
                                    std::to_string(calls);
          fuzz_failure("a primitive wrote outside the clip rectangle", where.c_str());
        }
      }
    }
  }
  return 0;
}
