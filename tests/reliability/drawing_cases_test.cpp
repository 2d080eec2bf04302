// Numbered random drawing cases: case N is a drawing sequence made from seed N alone, so any case
// can be rerun by itself (--case N). Each sequence is drawn two independent ways and the results
// of a whole range of cases are folded into one checksum per way, which must agree:
// - clipped on the screen-sized page against unclipped on a larger page, offset by the margin;
// - through the graphics functions on page 0 against the same on page 1;
// - a saved image block put back over a cleared screen against the screen it was saved from, and
//   an exclusive-or put done twice against no put at all.
#include <gtest/gtest.h>
#include <rasterlab/graphics.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "in_process.h"
#include "raster/bar.h"
#include "raster/ellipse.h"
#include "raster/fill_style.h"
#include "raster/filled_ellipse.h"
#include "raster/line.h"
#include "raster/polygon.h"
#include "text/text_render.h"

namespace {

using namespace rasterlab;

std::optional<unsigned> only_case;  // set by --case N
constexpr unsigned kCases = 150;

class Dice {
 public:
  explicit Dice(unsigned seed) : engine_(seed * 7919u + 1u) {}
  int below(int n) { return static_cast<int>(engine_() % static_cast<unsigned>(n)); }
  int between(int lo, int hi) { return lo + below(hi - lo + 1); }
  int x() { return between(-120, 760); }  // screen columns and some way beyond both edges
  int y() { return between(-120, 600); }
  int angle() { return between(-400, 760); }
  int radius() { return below(8) == 0 ? between(300, 2000) : between(0, 200); }

 private:
  std::mt19937 engine_;
};

// FNV-1a over bytes, continued from a previous value.
std::uint64_t fold(std::uint64_t hash, const std::uint8_t* bytes, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}
constexpr std::uint64_t kFoldStart = 14695981039346656037ull;

std::uint64_t region_sum(const raster::Page& page, int left, int top, int width, int height) {
  std::uint64_t hash = kFoldStart;
  for (int y = top; y < top + height; ++y) {
    hash = fold(hash, page.row(y) + left, static_cast<std::size_t>(width));
  }
  return hash;
}

// One case's sequence on a canvas: lines, arcs, fills, polygons, sectors, spans and text.
void draw_raster_case(unsigned n, const raster::Canvas& canvas) {
  Dice dice(n);
  for (int step = dice.between(1, 12); step > 0; --step) {
    raster::Pen pen;
    pen.colour = static_cast<std::uint8_t>(dice.below(16));
    pen.pattern = static_cast<std::uint16_t>(dice.below(3) == 0 ? dice.below(65536) : 0xFFFF);
    pen.thickness = dice.below(3) == 0 ? 3 : 1;
    pen.exclusive_or = dice.below(5) == 0;
    const raster::FillStyle style = raster::fill_style(dice.below(12), dice.below(16));
    switch (dice.below(8)) {
      case 0: {
        const int x1 = dice.x(), y1 = dice.y(), x2 = dice.x(), y2 = dice.y();
        raster::draw_line(canvas, x1, y1, x2, y2, pen);
        break;
      }
      case 1: {
        const int x = dice.x(), y = dice.y(), from = dice.angle(), to = dice.angle();
        const int rx = dice.radius(), ry = dice.radius();
        raster::draw_arc(canvas, x, y, from, to, rx, ry, pen);
        break;
      }
      case 2: {
        const int l = dice.x(), t = dice.y(), r = dice.x(), b = dice.y();
        raster::fill_rect(canvas, l, t, r, b, style);
        break;
      }
      case 3: {
        const int x = dice.x(), y = dice.y(), rx = dice.radius(), ry = dice.radius();
        raster::fill_ellipse(canvas, x, y, rx, ry, style);
        break;
      }
      case 4: {
        const int x = dice.x(), y = dice.y(), from = dice.angle(), to = dice.angle();
        const int rx = dice.radius(), ry = dice.radius();
        raster::fill_sector(canvas, x, y, from, to, rx, ry, style);
        break;
      }
      case 5: {
        std::vector<raster::Point> points(static_cast<std::size_t>(dice.between(3, 9)));
        for (auto& p : points) {
          const int px = dice.x();
          p = {px, dice.y()};
        }
        raster::fill_polygon(canvas, points, style);
        break;
      }
      case 6: {
        const int x1 = dice.x(), x2 = dice.x(), y = dice.y();
        raster::fill_span(canvas, x1, x2, y, style);
        break;
      }
      default: {
        text::TextStyle text_style;
        text_style.font = dice.below(2) * 2;
        text_style.direction = dice.below(2);
        text_style.size = dice.between(1, 10);
        std::string line;
        for (int i = dice.between(1, 12); i > 0; --i) line += static_cast<char>(dice.between(1, 255));
        const int x = dice.x(), y = dice.y();
        text::draw_text(canvas, text_style, x, y, line, pen.colour);
        break;
      }
    }
  }
}

struct Clipping {
  int origin_x, origin_y;
  raster::Rect clip;
};

Clipping clipping_of(unsigned n) {
  Dice dice(n ^ 0x5A5A5A5Au);
  const int left = dice.between(0, 400), top = dice.between(0, 300);
  return {dice.between(-50, 300), dice.between(-50, 200),
          raster::Rect{left, top, dice.between(left, 639), dice.between(top, 479)}};
}

// Case n clipped on a 640 x 480 page; the checksum covers the clip rectangle and, separately,
// that nothing outside it was touched.
std::uint64_t clipped_sum(unsigned n, bool& outside_untouched, long long& drawn_pixels) {
  raster::Page page(640, 480);
  const Clipping c = clipping_of(n);
  draw_raster_case(n, raster::Canvas{&page, c.origin_x, c.origin_y, c.clip});
  outside_untouched = true;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (page.at(x, y) == 0) continue;
      if (c.clip.contains(x, y)) {
        ++drawn_pixels;
      } else {
        outside_untouched = false;
      }
    }
  }
  return region_sum(page, c.clip.left, c.clip.top, c.clip.right - c.clip.left + 1,
                    c.clip.bottom - c.clip.top + 1);
}

