// The whole program headless: range prompt, parameter prompt, Cartesian plot, polar prompt and
// polar curve, seen through snapshots; odd input that must still end normally; no graphics.
#include <gtest/gtest.h>

#include <string>

#include "pixel_art.h"
#include "program_run.h"
#include "whole_run.h"

namespace {

using rasterlab::testing::count_pixels;
using rasterlab::testing::load_snapshot;
using rasterlab::testing::Snapshot;

constexpr std::uint32_t kBlue = 0x0000AA, kLightBlue = 0x5555FF, kBlack = 0x000000;

std::uint32_t rgb(const Snapshot& s, int entry) { return s.palette[static_cast<std::size_t>(entry)]; }

class Program : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = rasterlab::testing::fresh_dir("curveplot_run");
    result_ = rasterlab::testing::run_program(
        CURVEPLOT_PATH, {.keys = "{snap range}-5 5{Enter}{snap params}1{Enter}{snap mprompt}1{Enter}{snap plot}x"
                                 "{snap polarprompt}1 1{Enter}{snap polar}x",
                         .snapshots = dir_});
  }
  static Snapshot snap(const std::string& name) { return load_snapshot(dir_ + "/" + name + ".png"); }
  static inline std::string dir_;
  static inline rasterlab::testing::RunResult result_;
};

TEST_F(Program, EndsNormallyAfterTheSecondKey) { EXPECT_EQ(result_.status, 0) << result_.output; }

TEST_F(Program, RangePromptIsOnBlueRightOfTheCaption) {
  const Snapshot s = snap("range");
  ASSERT_EQ(s.page.width, 640);
  ASSERT_EQ(s.page.height, 480);
  EXPECT_EQ(rgb(s, 0), kBlue);
  EXPECT_GT(count_pixels(s.page, 20, 20, 243, 27, 10), 100);  // the caption, 28 characters of 8 x 8
  EXPECT_EQ(count_pixels(s.page, 244, 0, 639, 479, 10), 0);
  EXPECT_GT(count_pixels(s.page, 272, 16, 311, 31, 7), 30);   // "Xmin=" in cells 35-39 of row 2
  EXPECT_EQ(count_pixels(s.page, 352, 16, 639, 31, 7), 0);    // "Xmax=" not yet
}

TEST_F(Program, ParameterPromptsFollowTheirCaptions) {
  const Snapshot k = snap("params"), m = snap("mprompt");
  EXPECT_EQ(rgb(k, 0), kBlue);
  EXPECT_GT(count_pixels(k.page, 20, 20, 124, 27, 10), 50);   // Y=K*x*cos(M*x
  EXPECT_GT(count_pixels(k.page, 20, 50, 171, 57, 10), 50);   // the K caption
  EXPECT_GT(count_pixels(k.page, 232, 48, 247, 63, 7), 10);   // "K=" in cells 30-31 of row 4
  EXPECT_EQ(count_pixels(k.page, 0, 64, 639, 479, 10), 0);    // the M caption not yet
  EXPECT_GT(count_pixels(m.page, 20, 70, 171, 77, 10), 50);   // the M caption
  EXPECT_GT(count_pixels(m.page, 232, 64, 247, 79, 7), 10);   // "M=" in row 5
  EXPECT_GT(count_pixels(m.page, 248, 48, 255, 63, 7), 3);    // the echo of K's 1
}

TEST_F(Program, CartesianPlotHasWhiteFieldBlackLinesAndTheVerticalAxis) {
  const Snapshot s = snap("plot");
  EXPECT_EQ(rgb(s, 0), kLightBlue);
  EXPECT_EQ(rgb(s, 1), kBlack);
  EXPECT_EQ(s.page.at(334, 100), 4);  // x over -10 ... 10: the axis at column 334
  EXPECT_EQ(s.page.at(50, 200), 1);   // the frame
  EXPECT_EQ(s.page.at(5, 5), 0);
  EXPECT_GT(count_pixels(s.page, 51, 11, 618, 448, 15), 200000);
  EXPECT_GT(count_pixels(s.page, 51, 11, 618, 448, 1), 500);  // the curve
  EXPECT_GT(count_pixels(s.page, 0, 460, 639, 479, 1), 20);   // the x labels
}

TEST_F(Program, PolarPromptAndCurveAreOnLightBlue) {
  const Snapshot p = snap("polarprompt"), c = snap("polar");
  EXPECT_EQ(rgb(p, 0), kLightBlue);
  EXPECT_GT(count_pixels(p.page, 20, 20, 291, 27, 10), 100);  // the caption, 34 characters
  EXPECT_GT(count_pixels(p.page, 312, 16, 327, 31, 7), 10);   // "a=" in cells 40-41 of row 2
  EXPECT_EQ(count_pixels(p.page, 0, 32, 639, 479, 0), 640 * 448);  // nothing of the plot left
  EXPECT_EQ(count_pixels(c.page, 0, 0, 639, 238, 10), 0);
  EXPECT_GT(count_pixels(c.page, 159, 239, 478, 478, 10), 500);
  EXPECT_EQ(count_pixels(c.page, 0, 0, 639, 479, 7), 0);  // the prompts were cleared
}

