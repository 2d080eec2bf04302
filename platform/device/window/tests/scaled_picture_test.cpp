// The window's picture at the size it is shown: every shown pixel is the colour of the frame
// pixel under its middle, at whole scales across and any height down (the 4:3 stretch), nothing
// is written past a row, and the AVX2 widening gives the portable one's pixels.
#include "device/window/scaled_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace rasterlab::device {
namespace {

constexpr std::uint32_t kUntouched = 0xDEADBEEF;

struct Case {
  int width, height, scale, rows;
};

// Shown as it is, stretched down at scale 1 (350 rows to 480), at whole scales, at 4:3 and a
// scale, rows that are no multiple of the height, scales past the widest AVX2 widening.
const Case kCases[] = {{7, 5, 1, 5},     {640, 350, 1, 480}, {640, 350, 2, 700}, {33, 9, 3, 27},
                       {17, 4, 5, 20},   {64, 14, 3, 57},    {10, 6, 2, 7},      {9, 3, 17, 51},
                       {640, 350, 3, 1440}, {1, 1, 4, 4},    {31, 2, 1, 1}};

TEST(ScaledPicture, EveryShownPixelIsTheFramePixelUnderItsMiddle) {
  std::mt19937 random(7);
  std::uint32_t colours[32];
  for (auto& c : colours) c = static_cast<std::uint32_t>(random());
  std::vector<std::uint32_t> room;  // kept between calls, as the window keeps it
  for (const Case& c : kCases) {
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(c.width) * c.height);
    for (auto& p : frame) p = static_cast<std::uint8_t>(random());
    const int shown_width = c.width * c.scale, pitch_pixels = shown_width + 5;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(pitch_pixels) * c.rows, kUntouched);
    expand_scaled(frame.data(), c.width, c.height, colours, c.scale, c.rows, out.data(), 4 * pitch_pixels, room);
    for (int r = 0; r < c.rows; ++r) {
      // The frame row whose middle is nearest the middle of shown row r, counted in exact fractions.
      const double middle = (r + 0.5) * c.height / c.rows;
      const int source = static_cast<int>(middle);
      for (int x = 0; x < pitch_pixels; ++x) {
        const std::uint32_t want =
            x < shown_width ? colours[frame[static_cast<std::size_t>(source * c.width + x / c.scale)] % 32] : kUntouched;
        ASSERT_EQ(out[static_cast<std::size_t>(r * pitch_pixels + x)], want)
            << c.width << " x " << c.height << " at " << c.scale << " in " << c.rows << " rows: (" << x << ", " << r
            << ")";
      }
    }
  }
}

TEST(ScaledPicture, NothingIsWrittenForAnEmptyFrameOrScale) {
  const std::uint8_t frame[4] = {1, 2, 3, 4};
  const std::uint32_t colours[32] = {};
  std::vector<std::uint32_t> room, out(16, kUntouched);
  for (const Case& c : {Case{0, 2, 1, 2}, Case{2, 0, 1, 2}, Case{2, 2, 0, 2}, Case{2, 2, 1, 0}}) {
    expand_scaled(frame, c.width, c.height, colours, c.scale, c.rows, out.data(), 16, room);
    EXPECT_EQ(out, std::vector<std::uint32_t>(16, kUntouched));
  }
}

TEST(ScaledPicture, WideningWithAvx2GivesThePortablePixels) {
  if (!widen_wide_available()) GTEST_SKIP() << "this processor has no AVX2";
  std::mt19937 random(11);
  for (int scale = 1; scale <= kMostWidening; ++scale) {
    for (int width : {0, 1, 7, 8, 9, 15, 16, 23, 640}) {
      std::vector<std::uint32_t> row(static_cast<std::size_t>(width));
      for (auto& c : row) c = static_cast<std::uint32_t>(random());
      const std::size_t shown = static_cast<std::size_t>(width) * static_cast<std::size_t>(scale);
      std::vector<std::uint32_t> portable(shown + 3, kUntouched), wide(shown + 3, kUntouched);
      widen_portably(row.data(), width, scale, portable.data());
      widen_wide(row.data(), width, scale, wide.data());
      ASSERT_EQ(wide, portable) << "scale " << scale << ", width " << width;
      for (std::size_t i = 0; i < shown; ++i) {
        ASSERT_EQ(portable[i], row[i / static_cast<std::size_t>(scale)]) << "scale " << scale << " at " << i;
      }
      EXPECT_EQ(portable[shown], kUntouched);
    }
  }
}

}  // namespace
}  // namespace rasterlab::device