// Case n unclipped on a page larger by a margin on every side, read back where the clip
// rectangle lies. The margin is wider than anything the cases draw beyond the screen.
std::uint64_t unclipped_sum(unsigned n) {
  constexpr int kMargin = 2600;
  static raster::Page page(640 + 2 * kMargin, 480 + 2 * kMargin);
  std::memset(page.pixels.data(), 0, page.pixels.size());
  const Clipping c = clipping_of(n);
  draw_raster_case(n, raster::Canvas{&page, c.origin_x + kMargin, c.origin_y + kMargin,
                                     raster::Rect{0, 0, page.width - 1, page.height - 1}});
  return region_sum(page, c.clip.left + kMargin, c.clip.top + kMargin,
                    c.clip.right - c.clip.left + 1, c.clip.bottom - c.clip.top + 1);
}

// One case's sequence through the graphics functions, with the styles, viewports and flood fill
// that the device adds.
void draw_device_case(unsigned n) {
  Dice dice(n);
  for (int step = dice.between(1, 14); step > 0; --step) {
    setcolor(dice.below(16));
    setfillstyle(dice.below(12), dice.below(16));
    setlinestyle(dice.below(3) == 0 ? USERBIT_LINE : SOLID_LINE, static_cast<unsigned>(dice.below(65536)),
                 dice.below(3) == 0 ? 3 : 1);
    switch (dice.below(9)) {
      case 0: {
        const int l = dice.between(0, 600), t = dice.between(0, 320);
        const int r = dice.between(l, 639), b = dice.between(t, 349);
        setviewport(l, t, r, b, dice.below(2));
        break;
      }
      case 1: {
        const int x1 = dice.x(), y1 = dice.y(), x2 = dice.x(), y2 = dice.y();
        line(x1, y1, x2, y2);
        break;
      }
      case 2: {
        const int x = dice.x(), y = dice.y(), from = dice.angle(), to = dice.angle();
        const int rx = dice.radius(), ry = dice.radius();
        ellipse(x, y, from, to, rx, ry);
        break;
      }
      case 3: {
        const int l = dice.x(), t = dice.y(), r = dice.x(), b = dice.y();
        bar(l, t, r, b);
        break;
      }
      case 4: {
        const int x = dice.x(), y = dice.y(), from = dice.angle(), to = dice.angle();
        pieslice(x, y, from, to, dice.radius());
        break;
      }
      case 5: {
        std::vector<int> xy(static_cast<std::size_t>(2 * dice.between(3, 8)));
        for (std::size_t i = 0; i < xy.size(); ++i) xy[i] = i % 2 ? dice.y() : dice.x();
        fillpoly(static_cast<int>(xy.size() / 2), xy.data());
        break;
      }
      case 6: {
        const int x = dice.x(), y = dice.y();
        floodfill(x, y, dice.below(16));
        break;
      }
      case 7: {
        const int x = dice.x(), y = dice.y(), rx = dice.radius();
        fillellipse(x, y, rx, dice.radius());
        break;
      }
      default: {
        settextstyle(dice.below(2) * 2, dice.below(2), dice.between(1, 10));
        const int x = dice.x(), y = dice.y();
        outtextxy(x, y, "Выход 42");
        break;
      }
    }
  }
}

