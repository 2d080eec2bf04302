// The PNG made without libpng (the browser's) read back with libpng: the same indexed picture
// and colours, whole rows of every size and pictures larger than one stored block.
#include "capture/indexed_png_bytes.h"

#include <gtest/gtest.h>

#include <fstream>

#include "capture/png_file.h"
#include "pixel_art.h"
#include "program_run.h"

namespace rasterlab::capture {
namespace {

constexpr Palette kColours = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                              0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Index (x * 7 + y * 3 + x * y) % 16 at (x, y): no two neighbouring rows or columns alike, so a
// shifted, mirrored or dropped row shows.
raster::Page pattern(int width, int height) {
  raster::Page page(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) page.row(y)[x] = static_cast<std::uint8_t>((x * 7 + y * 3 + x * y) % 16);
  }
  return page;
}

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct Size {
  int width, height;
};

class IndexedPngBytes : public ::testing::TestWithParam<Size> {};

TEST_P(IndexedPngBytes, ReadsBackWithLibpngAsTheSamePicture) {
  const auto [width, height] = GetParam();
  const raster::Page written = pattern(width, height);
  Palette colours = kColours;
  colours[3] = 0x123456;  // a program's own colour: the palette is written as it is
  const std::string path = testing::fresh_dir("png_bytes") + "/p.png";
  write_bytes(path, indexed_png_bytes(written, colours));
  raster::Page read;
  Palette palette{};
  std::string error;
  ASSERT_TRUE(read_indexed_png(path, read, palette, error)) << error;
  EXPECT_EQ(read.width, width);
  EXPECT_EQ(read.height, height);
  EXPECT_EQ(read.pixels, written.pixels);
  EXPECT_EQ(palette, colours);
}

// 1 x 1; one row; a text screen; 640 x 480, whose 308,160 bytes of rows take five stored blocks;
// 255 x 257 = 65,792 bytes with the filter bytes, just over one block.
INSTANTIATE_TEST_SUITE_P(Sizes, IndexedPngBytes,
                         ::testing::Values(Size{1, 1}, Size{300, 1}, Size{640, 400}, Size{640, 480}, Size{255, 257}),
                         [](const auto& test) {
                           return std::to_string(test.param.width) + "x" + std::to_string(test.param.height);
                         });

TEST(IndexedPngBytesLayout, StartsWithTheSignatureAndAHeaderOfAnIndexedPicture) {
  const std::vector<std::uint8_t> bytes = indexed_png_bytes(pattern(3, 2), kColours);
  const std::vector<std::uint8_t> start(bytes.begin(), bytes.begin() + 33);
  // Signature; IHDR of 13 bytes: width 3, height 2, 8 bits, colour type 3 (palette), deflate,
  // adaptive filters, no interlace; then its CRC.
  const std::vector<std::uint8_t> expected_head = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                                   0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                                   0, 0, 0, 3, 0, 0, 0, 2, 8, 3, 0, 0, 0};
  EXPECT_EQ(std::vector<std::uint8_t>(start.begin(), start.begin() + 29), expected_head);
  // Then PLTE with 16 colours of three bytes.
  const std::vector<std::uint8_t> palette_chunk = {0, 0, 0, 48, 'P', 'L', 'T', 'E'};
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 33, bytes.begin() + 41), palette_chunk);
  // And it ends with an empty IEND, whose CRC is the well-known AE 42 60 82.
  const std::vector<std::uint8_t> end = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 12, bytes.end()), end);
}

}  // namespace
}  // namespace rasterlab::capture
