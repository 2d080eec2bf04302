// Hostile values, one table per program: sizes, coordinates, ranges and parameters at and beyond
// the limits of what makes sense. Each run must end the way the program documents, with no fault
// report, and leave a picture that is still the program's picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pixel_art.h"
#include "programs.h"

namespace rasterlab::reliability {
namespace {

using testing::count_pixels;
using testing::load_snapshot;

struct Hostile {
  const char* name;
  std::string keys;
  int status;
};

struct Outcome {
  testing::RunResult run;
  std::string dir;
  raster::Page snap(const std::string& name) const { return load_snapshot(dir + "/" + name + ".png").page; }
};

// Runs the case and checks how it ended; the caller checks the picture.
Outcome run_case(const std::string& program, const Hostile& c) {
  Outcome out;
  out.dir = testing::fresh_dir(program + "_hostile_" + c.name);
  out.run = testing::run_program(program_path(program), {.keys = c.keys, .snapshots = out.dir});
  EXPECT_EQ(run_problem(out.run, {c.status}), "")
      << program << " " << c.name << "\n" << replay_command(program_path(program), c.keys) << "\n"
      << out.run.output.substr(0, 2000);
  return out;
}

int count_all(const raster::Page& page, int colour) {
  return page.width == 0 ? 0 : count_pixels(page, 0, 0, page.width - 1, page.height - 1, colour);
}

#define REQUIRE_PROGRAM(name) \
  if (program_path(name).empty()) GTEST_SKIP() << name << " is not built"

TEST(HostileValues, RastergridSizesAndPoints) {
  REQUIRE_PROGRAM("rastergrid");
  // Sizes of four digits end by themselves; the rest is point, key, key, polar point, key, and the
  // closing screen is snapped before its last key.
  const std::string rest = "{Enter}{Enter}5{Enter}45{Enter}{Enter}{snap closing}{Enter}";
  const Hostile cases[] = {
      {"size_0", "0{Enter}0{Enter}0{Enter}0{Enter}" + rest, 0},
      {"size_1", "1{Enter}1{Enter}0{Enter}0{Enter}" + rest, 0},
      {"size_639", "639{Enter}639{Enter}3{Enter}2{Enter}" + rest, 0},
      {"size_9999", "99999999" "3{Enter}2{Enter}" + rest, 0},
      {"point_9999", "9{Enter}7{Enter}99999999{Enter}{Enter}99999999{Enter}{snap closing}{Enter}", 0},
  };
  for (const Hostile& c : cases) {
    const Outcome out = run_case("rastergrid", c);
    const raster::Page closing = out.snap("closing");
    EXPECT_EQ(closing.width, 640) << c.name;
    EXPECT_GT(count_all(closing, 15), 0) << c.name << ": the grid";
    EXPECT_GT(count_all(closing, 10), 500) << c.name << ": the closing lines";
  }
}

TEST(HostileValues, SegrasterCoordinatesAndColours) {
  REQUIRE_PROGRAM("segraster");
  const char* values[] = {"32767 32767 -32768 -32768 4", "-32768 0 32767 0 4", "0 -32768 0 32767 4",
                          "-32767 5 32767 6 4",          "5 5 20 10 -1",       "5 5 20 10 300",
                          "32767 -32768 -32767 32767 300"};
  for (const char* v : values) {
    for (const char* method : {"1", "2", "3", "4"}) {
      const std::string name = std::string(v) + " method " + method;
      const Hostile c{name.c_str(), std::string(v) + "{Enter}" + method + "{Enter}{snap drawn}x", 0};
      const Outcome out = run_case("segraster", c);
      const raster::Page drawn = out.snap("drawn");
      EXPECT_EQ(drawn.width, 640) << name;
      EXPECT_GT(count_pixels(drawn, 160, 120, 479, 359, 15) + count_pixels(drawn, 160, 120, 479, 359, 4),
                250 * 200)
          << name << ": the white field (the segment may cross it)";
    }
  }
}

// fplot and polarplot: item 1 of the menu, the values, a snapshot of the plot, back to the menu and
// out through the exit row (Up from item 1), which ends with status 1.
TEST(HostileValues, FplotRanges) {
  REQUIRE_PROGRAM("fplot");
  struct Range {
    const char* name;
    const char* item_keys;  // Down presses to the function's row
    const char* range;
    bool refused;  // too narrow for its distance from 0: an error, a key, and the range again
  };
  const Range ranges[] = {
      {"whole_double_range_f1", "", "-1e300{Enter}1e300{Enter}", false},
      {"whole_double_range_f5", "{Down}{Down}{Down}{Down}", "-1e300{Enter}1e300{Enter}", false},
      {"one_unit_at_1e15", "", "1e15{Enter}1000000000000001{Enter}", true},
      {"tiny_range_at_0_f1", "", "0{Enter}1e-300{Enter}", false},
      {"tiny_range_at_0_f2", "{Down}", "0{Enter}1e-300{Enter}", false},
      {"tiny_range_at_0_f4", "{Down}{Down}{Down}", "0{Enter}1e-300{Enter}", false},
      {"huge_f3", "{Down}{Down}", "-1e200{Enter}1e200{Enter}", false},
  };
  for (const Range& r : ranges) {
    std::string keys = std::string(r.item_keys) + "{Enter}" + r.range;
    if (r.refused) keys += "{snap refused}x-1{Enter}1{Enter}";
    // The mark comes back on item 1 after a plot.
    keys += "{snap plot}x{Up}{Enter}";
    const Outcome out = run_case("fplot", {r.name, keys, 1});
    const raster::Page plot = out.snap("plot");
    EXPECT_EQ(plot.width, 640) << r.name << ": the plot is on the graphics screen";
    EXPECT_EQ(plot.height, 480) << r.name;
  }
}

TEST(HostileValues, PolarplotParameters) {
  REQUIRE_PROGRAM("polarplot");
  struct Parameters {
    const char* name;
    const char* values;
    int status;
  };
  const Parameters cases[] = {
      {"a_1e300", "1e300{Enter}1{Enter}", 1},
      {"b_1e300", "1{Enter}1e300{Enter}", 1},
      {"both_1e300", "1e300{Enter}-1e300{Enter}", 1},
      {"beyond_double", "1e999{Enter}-1e999{Enter}", 1},
      {"a_not_a_number", "nan{Enter}", 106},
      {"b_not_a_number", "1{Enter}inf{Enter}", 106},
  };
  for (const Parameters& p : cases) {
    const std::string keys = std::string("{Enter}") + p.values + "{snap plot}x{Up}{Enter}";
    const Outcome out = run_case("polarplot", {p.name, keys, p.status});
    if (p.status == 106) continue;
    const raster::Page plot = out.snap("plot");
    EXPECT_EQ(plot.width, 640) << p.name;
    EXPECT_EQ(plot.height, 480) << p.name;
  }
}

TEST(HostileValues, CurveplotRanges) {
  REQUIRE_PROGRAM("curveplot");
  // Range, K and M, a key, a and b of the polar curve, then a snapshot of the curve and the key
  // that ends the program.
  const Hostile cases[] = {
      {"zero_range", "2 2{Enter}1 1{Enter}x1 1{Enter}", 0},
      {"negative_range", "5 -5{Enter}1 1{Enter}x1 1{Enter}", 0},
      {"k_zero", "-5 5{Enter}0 1{Enter}x1 1{Enter}", 0},
      {"range_1e30", "-1e30 1e30{Enter}1 1{Enter}x1 1{Enter}", 0},
      {"range_1e39_asked_again", "-1e39 1e39{Enter}-1 1{Enter}1 1{Enter}x1 1{Enter}", 0},
      {"tiny_range_1e-30", "0 1e-30{Enter}1 1{Enter}x1 1{Enter}", 0},
      {"tiny_values_both_ends", "-1e-30 1e-30{Enter}1e-30 1e-30{Enter}x1e-30 1e-30{Enter}", 0},
      {"words_asked_again", "abc{Enter}-1 1{Enter}nan 1{Enter}1 1{Enter}x{Enter}1 1{Enter}", 0},
  };
  for (const Hostile& h : cases) {
    Hostile c = h;
    c.keys += "{snap polar}x";
    const Outcome out = run_case("curveplot", c);
    const raster::Page polar = out.snap("polar");
    EXPECT_EQ(polar.width, 640) << c.name;
  }
}

TEST(HostileValues, SurfviewScaling) {
  REQUIRE_PROGRAM("surfview");
  const Hostile cases[] = {
      {"enlarge_500", std::string(500, '1') + "{wait 5}x{wait 5}{snap view}{Esc}", 0},
      {"shrink_500", std::string(500, '2') + "{wait 5}x{wait 5}{snap view}{Esc}", 0},
      {"both_500", std::string(500, '1') + std::string(500, '2') + "{wait 5}x{wait 5}{snap view}{Esc}", 0},
  };
  for (const Hostile& c : cases) {
    const Outcome out = run_case("surfview", c);
    const raster::Page view = out.snap("view");
    EXPECT_EQ(view.width, 640) << c.name;
    EXPECT_GT(count_pixels(view, 236, 317, 639, 344, 10), 100) << c.name << ": the key help";
  }
}

}  // namespace
}  // namespace rasterlab::reliability
