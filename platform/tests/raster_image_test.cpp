// Image blocks: size rules, header and pixel order, combining ops, clipping, bad headers.
#include <gtest/gtest.h>

#include <vector>

#include "pixel_art.h"
#include "raster/image.h"

namespace rasterlab::raster {
namespace {

using testing::pixels_match;

// Corners are inclusive, so 0..9 by 0..4 is 10 x 5 = 50 pixels behind a 4-byte header. A size of 0
// stands for a block that cannot be made.
TEST(ImageSize, HeaderPlusOneBytePerPixelWithinLimits) {
  EXPECT_EQ(image_size(0, 0, 9, 4), 4u + 50u);
  EXPECT_EQ(image_size(3, 3, 3, 3), 5u);
  EXPECT_EQ(image_size(5, 0, 4, 0), 0u);  // empty
  EXPECT_EQ(image_size(0, 5, 0, 4), 0u);
  EXPECT_EQ(image_size(0, 0, 65535, 0), 0u);  // 65536 wide
  EXPECT_EQ(image_size(0, 0, 65534, 0), 4u + 65535u);
  // 1024 x 1023 pixels plus the header come to 1047556 bytes, still under 1 MiB (1048576); one
  // more row fills the MiB with pixels alone and the header tips it over.
  EXPECT_EQ(image_size(0, 0, 1023, 1022), 4u + 1024u * 1023u);
  EXPECT_EQ(image_size(0, 0, 1023, 1023), 0u);  // 1 MiB of pixels plus the header is too much
  // The corners lie 2^63 apart, which a signed 64-bit difference cannot hold, so the size check
  // has to cope without wrapping to a plausible width.
  EXPECT_EQ(image_size(-(1LL << 62), 0, 1LL << 62, 0), 0u);
}

TEST(Image, HeaderAndRowOrderWithZerosOffThePage) {
  Page page = testing::page_from_art({"123", "456"});
  // Columns -1..2 and rows 0..2 overhang the 3 x 2 page on the left and at the bottom. The block
  // is 4 + 4 x 3 = 16 bytes: width and height low byte first, then rows from the top, with 0 for
  // each pixel off the page.
  std::vector<std::uint8_t> block(image_size(-1, 0, 2, 2));
  ASSERT_TRUE(get_image(Canvas::whole(page), -1, 0, 2, 2, block.data()));
  EXPECT_EQ(block, (std::vector<std::uint8_t>{4, 0, 3, 0, 0, 1, 2, 3, 0, 4, 5, 6, 0, 0, 0, 0}));
}

TEST(Image, CopyBackLeavesThePageAndXorTwiceRestoresIt) {
  Page page(20, 12);
  for (std::size_t i = 0; i < page.pixels.size(); ++i)
    page.pixels[i] = static_cast<std::uint8_t>((i * 7) % 16);
  const Page before = page;
  const Canvas canvas = Canvas::whole(page);
  std::vector<std::uint8_t> block(image_size(2, 3, 9, 8));
  ASSERT_TRUE(get_image(canvas, 2, 3, 9, 8, block.data()));
  ASSERT_TRUE(put_image(canvas, 2, 3, block.data(), 0));
  EXPECT_EQ(page.pixels, before.pixels);
  // The block is 8 x 6. These positions put it wholly inside the 20 x 12 page, over the top left
  // corner, over the bottom right corner, and entirely off the page, which still counts as
  // success.
  for (auto [x, y] : {std::pair{5, 5}, {-4, -3}, {16, 9}, {-100, 2}}) {
    ASSERT_TRUE(put_image(canvas, x, y, block.data(), 1));
    ASSERT_TRUE(put_image(canvas, x, y, block.data(), 1));
    EXPECT_EQ(page.pixels, before.pixels) << x << "," << y;
  }
}

TEST(Image, PartlyOffThePageCopiesOnlyVisiblePixels) {
  Page page(4, 3);
  const std::vector<std::uint8_t> block{3, 0, 2, 0, 1, 2, 3, 4, 5, 6};
  // Only the block's top left pair, 1 and 2, lands on the page here. In the next call only its
  // last pixel, 6, does, at (0, 0).
  ASSERT_TRUE(put_image(Canvas::whole(page), 2, 2, block.data(), 0));
  ASSERT_TRUE(put_image(Canvas::whole(page), -2, -1, block.data(), 0));
  EXPECT_TRUE(pixels_match(page, 0, 0, {"6...", "....", "..12"}));
}

TEST(Image, CombiningOps) {
  const std::vector<std::uint8_t> block{4, 0, 1, 0, 0x3, 0x5, 0xA, 0xF};
  struct Case {
    int op;
    // For example, op 1 gives 6 ^ 3 = 5 and op 3 gives 6 & 5 = 4. Op 4 inverts the block alone: ~3
    // keeps c in its low four bits, and ~f leaves index 0, drawn as a dot.
    const char* expected;  // page 6 6 6 6 combined with 3 5 a f
  } cases[] = {{0, "35af"}, {1, "53c9"}, {2, "77ef"}, {3, "2426"}, {4, "ca5."}};
  for (const Case& c : cases) {
    Page page = testing::page_from_art({"6666"});
    ASSERT_TRUE(put_image(Canvas::whole(page), 0, 0, block.data(), c.op));
    EXPECT_TRUE(pixels_match(page, 0, 0, {c.expected})) << "op " << c.op;
  }
}

// Rows wide enough to be combined many pixels at a time, with bytes beyond the 16 colours in
// both the block and the page, and a clipped start that leaves the rows unaligned.
TEST(Image, WideRowsCombineEveryPixelAsOne) {
  constexpr int kWidth = 203, kHeight = 3;
  std::vector<std::uint8_t> block{kWidth & 0xFF, kWidth >> 8, kHeight, 0};
  for (int i = 0; i < kWidth * kHeight; ++i) block.push_back(static_cast<std::uint8_t>(i * 37 + 11));
  // Per-pixel reference for put_image: the mask comes after the operation, so high bits from
  // either operand are dropped.
  const auto one = [](int op, std::uint8_t page, std::uint8_t put) {
    const int ops[] = {put, page ^ put, page | put, page & put, ~put};
    return static_cast<std::uint8_t>(ops[op] & 0x0F);
  };
  for (int op = 0; op <= 4; ++op) {
    Page page(240, 4);
    for (std::size_t i = 0; i < page.pixels.size(); ++i) page.pixels[i] = static_cast<std::uint8_t>(i * 13 + 5);
    const Page before = page;
    ASSERT_TRUE(put_image(Canvas::whole(page), -3, 1, block.data(), op));
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 240; ++x) {
        // Placing the block at (-3, 1) clips its first three columns, so bx starts at 3 and needs
        // no lower check. Page columns 0..199 are covered; 200..239 and row 0 must keep their
        // bytes, high bits included.
        const int bx = x + 3, by = y - 1;
        const bool covered = by >= 0 && by < kHeight && bx < kWidth;
        const std::uint8_t expected =
            covered ? one(op, before.at(x, y), block[4 + static_cast<std::size_t>(by * kWidth + bx)]) : before.at(x, y);
        ASSERT_EQ(page.at(x, y), expected) << "op " << op << " at " << x << "," << y;
      }
    }
  }
}

