// rasterlab compare run for real on segraster, whose segments' pixels can be counted by hand: the
// field is x 160-476, y 120-356 (317 x 237 pixels), the green centre lines cross at (318, 238),
// and a segment's origin is pixel (320, 240). The DDA starts half a pixel along each axis it moves
// on and rounds halves away from zero; Bresenham's method starts on the start pixel; neither
// lights the end pixel.
#include <png.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "pixel_comparison.h"
#include "program_run.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using rasterlab::testing::fresh_dir;

// rasterlab with these arguments, split by a shell; `before` runs in that shell first.
rasterlab::testing::RunResult rasterlab_with(const std::string& args, const std::string& before = "") {
  rasterlab::testing::RunOptions options;
  options.input = before + "\nexec '" + RASTERLAB_COMMAND + "' " + args + "\n";
  return rasterlab::testing::run_program("/bin/sh", options);
}

// segraster's keys for a segment in red (4) by a method (2 the DDA, 3 Bresenham's), then a key to end.
std::string segment(const std::string& ends, int method) {
  return "'" + ends + " 4{Enter}" + std::to_string(method) + "{Enter}x'";
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string counts_text(const PixelCounts& c) {
  return "  only in the first run   " + std::to_string(c.only_first) + "\n  only in the second run  " +
         std::to_string(c.only_second) + "\n  in both                 " + std::to_string(c.both) + "\n";
}

struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint32_t> palette;
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The comparison's picture as its file holds it: 8-bit palette indices and the palette.
bool read_picture(const std::string& path, IndexedPicture& picture) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  const bool indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8;
  picture.width = static_cast<int>(png_get_image_width(png, info));
  picture.height = static_cast<int>(png_get_image_height(png, info));
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  picture.palette.clear();
  for (int i = 0; i < count; ++i) {
    picture.palette.push_back((std::uint32_t{colours[i].red} << 16) | (std::uint32_t{colours[i].green} << 8) |
                              colours[i].blue);
  }
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
  for (int y = 0; y < picture.height && indexed; ++y) {
    png_read_row(png, picture.pixels.data() + static_cast<std::size_t>(y) * picture.width, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return indexed;
}

struct Case {
  const char* name;
  std::string first, second;  // key scripts, quoted for the shell
  std::string ink;            // "" for the default
  PixelCounts counts;
  int status;
};

class ComparedRuns : public ::testing::TestWithParam<Case> {};

TEST_P(ComparedRuns, CountThePixelsOfEachRun) {
  const Case& c = GetParam();
  const std::string dir = fresh_dir(std::string("compare_") + c.name);
  const auto result = rasterlab_with("compare segraster --keys " + c.first + " --keys " + c.second +
                                     (c.ink.empty() ? "" : " --ink " + c.ink) + " --out " + dir + "/d.png");
  EXPECT_EQ(result.status, c.status) << result.output;
  EXPECT_TRUE(contains(result.output, counts_text(c.counts))) << result.output;
  EXPECT_TRUE(fs::exists(dir + "/d.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Segraster, ComparedRuns,
    ::testing::Values(
        // Any index but 0 is in a run: the whole white field, with the lines and segment on it.
        Case{"TheSameScriptTwice", segment("0 0 5 0", 2), segment("0 0 5 0", 2), "", {0, 0, 317 * 237}, 0},
        // Leftwards the DDA's half pixel rounds back to the start: both light x 320 down to 316.
        Case{"MethodsAgreeLeftwards", segment("0 0 -5 0", 2), segment("0 0 -5 0", 3), "4", {0, 0, 5}, 0},
        // Upwards on the screen likewise: both light rows 240 up to 236 of column 320.
        Case{"MethodsAgreeUpwards", segment("0 0 0 5", 2), segment("0 0 0 5", 3), "4", {0, 0, 5}, 0},
        // Rightwards the DDA lights x 321-325, Bresenham's method x 320-324.
        Case{"MethodsDifferAtEachEndRightwards", segment("0 0 5 0", 2), segment("0 0 5 0", 3), "4", {1, 1, 4}, 1},
        // At 45 degrees the DDA lights (321, 240), (322, 239), (323, 238) and Bresenham's method
        // (320, 240), (321, 239), (322, 238): not one pixel in common.
        Case{"MethodsShareNothingDiagonally", segment("0 0 3 3", 2), segment("0 0 3 3", 3), "4", {3, 3, 0}, 1}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Compare, ThePictureMarksEachRunsPixelsOverTheFirstDimmed) {
  const std::string dir = fresh_dir("compare_picture");
  const auto result = rasterlab_with("compare segraster --keys " + segment("0 0 5 0", 2) + " --keys " +
                                     segment("0 0 5 0", 3) + " --ink 4 --out " + dir + "/d.png");
  ASSERT_EQ(result.status, 1) << result.output;
  IndexedPicture picture;
  ASSERT_TRUE(read_picture(dir + "/d.png", picture));
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 480);
  ASSERT_EQ(picture.palette.size(), 19u);
  const auto colour = [&](int x, int y) { return picture.palette[picture.at(x, y)]; };
  EXPECT_EQ(colour(325, 240), 0xFF4040u);  // the DDA's last pixel, the first run's only: red
  EXPECT_EQ(colour(320, 240), 0x40C0FFu);  // Bresenham's first, the second run's only: sky blue
  for (int x = 321; x <= 324; ++x) EXPECT_EQ(colour(x, 240), 0xFFFFFFu) << x;  // both: white
  // The rest is the first run's picture at a quarter of its brightness: black stays black, the
  // white field (0xFFFFFF) is 0x3F3F3F, the green line (0x00AA00) 0x002A00.
  EXPECT_EQ(colour(0, 0), 0x000000u);
  EXPECT_EQ(colour(200, 200), 0x3F3F3Fu);
  EXPECT_EQ(colour(318, 200), 0x002A00u);
  int marked = 0;
  for (std::uint8_t index : picture.pixels) marked += index >= 16 ? 1 : 0;
  EXPECT_EQ(marked, 6);
}

TEST(Compare, AMissingSnapshotNamesTheOnesThere) {
  const std::string dir = fresh_dir("compare_missing");
  const auto result = rasterlab_with(
      "compare segraster --snap drawn --keys '0 0 5 0 4{Enter}2{Enter}{snap drawn}x' --keys "
      "'0 0 5 0 4{Enter}3{Enter}{snap other}x' --out " + dir + "/d.png");
  EXPECT_EQ(result.status, 2) << result.output;
  EXPECT_TRUE(contains(result.output, "rasterlab: the second run of segraster (--keys '0 0 5 0 4{Enter}3{Enter}{snap "
                                      "other}x', exit status 0) left no snapshot 'drawn'; it left: final, other\n"))
      << result.output;
  EXPECT_FALSE(fs::exists(dir + "/d.png"));
}

TEST(Compare, PicturesOfDifferentSizesAreRefused) {
  const std::string dir = fresh_dir("compare_sizes");
  // A letter for a number ends segraster in text mode: its final snapshot is the 640 x 400 text screen.
  const auto result =
      rasterlab_with("compare segraster --keys " + segment("0 0 5 0", 2) + " --keys 'x{Enter}' --out " + dir + "/d.png");
  EXPECT_EQ(result.status, 2) << result.output;
  EXPECT_TRUE(contains(result.output, "rasterlab: the snapshots 'final' have different sizes, 640 x 480 in the first "
                                      "run and 640 x 400 in the second: only pictures of one size can be compared\n"))
      << result.output;
  EXPECT_FALSE(fs::exists(dir + "/d.png"));
}

TEST(Compare, AFailedRunGivesItsStatusAndMessage) {
  const std::string dir = fresh_dir("compare_failed");
  const auto result =
      rasterlab_with("compare segraster --keys '{snap' --keys " + segment("0 0 5 0", 2) + " --out " + dir + "/d.png");
  EXPECT_EQ(result.status, 2) << result.output;
  EXPECT_TRUE(contains(result.output, "rasterlab: the first run of segraster (--keys '{snap') failed: exit status 2\n"
                                      "rasterlab: key script: '{' at offset 0 is not closed\n"))
      << result.output;
  EXPECT_FALSE(fs::exists(dir + "/d.png"));
}

TEST(Compare, APictureThatCannotBeWrittenEndsWithFiveAndLeavesNothing) {
  const std::string dir = fresh_dir("compare_unwritable");
  const auto result = rasterlab_with("compare segraster --keys " + segment("0 0 5 0", 2) + " --keys " +
                                     segment("0 0 5 0", 3) + " --ink 4 --out " + dir + "/no/such/folder/d.png");
  EXPECT_EQ(result.status, 5) << result.output;
  EXPECT_TRUE(contains(result.output, counts_text({1, 1, 4}))) << result.output;  // counted before the write
  EXPECT_TRUE(contains(result.output, "rasterlab: cannot write " + dir + "/no/such/folder/d.png")) << result.output;
  EXPECT_TRUE(fs::is_empty(dir));
}

// Each run's snapshots and messages go into a temporary folder of its own, gone afterwards
// whether the comparison succeeded or not.
TEST(Compare, LeavesNoTemporaryFolder) {
  const std::string temporary = fresh_dir("compare_temporary");
  const std::string out = fresh_dir("compare_temporary_out") + "/d.png";
  // Pictures that agree, a run that fails, pictures of different sizes.
  const std::pair<std::string, int> seconds[] = {
      {segment("0 0 5 0", 3), 0}, {"'{snap'", 2}, {"'x{Enter}'", 2}};
  for (const auto& [second, status] : seconds) {
    const auto result = rasterlab_with("compare segraster --keys " + segment("0 0 5 0", 2) + " --keys " + second +
                                           " --out " + out,
                                       "export TMPDIR='" + temporary + "'");
    EXPECT_EQ(result.status, status) << result.output;
    EXPECT_TRUE(fs::is_empty(temporary)) << second;
  }
  // The folders are made where TMPDIR says: where there is none, no run starts.
  const auto result = rasterlab_with("compare segraster --keys a --keys b --out " + out,
                                     "export TMPDIR='" + temporary + "/none'");
  EXPECT_EQ(result.status, 5) << result.output;
  EXPECT_TRUE(contains(result.output, "rasterlab: cannot make a temporary folder for a run: "))
      << result.output;
  EXPECT_TRUE(contains(result.output, "(TMPDIR=" + temporary + "/none)\n")) << result.output;
}

}  // namespace
}  // namespace launcher
