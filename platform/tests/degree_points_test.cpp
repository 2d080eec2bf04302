// A pie slice's end points come from the cosine and sine of its angles: kept once worked out,
// they must be exactly what the platform's functions give, for angles kept and beyond, asked for
// the first time and again.
#include <gtest/gtest.h>
#include <rasterlab/maths.h>

#include <climits>

#include "graphics/degree_points.h"

namespace {

TEST(DegreePoints, ExactlyThePlatformsCosineAndSine) {
  for (const int angle : {0, 1, 30, 45, 90, 179, 180, 270, 359, 360, 361, -1, -90, -360, 719, 1079, 1080, 1081,
                          -1080, -1081, 100000, -100000, INT_MAX, INT_MIN}) {
    const double a = angle * 3.141592653589793 / 180.0;
    for (int time = 0; time < 2; ++time) {
      const rasterlab::device::DegreePoint p = rasterlab::device::degree_point(angle);
      EXPECT_EQ(p.cos, rasterlab::cos(a)) << angle << ", time " << time;
      EXPECT_EQ(p.sin, rasterlab::sin(a)) << angle << ", time " << time;
    }
  }
}

}  // namespace