// Case n drawn on page `which` of the two-page mode, with a fresh device state.
std::uint64_t page_sum(unsigned n, int which) {
  EXPECT_EQ(rasterlab::testing::open_headless_graphics(VGA, VGAMED), grOk);
  setactivepage(which);
  draw_device_case(n);
  const raster::Page& page = rasterlab::testing::active_page();
  return region_sum(page, 0, 0, page.width, page.height);
}

// The range of cases, or the one given by --case.
std::vector<unsigned> cases() {
  if (only_case) return {*only_case};
  std::vector<unsigned> all;
  for (unsigned n = 0; n < kCases; ++n) all.push_back(n);
  return all;
}

TEST(DrawingCases, ClippedMatchesUnclippedOnALargerPage) {
  std::uint64_t clipped = kFoldStart, unclipped = kFoldStart;
  long long drawn_pixels = 0;
  for (unsigned n : cases()) {
    bool outside_untouched = false;
    const std::uint64_t a = clipped_sum(n, outside_untouched, drawn_pixels);
    const std::uint64_t b = unclipped_sum(n);
    clipped = fold(clipped, reinterpret_cast<const std::uint8_t*>(&a), sizeof a);
    unclipped = fold(unclipped, reinterpret_cast<const std::uint8_t*>(&b), sizeof b);
    EXPECT_TRUE(outside_untouched) << "case " << n << " drew outside its clip rectangle (--case " << n << ")";
    EXPECT_EQ(a, b) << "case " << n << " differs clipped and unclipped (--case " << n << ")";
  }
  EXPECT_EQ(clipped, unclipped) << "over " << cases().size() << " cases";
  if (!only_case) {
    EXPECT_GT(drawn_pixels, 0) << "the cases drew nothing inside their clip rectangles";
  }
}

TEST(DrawingCases, PageZeroMatchesPageOne) {
  std::uint64_t zero = kFoldStart, one = kFoldStart;
  for (unsigned n : cases()) {
    const std::uint64_t a = page_sum(n, 0);
    const std::uint64_t b = page_sum(n, 1);
    zero = fold(zero, reinterpret_cast<const std::uint8_t*>(&a), sizeof a);
    one = fold(one, reinterpret_cast<const std::uint8_t*>(&b), sizeof b);
    EXPECT_EQ(a, b) << "case " << n << " differs on the two pages (--case " << n << ")";
  }
  EXPECT_EQ(zero, one) << "over " << cases().size() << " cases";
}

TEST(DrawingCases, ImageBlocksRoundTrip) {
  for (unsigned n : cases()) {
    page_sum(n, 0);
    const raster::Page drawn = rasterlab::testing::active_page();
    Dice dice(n ^ 0xA5A5A5A5u);
    const int l = dice.between(0, 639), t = dice.between(0, 349);
    const int r = dice.between(l, 639), b = dice.between(t, 349);
    setviewport(0, 0, 639, 349, 1);
    std::vector<unsigned char> block(imagesize(l, t, r, b));
    ASSERT_FALSE(block.empty()) << "case " << n;
    getimage(l, t, r, b, block.data());

    // Exclusive-or twice anywhere leaves the screen as it was.
    const int x = dice.between(-100, 700), y = dice.between(-100, 400);
    putimage(x, y, block.data(), XOR_PUT);
    putimage(x, y, block.data(), XOR_PUT);
    EXPECT_EQ(region_sum(rasterlab::testing::active_page(), 0, 0, 640, 350), region_sum(drawn, 0, 0, 640, 350))
        << "case " << n << ": two exclusive-or puts changed the screen (--case " << n << ")";

    // Copied back over a cleared screen, the block shows what it was saved from.
    cleardevice();
    putimage(l, t, block.data(), COPY_PUT);
    EXPECT_EQ(region_sum(rasterlab::testing::active_page(), l, t, r - l + 1, b - t + 1),
              region_sum(drawn, l, t, r - l + 1, b - t + 1))
        << "case " << n << ": the block put back differs (--case " << n << ")";
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--case") == 0) only_case = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
  }
  return RUN_ALL_TESTS();
}
