// segraster run headless from the typed values to the waiting picture, checked pixel by pixel.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "pixel_art.h"
#include "program_run.h"
#include "whole_run.h"

namespace {

using rasterlab::testing::all_pixels;
using rasterlab::testing::art_of;
using rasterlab::testing::count_pixels;
using rasterlab::testing::load_snapshot;
using rasterlab::testing::pixels_match;
using rasterlab::testing::RunResult;
using rasterlab::testing::Snapshot;

// One run: the values typed (then Enter), the method on a line of its own, a snapshot of the
// drawn screen and a key to end the wait.
using rasterlab::testing::ProgramRun;

// The values must be exactly five integers, since a missing one would make the program take the
// method as a segment value. The "prompts" snapshot is taken before the method is typed, "drawn"
// after plotting, and the closing x ends the wait for a key.
ProgramRun run_segraster(const std::string& name, const std::string& values, const std::string& method) {
  return rasterlab::testing::run_whole(SEGRASTER_PATH, "segraster_" + name,
                                       values + "{Enter}{snap prompts}" + method + "{Enter}{snap drawn}x");
}

// Black outside the field (160, 120)-(476, 356); green centre lines in column 318 and row 238.
::testing::AssertionResult backdrop_around_field(const rasterlab::raster::Page& page) {
  // Each group is left, top, right, bottom, inclusive. The edges follow from DrawField: a = 639 /
  // 4 = 159 and b = 479 / 4 = 119, so c = 477 and d = 357, and the bar covers 160 to 476 by 120 to
  // 356. The four bands frame it without overlapping.
  for (auto r : {std::array{0, 0, 639, 119}, {0, 357, 639, 479}, {0, 120, 159, 356}, {477, 120, 639, 356}}) {
    if (auto ok = all_pixels(page, r[0], r[1], r[2], r[3], 0); !ok) return ok;
  }
  // Column 318 is 160 + Round(316 / 2.0) and row 238 is 120 + Round(236 / 2.0). A visible segment
  // crossing either line would fail these checks, so callers keep theirs clear of both.
  if (auto ok = all_pixels(page, 318, 120, 318, 356, 2); !ok) return ok;
  return all_pixels(page, 160, 238, 476, 238, 2);
}

// The white quarters of the field between the centre lines.
::testing::AssertionResult white_field(const rasterlab::raster::Page& page) {
  // The centre lines are left out here and checked by backdrop_around_field. A single visible
  // segment pixel in the field makes this fail, so it suits only runs that should leave the white
  // untouched.
  for (auto r : {std::array{160, 120, 317, 237}, {319, 120, 476, 237}, {160, 239, 317, 356}, {319, 239, 476, 356}}) {
    if (auto ok = all_pixels(page, r[0], r[1], r[2], r[3], 15); !ok) return ok;
  }
  return ::testing::AssertionSuccess();
}

TEST(Segraster, UnknownMethodDrawsTheFieldAloneAndLeavesGraphicsOpen) {
  // Method 7 reaches the default branch of draw_segment, so the values are read but nothing is
  // plotted.
  const ProgramRun run = run_segraster("unknown", "0 0 3 1 4", "7");
  EXPECT_EQ(run.result.status, 0) << run.result.output;
  const auto page = run.picture("drawn").page;
  ASSERT_EQ(page.width, 640);
  ASSERT_EQ(page.height, 480);
  EXPECT_TRUE(backdrop_around_field(page));
  EXPECT_TRUE(white_field(page));
  const auto final_screen = load_snapshot(run.dir + "/final.png").page;
  // A text screen would be 400 rows high, so 480 shows that graphics mode was not closed. The
  // pixel comparison below also shows that the final key changed nothing.
  EXPECT_EQ(final_screen.height, 480) << "the program ends in graphics mode";
  EXPECT_EQ(final_screen.pixels, page.pixels);
}

TEST(Segraster, FiveValuesOnOneLineThenBresenham) {
  // With five values on the first line, the four later reads find theirs waiting, so their prompts
  // follow one another with no typed text between them.
  const ProgramRun run = run_segraster("one_line", "5 5 20 10 4", "3");
  EXPECT_EQ(run.result.status, 0) << run.result.output;
  EXPECT_EQ(rasterlab::testing::read_file(run.dir + "/prompts.txt"),
            "Ведите начало отpезка по х\n"
            "5 5 20 10 4\n"
            "Ведите начало отpезка по y\n"
            "Ведите конец отpезка по х\n"
            "Ведите конец отpезка по y\n"
            "Ведите цвет отpезка\n"
            "каким методом будем делать\n"
            "1 - пошаговый, 2 - ЦДА, 3 - Брозенхем\n" +
                std::string(17, '\n'));  // the other rows of the 25 are blank
  // With deltas 15 and 5, e starts at -5 and the row changes after the second pixel, then after
  // every third. That gives two pixels in row 235, three in each of rows 234 to 231 and one in row
  // 230. The art has a white margin, so a plotted end at (340, 230) would show.
  const auto page = run.picture("drawn").page;
  EXPECT_TRUE(backdrop_around_field(page));
  // Screen (325, 235) to (340, 230): 15 pixels, the end itself not plotted.
  EXPECT_TRUE(pixels_match(page, 324, 229,
                           {"fffffffffffffffff",
                            "fffffffffffffff4f",
                            "ffffffffffff444ff",
                            "fffffffff444fffff",
                            "ffffff444ffffffff",
                            "fff444fffffffffff",
                            "f44ffffffffffffff",
                            "fffffffffffffffff"}));
  // The art covers only the segment's surroundings; this total rules out pixels of the colour
  // elsewhere.
  EXPECT_EQ(count_pixels(page, 0, 0, 639, 479, 4), 15);
}

TEST(Segraster, KeepsTheLowBitsOfTypedValues) {
  // 65541 and -65531 keep 5, colour 260 keeps 4, method 65539 keeps 3.
  const ProgramRun wrapped = run_segraster("low_bits", "65541 -65531 20 10 260", "65539");
  // The reference run types the reduced values directly: 65541 - 65536 = 5, -65531 + 65536 = 5,
  // 260 - 256 = 4 and 65539 - 65536 = 3. Equal pictures then prove the reduction for coordinates,
  // colour and method together.
  const ProgramRun plain = run_segraster("low_bits_plain", "5 5 20 10 4", "3");
  EXPECT_EQ(wrapped.result.status, 0) << wrapped.result.output;
  EXPECT_EQ(wrapped.picture("drawn").page.pixels, plain.picture("drawn").page.pixels);
}

TEST(Segraster, StepMethodPointLightsTheOriginNotTheCrossing) {
  const ProgramRun run = run_segraster("point", "0 0 0 0 4", "1");
  EXPECT_EQ(run.result.status, 0) << run.result.output;
  const auto page = run.picture("drawn").page;
  // The art starts at (317, 237), so the green crossing is at (318, 238) and the point at (320,
  // 240). They differ because the origin is fixed while the centre lines are computed from the
  // field.
  EXPECT_TRUE(pixels_match(page, 317, 237, {"f2fff", "22222", "f2fff", "f2f4f", "f2fff"}));
  EXPECT_EQ(count_pixels(page, 0, 0, 639, 479, 4), 1);
}

TEST(Segraster, DdaMethod) {
  const ProgramRun run = run_segraster("dda", "0 0 3 1 4", "2");
  EXPECT_EQ(run.result.status, 0) << run.result.output;
  const auto page = run.picture("drawn").page;
  // x starts at 320.5 and y at 239.5, which round to (321, 240). The next two pixels are (322,
  // 239) and (323, 239), so the start at (320, 240) stays white.
  EXPECT_TRUE(pixels_match(page, 320, 239, {"ff44", "f4ff"}));
  EXPECT_EQ(count_pixels(page, 0, 0, 639, 479, 4), 3);
}

TEST(Segraster, MethodFourDrawsTheStepMethodOverTheTwoSidedOne) {
  const ProgramRun run = run_segraster("method4", "0 0 4 1 4", "4");
  EXPECT_EQ(run.result.status, 0) << run.result.output;
  const auto page = run.picture("drawn").page;
  // Both walks of the two-sided method round to the step method's rows here, so the second drawing
  // covers the green completely and five pixels of colour 4 remain.
  EXPECT_TRUE(pixels_match(page, 320, 239, {"fff44", "444ff"}));
  EXPECT_EQ(count_pixels(page, 0, 0, 639, 479, 4), 5);
  EXPECT_TRUE(backdrop_around_field(page));
}

TEST(Segraster, VerticalSegmentWritesErrorOnceUnderTheStepMethod) {
  const ProgramRun run = run_segraster("vertical1", "0 0 0 5 4", "1");
  EXPECT_EQ(run.result.status, 0) << run.result.output;
  const auto page = run.picture("drawn").page;
  EXPECT_GT(count_pixels(page, 0, 0, 39, 7, 2), 10);
  // The centre lines begin at row 120, so green above it can only be text; equal counts mean there
  // is one "error" and no more.
  EXPECT_EQ(count_pixels(page, 0, 0, 639, 119, 2), count_pixels(page, 0, 0, 39, 7, 2));
  // The typed colour must not appear: the text takes the green left by DrawField.
  EXPECT_EQ(count_pixels(page, 0, 0, 639, 479, 4), 0);
  EXPECT_TRUE(white_field(page));
}

TEST(Segraster, VerticalSegmentWritesErrorTwiceInGreenUnderMethodFour) {
  const ProgramRun run = run_segraster("vertical4", "0 0 0 5 4", "4");
  EXPECT_EQ(run.result.status, 0) << run.result.output;
  const auto page = run.picture("drawn").page;
  const int first = count_pixels(page, 0, 0, 39, 7, 2);
  EXPECT_GT(first, 10);
  // Each of the two methods writes its own "error", and the first moves the position 40 pixels
  // right, so the second is an identical copy beside it.
  EXPECT_EQ(art_of(page, 40, 0, 40, 8), art_of(page, 0, 0, 40, 8));
  EXPECT_EQ(count_pixels(page, 0, 0, 639, 119, 2), 2 * first);
  EXPECT_EQ(count_pixels(page, 0, 0, 639, 479, 4), 0);
  EXPECT_TRUE(white_field(page));
}

TEST(Segraster, WhiteIsInvisibleOnTheField) {
  // The segment runs from (325, 235) to (360, 220), inside the upper right quarter, so it crosses
  // no green line where white would show.
  const ProgramRun run = run_segraster("white", "5 5 40 20 15", "3");
  EXPECT_EQ(run.result.status, 0) << run.result.output;
  const auto page = run.picture("drawn").page;
  EXPECT_TRUE(backdrop_around_field(page));
  EXPECT_TRUE(white_field(page));
}

TEST(Segraster, BlackShowsOnTheFieldOnlyAndColourContinuesBeyondIt) {
  // Screen columns 470 to 490 in row 240; the field ends at column 476.
  const ProgramRun black = run_segraster("black", "150 0 170 0 0", "1");
  EXPECT_EQ(black.result.status, 0) << black.result.output;
  const auto black_page = black.picture("drawn").page;
  // The segment's last 14 pixels, columns 477 to 490, are black on black, so the surroundings
  // still pass as untouched.
  EXPECT_TRUE(backdrop_around_field(black_page));
  EXPECT_TRUE(all_pixels(black_page, 470, 240, 476, 240, 0));
  // Columns 470 to 476 make seven pixels, the only black ones in the field.
  EXPECT_EQ(count_pixels(black_page, 160, 120, 476, 356, 0), 7);

  const ProgramRun red = run_segraster("beyond", "150 0 170 0 4", "1");
  const auto red_page = red.picture("drawn").page;
  EXPECT_TRUE(all_pixels(red_page, 470, 240, 490, 240, 4));
  // Both ends are plotted by the step method, so columns 470 to 490 give 21 pixels.
  EXPECT_EQ(count_pixels(red_page, 0, 0, 639, 479, 4), 21);
}

TEST(Segraster, ColourMinusOneIsKeptAs255AndDrawsWhite) {
  const ProgramRun run = run_segraster("minus_one", "150 0 170 0 -1", "1");
  EXPECT_EQ(run.result.status, 0) << run.result.output;
  // Only the columns beyond the field are checked, because white on the white field would prove
  // nothing.
  EXPECT_TRUE(all_pixels(run.picture("drawn").page, 477, 240, 490, 240, 15));
}

TEST(Segraster, WaitsForAKeyAfterDrawing) {
  const std::string dir = rasterlab::testing::fresh_dir("segraster_wait");
  // The script lacks the final key that run_segraster supplies, so the program is still polling
  // when the keys run out.
  const RunResult result =
      rasterlab::testing::run_program(SEGRASTER_PATH, {.keys = "0 0 0 0 4{Enter}1{Enter}", .snapshots = dir});
  EXPECT_EQ(result.status, 3) << "the key script ran out while the program waited: " << result.output;
  // The lit origin pixel shows that drawing was finished before the wait began.
  EXPECT_EQ(load_snapshot(dir + "/final.png").page.at(320, 240), 4);
}

TEST(Segraster, TextThatIsNotAnIntegerEndsWith106) {
  // The bad text is met at the first read, at the third after two good values, and at the method.
  // The last shows that 1.5 is rejected rather than cut to 1.
  for (const char* keys : {"abc{Enter}", "5 5 2x{Enter}", "0 0 1 1 4{Enter}1.5{Enter}"}) {
    const RunResult result = rasterlab::testing::run_program(SEGRASTER_PATH, {.keys = keys});
    EXPECT_EQ(result.status, 106) << keys << ": " << result.output;
    EXPECT_NE(result.output.find("106"), std::string::npos) << keys << ": " << result.output;
  }
}

TEST(Segraster, EndsWithStatusOneAndNoMessageWhenGraphicsCannotOpen) {
  // Asked for a window where there is no display, the platform falls back to a text terminal,
  // on which graphics mode cannot open.
  const RunResult result = rasterlab::testing::run_program(
      SEGRASTER_PATH, {.input = "0 0 0 0 4\n1\n",
                       .env = {{"RASTERLAB_DISPLAY", "window"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}});
  // The status comes from InitGraphics, which exits before DrawField runs.
  EXPECT_EQ(result.status, 1) << result.output;
  const std::string menu = "1 - пошаговый, 2 - ЦДА, 3 - Брозенхем";
  const auto menu_at = result.output.find(menu);
  ASSERT_NE(menu_at, std::string::npos) << result.output;
  // The search starts past the menu, whose own text would otherwise match. The echoed method
  // digit, line ends and blanks are allowed; any other character counts as an unexpected message.
  EXPECT_EQ(result.output.find_first_not_of("1\r\n ", menu_at + menu.size()), std::string::npos)
      << "printed after the menu: " << result.output.substr(menu_at + menu.size());
}

}  // namespace