TEST_F(Program, ClosesGraphicsAtTheEnd) {
  const Snapshot s = snap("final");
  EXPECT_EQ(s.page.height, 400);  // the text screen
}

// Input a user may well type: empty ranges, all samples equal, words, backwards ranges. Each run
// must reach the polar plot and end with status 0.
struct OddInput {
  std::string name;
  std::string keys;
};

void PrintTo(const OddInput& c, std::ostream* os) { *os << c.name; }

class OddInputs : public ::testing::TestWithParam<OddInput> {};

TEST_P(OddInputs, EndNormally) {
  const std::string dir = rasterlab::testing::fresh_dir("curveplot_odd_" + GetParam().name);
  const auto result = rasterlab::testing::run_program(CURVEPLOT_PATH, {.keys = GetParam().keys + "{snap polar}x", .snapshots = dir});
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_GT(count_pixels(load_snapshot(dir + "/polar.png").page, 0, 0, 639, 479, 10), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, OddInputs,
    ::testing::Values(OddInput{"EqualEnds", "3 3{Enter}1 1{Enter}x1 1{Enter}"},
                      OddInput{"ZeroK", "0 7{Enter}0 1{Enter}x1 1{Enter}"},
                      OddInput{"BackwardsRange", "7 0.5{Enter}1 1{Enter}x1 1{Enter}"},
                      OddInput{"ZeroRangeZeroK", "0 0{Enter}0 0{Enter}x0 0{Enter}"},
                      OddInput{"WordsAskedAgain", "abc{Enter}1 x{Enter}2{Enter}K{Enter}1 1{Enter}xa{Enter}1 1{Enter}"},
                      OddInput{"HugeAndTiny", "-1e18 1e18{Enter}1e18 1e-18{Enter}x1e18 1e18{Enter}"},
                      OddInput{"FarFromZeroNarrow", "100000000 100000001{Enter}1 1{Enter}x1 1{Enter}"},
                      OddInput{"TinyValues", "0 1e-30{Enter}1e-18 1{Enter}x1 1{Enter}"}),
    [](const auto& test) { return test.param.name; });

// Console cell (c, r) covers pixels 8(c - 1) ... 8c - 1 across and 16(r - 1) ... 16r - 1 down.
int text_pixels(const Snapshot& s, int first_column, int last_column, int row) {
  return count_pixels(s.page, 8 * (first_column - 1), 16 * (row - 1), 8 * last_column - 1, 16 * row - 1, 7);
}

using rasterlab::testing::ProgramRun;

ProgramRun run_curveplot(const std::string& name, const std::string& keys) {
  return rasterlab::testing::run_whole(CURVEPLOT_PATH, "curveplot_" + name, keys);
}

// "Up" for "{Up}".
std::string KeyName(const std::string& key) { return key.substr(1, key.size() - 2); }

class ExtendedKeyAtTheFirstWait : public ::testing::TestWithParam<const char*> {};

TEST_P(ExtendedKeyAtTheFirstWait, IsTakenWholeAndTypesNothingAtThePolarPrompt) {
  const ProgramRun run = run_curveplot("wait_" + KeyName(GetParam()),
                                std::string("-5 5{Enter}1 1{Enter}") + GetParam() +
                                    "{snap polarprompt}1 1{Enter}{snap polar}{Down}");
  EXPECT_EQ(run.result.status, 0) << run.result.output;
  const Snapshot prompt = run.picture("polarprompt");
  EXPECT_GT(text_pixels(prompt, 40, 41, 2), 10);   // "a="
  EXPECT_EQ(text_pixels(prompt, 42, 80, 2), 0);    // and nothing typed after it
  EXPECT_GT(count_pixels(run.picture("polar").page, 159, 239, 478, 478, 10), 500);  // a = b = 1
}

INSTANTIATE_TEST_SUITE_P(Keys, ExtendedKeyAtTheFirstWait,
                         ::testing::Values("{Up}", "{Down}", "{Left}", "{Right}", "{Home}", "{PgDn}", "{Del}", "{F1}",
                                           "{F10}"),
                         [](const auto& test) { return KeyName(test.param); });

TEST(LargeValues, RangeBeyondOneQuintillionIsPlotted) {
  const ProgramRun run = run_curveplot("range_1e19", "-1e19 1e19{Enter}{snap params}1 1{Enter}{snap plot}x1 1{Enter}x");
  EXPECT_EQ(run.result.status, 0) << run.result.output;
  EXPECT_GT(count_pixels(run.picture("params").page, 20, 50, 171, 57, 10), 50);  // on to the K caption
  const Snapshot plot = run.picture("plot");
  EXPECT_EQ(rgb(plot, 0), kLightBlue);
  EXPECT_GT(count_pixels(plot.page, 0, 460, 639, 479, 1), 20);  // the x labels
}

struct Refusal {
  std::string name;
  std::string range;
};
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RefusedRange : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedRange, IsBlankedAndAskedAgainBelowALineSayingWhy) {
  const ProgramRun run = run_curveplot("refused_" + GetParam().name, GetParam().range +
                                                                  "{Enter}{snap refused}-5 5{Enter}{snap params}1 "
                                                                  "1{Enter}x1 1{Enter}x");
  EXPECT_EQ(run.result.status, 0) << run.result.output;
  const Snapshot refused = run.picture("refused");
  EXPECT_GT(text_pixels(refused, 35, 39, 2), 30);  // "Xmin="
  EXPECT_EQ(text_pixels(refused, 40, 44, 2), 0);   // its entry blanked
  EXPECT_EQ(text_pixels(refused, 50, 80, 2), 0);   // and the other one
  EXPECT_EQ(text_pixels(refused, 1, 2, 4), 0);
  EXPECT_GT(text_pixels(refused, 3, 60, 4), 300);  // the line saying why, from column 3
  EXPECT_EQ(count_pixels(refused.page, 0, 64, 639, 479, 7), 0);
  EXPECT_GT(count_pixels(run.picture("params").page, 20, 50, 171, 57, 10), 50);  // -5 5 was taken
}

