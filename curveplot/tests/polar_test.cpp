// The polar curve r = sin(b*fi) at the angle a*fi, drawn in-process: the rows and columns it
// reaches and how many points it takes.
#include <gtest/gtest.h>
#include <rasterlab/graphics.h>

#include <string>

#include "curveplot.h"
#include "in_process.h"
#include "pixel_art.h"

namespace {

using rasterlab::testing::active_page;
using rasterlab::testing::count_pixels;

struct Box {
  int left = 10000, top = 10000, right = -1, bottom = -1;
  bool operator==(const Box&) const = default;
};

// The smallest rectangle holding every pixel of the colour.
Box bounds_of(int colour) {
  Box box;
  const auto& page = active_page();
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      if (page.at(x, y) != colour) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
  }
  return box;
}

void PrintTo(const Box& b, std::ostream* os) { *os << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")"; }

class Polar : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rasterlab::testing::open_headless_graphics(9, 2), grOk);
    rasterlab::testing::drop_keys();
  }
  static void plot(const char* a_and_b) {
    rasterlab::testing::type_keys(std::string(a_and_b) + "{Enter}");
    PlGraphic(Rpol);
  }
};

TEST_F(Polar, UnitParametersTraceAnEllipseBelowTheCentre) {
  // x = 319 + 319 sin fi cos fi spans 159.5 ... 478.5, y = 239 + 239 sin^2 fi spans 239 ... 478.
  plot("1 1");
  EXPECT_EQ(bounds_of(10), (Box{159, 239, 478, 478}));
  EXPECT_EQ(active_page().at(319, 239), 10);  // the top touches the centre (fi = 0 and pi)
  EXPECT_EQ(active_page().at(319, 478), 10);  // the bottom at fi = pi/2
  EXPECT_EQ(active_page().at(319, 300), 0);   // only the outline, nothing inside
  EXPECT_EQ(getbkcolor(), 9);
}

TEST_F(Polar, ZeroBPutsEveryPointOnTheCentre) {
  plot("3 0");
  EXPECT_EQ(count_pixels(active_page(), 0, 0, 639, 479, 10), 1);
  EXPECT_EQ(active_page().at(319, 239), 10);
}

TEST_F(Polar, ZeroAPutsEveryPointOnTheCentreRow) {
  // x = 319 + 319 sin fi covers every column from 0 to 638.
  plot("0 1");
  EXPECT_EQ(bounds_of(10), (Box{0, 239, 638, 239}));
  EXPECT_EQ(count_pixels(active_page(), 0, 239, 639, 239, 10), 639);
}

int calls = 0;
float Counting_Rpol(float fi, float b) {
  ++calls;
  return Rpol(fi, b);
}

TEST_F(Polar, SingleAngleStepsTake30011PointsToPass2Pi) {
  calls = 0;
  rasterlab::testing::type_keys("1 1{Enter}");
  PlGraphic(Counting_Rpol);
  EXPECT_EQ(calls, 2 * 30011);  // the radius is asked for x and for y at every point
}

}  // namespace