TEST(Image, ImplausibleBlocksAndOpsAreRejected) {
  Page page = testing::page_from_art({"1111"});
  const Page before = page;
  const std::vector<std::uint8_t> zero_wide{0, 0, 1, 0};
  const std::vector<std::uint8_t> zero_high{1, 0, 0, 0};
  // The vector holds just the header, so the refusal must come from the sizes before any pixel is
  // read.
  const std::vector<std::uint8_t> too_big{0xFF, 0xFF, 0xFF, 0xFF};  // would need 4 GiB
  const std::vector<std::uint8_t> good{1, 0, 1, 0, 7};
  EXPECT_FALSE(put_image(Canvas::whole(page), 0, 0, zero_wide.data(), 0));
  EXPECT_FALSE(put_image(Canvas::whole(page), 0, 0, zero_high.data(), 0));
  EXPECT_FALSE(put_image(Canvas::whole(page), 0, 0, too_big.data(), 0));
  EXPECT_FALSE(put_image(Canvas::whole(page), 0, 0, good.data(), 5));
  EXPECT_FALSE(put_image(Canvas::whole(page), 0, 0, nullptr, 0));
  // The right edge 2 is left of 3, so the area is empty. The page itself is the destination, so
  // the comparison below also catches a header written before the refusal.
  EXPECT_FALSE(get_image(Canvas::whole(page), 3, 0, 2, 0, page.pixels.data()));
  EXPECT_EQ(page.pixels, before.pixels);
}

TEST(Image, IndicesAreMaskedToSixteenColours) {
  Page page(2, 1);
  const std::vector<std::uint8_t> block{2, 0, 1, 0, 0x17, 0xF0};
  // 0x17 is stored as 7 and 0xF0 as 0.
  ASSERT_TRUE(put_image(Canvas::whole(page), 0, 0, block.data(), 0));
  EXPECT_TRUE(pixels_match(page, 0, 0, {"7."}));
}

}  // namespace
}  // namespace rasterlab::raster