INSTANTIATE_TEST_SUITE_P(Ranges, RefusedRange,
                         ::testing::Values(Refusal{"infinite_end", "1e39 5"},
                                           Refusal{"both_ends_infinite", "-1e39 1e39"},
                                           Refusal{"too_narrow_for_its_pixels", "0 1e-37"}),
                         [](const auto& test) { return test.param.name; });

TEST(RefusedParameters, SamplesBeyondSinglePrecisionAreAskedForAgain) {
  // K = M = 1e38 over -10 ... 10: K*x*cos(M*x) passes 3.4e38 wherever |x cos(Mx)| > 3.4.
  const ProgramRun run = run_curveplot("refused_k_m", "-5 5{Enter}1e38 1e38{Enter}{snap refused}1 1{Enter}{snap plot}x1 1{Enter}x");
  EXPECT_EQ(run.result.status, 0) << run.result.output;
  const Snapshot refused = run.picture("refused");
  EXPECT_EQ(rgb(refused, 0), kBlue);  // still the parameter screen
  EXPECT_GT(text_pixels(refused, 30, 31, 4), 10);  // "K="
  EXPECT_EQ(text_pixels(refused, 32, 80, 4), 0);   // both entries blanked
  EXPECT_GT(text_pixels(refused, 30, 31, 5), 10);  // "M="
  EXPECT_EQ(text_pixels(refused, 32, 80, 5), 0);
  EXPECT_GT(text_pixels(refused, 3, 60, 7), 300);  // the line saying why
  EXPECT_GT(count_pixels(run.picture("plot").page, 51, 11, 618, 448, 1), 500);  // then 1 1 is plotted
}

TEST(RefusedParameters, AnInfiniteAngleFactorIsAskedForAgain) {
  const ProgramRun run = run_curveplot("refused_a", "-5 5{Enter}1 1{Enter}x1e39 1{Enter}{snap refused}1 1{Enter}{snap polar}x");
  EXPECT_EQ(run.result.status, 0) << run.result.output;
  const Snapshot refused = run.picture("refused");
  EXPECT_EQ(text_pixels(refused, 42, 49, 2), 0);
  EXPECT_EQ(text_pixels(refused, 52, 80, 2), 0);
  EXPECT_GT(text_pixels(refused, 3, 60, 4), 300);
  EXPECT_GT(count_pixels(run.picture("polar").page, 159, 239, 478, 478, 10), 500);
}

TEST(NoGraphics, ReportsTheErrorWaitsForAKeyAndEndsWithStatusOne) {
  // Asked for a window where none can open, the platform falls back to a text terminal, where
  // graphics mode cannot be had; the awaited key comes from standard input.
  const auto result = rasterlab::testing::run_program(
      CURVEPLOT_PATH,
      {.input = "\n", .env = {{"RASTERLAB_DISPLAY", "window"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}});
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_NE(result.output.find("\nGraphics error No graphics display available"), std::string::npos) << result.output;
}

}  // namespace
