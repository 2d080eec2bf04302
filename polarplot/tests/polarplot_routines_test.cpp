// polarplot's routines called directly: the curve table and the point in plot coordinates.
#include <gtest/gtest.h>
#include <rasterlab/graphics.h>

#include <cmath>
#include <numbers>
#include <string>

#include "in_process.h"
#include "pixel_art.h"
#include "polarplot.h"

namespace {

using std::numbers::pi;

// One row of the radius table: curve n at angle phi, in radians, must give r. The name becomes the
// test's suffix, so it has to be unique and made of letters, digits and underscores.
struct CurveCase {
  const char* name;
  int n;
  double phi;
  double r;
};

class CurveTable : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveTable, ComputesTheTabledRadius) {
  const CurveCase& c = GetParam();
  // The tolerance is needed because fractions of pi are not exact in a double: sin(5 * (pi / 5))
  // comes out as a tiny non-zero number.
  EXPECT_NEAR(polarplot::EvalCurve(c.phi, c.n), c.r, 1e-12);
}

// Values worked out by hand: the petal tips and zeros of the roses, the limacon's extremes.
INSTANTIATE_TEST_SUITE_P(
    Values, CurveTable,
    ::testing::Values(CurveCase{"rose5_tip", 1, pi / 10, 1}, CurveCase{"rose5_zero", 1, pi / 5, 0},
                      CurveCase{"rose5_negative", 1, 3 * pi / 10, -1},
                      CurveCase{"rose6_tip", 2, pi / 12, 1}, CurveCase{"rose8_tip", 3, pi / 16, 1},
                      CurveCase{"rose8_negative", 3, 3 * pi / 16, -1},
                      CurveCase{"limacon_at_0", 4, 0, 3}, CurveCase{"limacon_at_pi", 4, pi, -1},
                      CurveCase{"limacon_at_half_pi", 4, pi / 2, 1},
                      CurveCase{"sine_lobe_top", 5, pi / 4, 2}, CurveCase{"sine_lobe_zero", 5, 3 * pi / 4, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// ScreenPoint draws on the current graphics page, so graphics is opened once for the suite and the
// page is cleared before each test.
class ScreenPointTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(rasterlab::testing::open_headless_graphics(9, 2), grOk); }
  void SetUp() override { cleardevice(); }
};

TEST_F(ScreenPointTest, SetsOneLightGreyPixelAboutTheCentreWithYUpwards) {
  polarplot::ScreenPoint(2, 1);    // pixel (322, 239)
  polarplot::ScreenPoint(-1, -2);  // pixel (319, 242)
  // The pattern's top left corner is pixel (318, 238), so (322, 239) is its second row, fifth
  // column, and (319, 242) its fifth row, second column. The dots also check that neighbouring
  // pixels stay background.
  EXPECT_TRUE(rasterlab::testing::pixels_match(rasterlab::testing::active_page(), 318, 238,
                                               {".....",
                                                "....7",
                                                ".....",
                                                ".....",
                                                ".7...",
                                                "....."}));
}

}  // namespace
